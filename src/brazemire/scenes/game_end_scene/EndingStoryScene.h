#pragma once

#include "brazemire/scenes/events_scene/EventsScene.h"

#include <string>

namespace brazemire {

/// A story pop-up of the game's end: one picture and one line, with no one standing in it, no icon and no
/// answers. It closes once the player has tapped through the line.
class EndingStoryScene : public EventsScene {
protected:
    void onStart() override;
    void setupBackgroundWindowSprite() override;
    void setupNPCSprite() override;
    void setupIconSprite() override;
    void afterSetupHooks() override;
    void startDialogue() override;

    /// The item of the background sheet the story is told over.
    virtual std::string backgroundItem() const = 0;
    /// The one line of the story; words in double quotes are highlighted.
    virtual std::string storyLine() const = 0;
};

} // namespace brazemire
