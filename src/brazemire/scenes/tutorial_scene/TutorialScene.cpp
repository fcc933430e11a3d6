/*
 * Plays the pages of one section as a dialogue over a dimmed screen, with a picture and an arrow
 * that follow the page. The dialogue window drives it: its signal moves the page index on, and its
 * end callback closes the scene. The lines, the poses and the index all run in page order, so page
 * n must stay at place n in each. The arrow is shared with other screens, so it is hidden here
 * when a page has no target.
 */
#include "brazemire/scenes/tutorial_scene/TutorialScene.h"

#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/TutorialRecords.h"
#include "brazemire/data/typedefs/FontData.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/dialogue/DialogueSet.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire {

TutorialScene::TutorialScene(Pages tutorialDataArray, EndFunction onEnded, std::shared_ptr<TutorialArrow> arrow)
    : _tutorialDataArray(std::move(tutorialDataArray)), _toCallOnEnded(std::move(onEnded)),
      _arrowSprite(std::move(arrow)) {}

void TutorialScene::onStart() {
    // With no pages there is no first page to take an id from, so the callback gets an empty one
    // and the caller still goes on.
    if (_tutorialDataArray.empty() || entityPointer() == nullptr) {
        finish({});
        return;
    }
    addDimmer();
    addImage();
    addDialogueWindow();
    playMusic();
    callWithDelay(kDialogueDelaySeconds, [this] { startDialogue(); });
}

void TutorialScene::addDimmer() {
    auto dimmer = std::make_shared<FadedBackground>();
    auto dimmerEntity = engine::Entity::create("tutorial dimmer");
    dimmerEntity->addComponent(dimmer);
    entityPointer()->addChild(dimmerEntity);
    dimmer->fadeIn(kDimSeconds, kDimAlpha);
}

// Shows the first page's picture before the dialogue begins. The sprite is made even when that
// page has none, because later pages only swap its texture.
void TutorialScene::addImage() {
    const auto& first = _tutorialDataArray.front()->getImageID();
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    _tutorialImage = std::make_shared<engine::ImageSprite>(
        assets ? assets->getTexture(first ? kImageFolder + *first : std::string(kNoImage)) : nullptr);
    _tutorialImage->setPointerEnabled(false);
    auto imageEntity = engine::Entity::create("tutorial image");
    imageEntity->addComponent(_tutorialImage);
    entityPointer()->addChild(imageEntity);
    _tutorialImage->centerAnchor();
    if (auto shown = layout()) {
        // The position is a share of the layout's natural size, so it follows the layout's
        // dimensions and not fixed units.
        _tutorialImage->setXY(kImageX * shown->naturalWidth(), kImageY * shown->naturalHeight());
    }
}

void TutorialScene::addDialogueWindow() {
    engine::Entity& root = entityPointer()->topmost();
    auto fonts = root.getComponent<gantrel::FontFetcher>();
    _dialogueWindow = std::make_shared<DialogueWindow>(root.getComponent<engine::AssetLoader>(),
                                                       fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr);
    auto windowEntity = engine::Entity::create("tutorial dialogue window");
    windowEntity->addComponent(_dialogueWindow);
    entityPointer()->addChild(windowEntity);
    _dialogueWindow->signalOnSwitchedToNextDialogue.connect(*this, [this] { onNextDialogue(); });
}

// Only the first page's title counts; music named on later pages is not played. Without a title,
// whatever is playing goes on.
void TutorialScene::playMusic() {
    const auto& title = _tutorialDataArray.front()->getMusicTitle();
    auto music = engine::getRootComponent<BGMPlayer>(*entityPointer());
    if (!title || !music) {
        return;
    }
    // Full volume is the fallback when the setting gives no number.
    const double volume = GlobalConfig::getConfigFor(kMusicVolumeKey, entityPointer()).number(BGMPlayer::kFullVolume);
    music->fadeInBGM(kMusicPrefix + *title, volume);
}

// Gives one path per page, repeats included, so that the poses line up with the lines. Without a
// skin manager the skin is left empty.
std::vector<std::string> TutorialScene::posePaths() const {
    engine::Entity& root = entityPointer()->topmost();
    const CharacterUtils characters(root.getComponent<GameTables>());
    auto skins = root.getComponent<SkinManager>();
    const std::optional<std::string> skin = skins ? skins->getSkinNameForCharacter(kSpeaker, true, true) : std::nullopt;
    std::vector<std::string> paths;
    for (const auto& page : _tutorialDataArray) {
        paths.push_back(characters.getCharacterPosePath(kSpeaker, page->getVedoriPose(), skin).getFullPath());
    }
    return paths;
}

void TutorialScene::startDialogue() {
    auto lines = std::make_shared<DialogueSet>();
    // Exactly one line per page: onNextDialogue counts lines to find its page, so skipping or
    // splitting one would put pictures and arrow out of step.
    for (const auto& page : _tutorialDataArray) {
        lines->pushString(page->getDialogue());
    }
    engine::Entity& root = entityPointer()->topmost();
    const CharacterUtils characters(root.getComponent<GameTables>());
    _dialogueWindow->setVisible(true);
    _dialogueWindow->show(lines, characters.getCharacterPortraitPath(kSpeaker), posePaths(), true,
                          [this] { onDialogueEnded(); });
}

void TutorialScene::onNextDialogue() {
    ++_dialogueIndex;
    // With three pages, index 2 is the last with something to show; at 3 the picture and the arrow
    // go, and the array is not read past its end.
    if (_dialogueIndex >= static_cast<int>(_tutorialDataArray.size())) {
        _tutorialImage->setVisible(false);
        if (_arrowSprite) {
            _arrowSprite->hide();
        }
        return;
    }
    const TutorialData& page = *_tutorialDataArray[static_cast<std::size_t>(_dialogueIndex)];
    if (page.getImageID()) {
        showImage(*page.getImageID());
    } else {
        _tutorialImage->setVisible(false);
    }
    if (!_arrowSprite) {
        return;
    }
    const auto pointerX = page.getPointerX().asNumber();
    const auto pointerY = page.getPointerY().asNumber();
    // The arrow needs both coordinates as numbers. A page with only one, or none, hides it, so it
    // does not stay on the previous page's target.
    if (pointerX && pointerY) {
        _arrowSprite->show(*pointerX, *pointerY);
    } else {
        _arrowSprite->hide();
    }
}

void TutorialScene::showImage(const std::string& imageID) {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    _tutorialImage->setTexture(assets ? assets->getTexture(kImageFolder + imageID) : nullptr);
    // Pictures may differ in size, so the anchor is set again after each swap to keep the new one
    // centred on the same spot.
    _tutorialImage->centerAnchor();
    // An earlier page without a picture may have hidden the sprite.
    _tutorialImage->setVisible(true);
    if (auto shown = layout()) {
        _tutorialImage->setXY(kImageX * shown->naturalWidth(), kImageY * shown->naturalHeight());
    }
}

// Reports the first page's id, whichever page came last.
void TutorialScene::onDialogueEnded() {
    _tutorialImage->setVisible(false);
    finish(_tutorialDataArray.front()->getTutorialDataID());
}

void TutorialScene::finish(const std::string& firstPageID) {
    // Taken out of the member first, so the callback runs at most once even if finish is reached
    // again.
    EndFunction onEnded = std::exchange(_toCallOnEnded, nullptr);
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
    // Called after the close request, so a callback that opens another screen does so once this
    // one has been told to go.
    if (onEnded) {
        onEnded(firstPageID);
    }
}

} // namespace brazemire
