/*
 * Picks the picture and the line for the end of a run from one flag fixed at construction, and
 * leaves the telling to the story scene it derives from.
 */
#pragma once

#include "brazemire/scenes/game_end_scene/EndingStoryScene.h"

namespace brazemire {

/// Tells how the run ended: the villain beaten, or his meter full and the world his.
class GameEndEventsScene final : public EndingStoryScene {
public:
    static constexpr const char* kWonBackground = "end_win_bg";
    static constexpr const char* kLostBackground = "end_lose_bg";
    static constexpr const char* kWonLine = "You've finally avenged your father and defeated your other dad, "
                                            "\"Dever uza Vara\"! The world is safe... for now!";
    static constexpr const char* kLostLine = "You were \"too late\" to stop the Vedoz! He completed his "
                                             "\"mind control recipe\" that is taking the world by storm!";

    explicit GameEndEventsScene(bool hasWon = false) : _hasWon(hasWon) {}

    bool hasWon() const { return _hasWon; }

protected:
    // Both overrides read the same flag, so picture and line agree: true gives "end_win_bg" with
    // the won line, false gives "end_lose_bg" with the lost one.
    std::string backgroundItem() const override { return _hasWon ? kWonBackground : kLostBackground; }
    std::string storyLine() const override { return _hasWon ? kWonLine : kLostLine; }

private:
    bool _hasWon = false;
};

} // namespace brazemire
