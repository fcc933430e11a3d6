#include "brazemire/scenes/game_end_scene/EndingStoryScene.h"

#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"

namespace brazemire {

void EndingStoryScene::onStart() {
    _hideNPCSprite = true;
    EventsScene::onStart();
}

void EndingStoryScene::setupBackgroundWindowSprite() {
    setBackgroundWindowTexture(kBackgroundSheet, backgroundItem());
}

void EndingStoryScene::setupNPCSprite() {
    // Nobody stands in the picture: the flag set on start keeps the holder's empty picture hidden.
}

void EndingStoryScene::setupIconSprite() {
    EventsScene::setupIconSprite();
    setIconSectionVisible(false);
}

void EndingStoryScene::afterSetupHooks() {
    // The shared layout places the encounters' two answers; a story has none.
    auto shown = layout();
    for (const char* name : {"button_selection_1", "button_selection_2"}) {
        auto button = shown ? shown->findEntity(name) : nullptr;
        if (button && button->sprite() != nullptr) {
            button->sprite()->setVisible(false);
        }
    }
}

void EndingStoryScene::startDialogue() {
    setDialogue(
        {storyLine()}, std::nullopt, [this] { onDialogueEnded(); }, false);
}

} // namespace brazemire
