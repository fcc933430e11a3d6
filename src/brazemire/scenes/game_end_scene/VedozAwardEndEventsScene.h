#pragma once

#include "brazemire/scenes/game_end_scene/EndingStoryScene.h"

namespace brazemire {

/// After a won run: the awards hand the school the trophy for taming the villain.
class VedozAwardEndEventsScene final : public EndingStoryScene {
public:
    static constexpr const char* kBackground = "vedoz_award_bg";
    static constexpr const char* kLine =
        "You have also been given the \"Tamer of Vedozes\" trophy by the Duzozo Awards! Congratulations!";

protected:
    std::string backgroundItem() const override { return kBackground; }
    std::string storyLine() const override { return kLine; }
};

} // namespace brazemire
