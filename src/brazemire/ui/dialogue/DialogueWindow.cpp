/*
 * Runs a dialogue box that slides up from the screen's lower edge and shows one line at a time.
 * Showing it sets up portrait, pose and text width, starts the slide and, after a short guard,
 * listens for taps; each tap raises _dialogueIndex, which picks both the line and the pose. Past
 * the last line the box slides away and the owner is called back after a delay, while hiding it
 * drops that call. The text, portrait and mask are children of the window's entity; the pose is a
 * sibling beneath it.
 */
#include "brazemire/ui/dialogue/DialogueWindow.h"

#include "brazemire/ui/dialogue/DialogueSet.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "engine/Stage.h"
#include "engine/TextureSheet.h"
#include "gantrel/text/HighlightableTextSprite.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr std::uint32_t kHighlightColor = 0xFF0000;
constexpr std::uint32_t kMaskColor = 0xFFFFFF;
constexpr double kFontSize = 32;
constexpr double kLineSpacing = 1;

/// Cancels a delayed call together with the entity that holds it.
void cancelDelayedCall(std::shared_ptr<engine::ScriptRunner>& call) {
    if (!call) {
        return;
    }
    if (auto holder = call->entity()) {
        holder->dispose();
    } else {
        call->dispose();
    }
    call.reset();
}

std::shared_ptr<engine::Entity> holding(const std::shared_ptr<engine::Sprite>& sprite, const char* name) {
    auto entity = engine::Entity::create(name);
    entity->addComponent(sprite);
    return entity;
}

} // namespace

// The text sprite is only configured here, in fractions of the box picture's size; it has no
// entity until placeUnderLayout gives it one.
DialogueWindow::DialogueWindow(const std::shared_ptr<engine::AssetLoader>& assets, std::shared_ptr<engine::Font> font)
    : engine::ImageSprite(assets ? assets->getTexture(kBoxPicture) : nullptr), _assets(assets) {
    const double width = naturalWidth();
    const double height = naturalHeight();
    _textSprite = std::make_shared<gantrel::HighlightableTextSprite>(std::move(font), kPlaceholderLine, "\"",
                                                                     kHighlightColor, std::nullopt);
    _textSprite->setAlign(engine::TextAlign::Left);
    _textSprite->setFontSize(kFontSize);
    _textSprite->setBold(true);
    _textSprite->setLineSpacing(kLineSpacing);
    _textSprite->setWrapWidth(kNarrowWrapWidth * width);
    _textSprite->anchorY = _textSprite->naturalHeight() / 2;
    _textSprite->setXY(kNarrowTextX * width, height / 2);
    _textSprite->setPointerEnabled(false);
    anchorX = width / 2;
}

std::shared_ptr<engine::SceneLayout> DialogueWindow::sceneLayout() const {
    engine::Entity* host = entityPointer();
    return host != nullptr ? host->getComponentFromParents<engine::SceneLayout>() : nullptr;
}

double DialogueWindow::layoutWidth() const {
    auto layout = sceneLayout();
    return layout ? layout->naturalWidth() : 0;
}

double DialogueWindow::layoutHeight() const {
    auto layout = sceneLayout();
    return layout ? layout->naturalHeight() : 0;
}

double DialogueWindow::screenBottom() const {
    // A screen taller than the layout shows more below it: the window docks to the screen's edge, so that it
    // neither floats above the bottom nor peeks out while put away.
    engine::Entity* host = entityPointer();
    auto stage = host != nullptr ? engine::getRootComponent<engine::Stage>(*host) : nullptr;
    if (!stage) {
        return layoutHeight();
    }
    const engine::Rect visible = stage->visibleArea();
    return std::max(layoutHeight(), visible.y + visible.height);
}

void DialogueWindow::onStart() {
    ImageSprite::onStart();
    placeUnderLayout();
}

// Runs once, from show or onStart, whichever comes first. Without an entity it returns before
// setting the flag, so that a later call can still do the work.
void DialogueWindow::placeUnderLayout() {
    engine::Entity* host = entityPointer();
    if (host == nullptr || _placedUnderLayout) {
        return;
    }
    _placedUnderLayout = true;
    x = layoutWidth() / 2;
    y = screenBottom() + anchorY;
    _initialYPosition = y;

    _textEntity = holding(_textSprite, "dialogue_text");
    host->addChild(_textEntity);

    auto layout = sceneLayout();
    auto stage = engine::getRootComponent<engine::Stage>(*host);
    if (layout && stage && layout->scaleX > 0) {
        // A stage whose width in layout units is half of kFullWidthStage asks for a scale of 0.5,
        // and kMaxScale caps wide ones. The scale has to be set before the enter animation and the
        // pose, which both read scaleY.
        const double stageWidthInLayoutUnits = stage->outputSize().width / layout->scaleX;
        setScale(std::min(stageWidthInLayoutUnits / kFullWidthStage, kMaxScale));
    }

    _dialogueMask = std::make_shared<engine::FillSprite>(
        engine::colorFromRgb(kMaskColor), naturalWidth() - 2 * kMaskInset, naturalHeight() - 2 * kMaskInset);
    _dialogueMask->setXY(kMaskInset, kMaskInset);
    _dialogueMask->setVisible(false);
    _dialogueMask->setPointerEnabled(false);
    host->addChildAt(holding(_dialogueMask, "dialogue mask"), 0);
}

void DialogueWindow::onDispose() {
    // Comes first because the tap listener holds a raw pointer to this window and must be gone
    // before the window is.
    stopListening();
    _toCallOnDialogueWindowClosed = nullptr;
    _dialogueSet.reset();
    _parsingFunction = nullptr;
    // The pose stands beside the box, outside the window's own entity, so it would outlive the window.
    if (_stillEntity) {
        _stillEntity->dispose();
    }
    _stillEntity.reset();
    _stillSprite.reset();
    _facePortraitSprite.reset();
    _dialogueMask.reset();
    ImageSprite::onDispose();
}

void DialogueWindow::show(std::shared_ptr<DialogueSet> dialogueSet, std::optional<TexturePackPath> portraitPath,
                          std::optional<std::vector<std::string>> stillPathArray, bool stillPositionLeft,
                          CloseCallback onClosed, bool portraitFallback) {
    // An owner may show the window in the frame that added it, before its first update would place it.
    placeUnderLayout();
    _stillPostionLeft = stillPositionLeft;
    _stillPathArray = std::move(stillPathArray);
    _portraitPath = std::move(portraitPath);

    const bool hasPortrait = _portraitPath && setupPortrait(portraitFallback);
    if (_facePortraitSprite) {
        // A portrait of an earlier speaker must not stay in the box of one who shows none.
        _facePortraitSprite->setVisible(hasPortrait);
    }
    if (_dialogueMask) {
        _dialogueMask->setVisible(!hasPortrait);
    }
    useNarrowText(hasPortrait);

    // The index is reset before setupStill, which picks the pose by it, and the pose is ready
    // before playEnterAnimation, which needs its width to start it out of view.
    _dialogueIndex = 0;
    if (_stillPathArray) {
        setupStill();
    } else if (_stillSprite) {
        _stillSprite->setVisible(false);
    }
    _dialogueSet = std::move(dialogueSet);
    _toCallOnDialogueWindowClosed = std::move(onClosed);
    playEnterAnimation();
    listenAfterGuard();
    showCurrentDialogue();
}

bool DialogueWindow::setupPortrait(bool portraitFallback) {
    auto assets = _assets.lock();
    auto sheet = assets ? assets->getSheet(_portraitPath->getTexturePath(), false) : nullptr;
    auto picture = sheet ? sheet->texture(_portraitPath->getItemName()) : nullptr;
    if (!picture) {
        if (!portraitFallback) {
            // With no picture and no fallback wanted, a portrait already on show is kept, and the
            // answer tells whether there is one.
            return _facePortraitSprite && _facePortraitSprite->texture() && _facePortraitSprite->isVisible();
        }
        auto fallbackSheet = assets ? assets->getSheet(kFallbackPortraitSheet, false) : nullptr;
        picture = fallbackSheet ? fallbackSheet->texture(kFallbackPortraitItem) : nullptr;
    }
    engine::Entity* host = entityPointer();
    if (!_facePortraitSprite && host != nullptr) {
        _facePortraitSprite = std::make_shared<engine::ImageSprite>();
        _facePortraitSprite->setPointerEnabled(false);
        host->addChild(holding(_facePortraitSprite, "dialogue portrait"));
    }
    if (!_facePortraitSprite) {
        return false;
    }
    _facePortraitSprite->setTexture(picture);
    _facePortraitSprite->setXY(kPortraitX, kPortraitY);
    // The room is what lies left of the narrow text column. The picture is shrunk to fit but not
    // enlarged: 200 by 150 in a room of 100 by 120 gives min(1, 0.5, 0.8) = 0.5.
    const double roomWidth = kNarrowTextX * naturalWidth() - kPortraitX - kPortraitGap;
    const double roomHeight = naturalHeight() - 2 * kPortraitY;
    const double pictureWidth = _facePortraitSprite->naturalWidth();
    const double pictureHeight = _facePortraitSprite->naturalHeight();
    if (pictureWidth > 0 && pictureHeight > 0) {
        _facePortraitSprite->setScale(std::min({1.0, roomWidth / pictureWidth, roomHeight / pictureHeight}));
    }
    return picture != nullptr;
}

void DialogueWindow::useNarrowText(bool narrow) {
    _textSprite->setWrapWidth((narrow ? kNarrowWrapWidth : kWideWrapWidth) * naturalWidth());
    _textSprite->x = (narrow ? kNarrowTextX : kWideTextX) * naturalWidth();
}

// Takes the pose of the current line, or the fallback pose when the list is shorter than the
// dialogue or the picture is not found. It leaves x alone, so a new line changes the figure
// without disturbing its slide.
void DialogueWindow::setupStill() {
    auto assets = _assets.lock();
    std::shared_ptr<engine::Texture> picture;
    if (assets && _stillPathArray && _dialogueIndex < static_cast<int>(_stillPathArray->size())) {
        picture = assets->getTexture((*_stillPathArray)[static_cast<std::size_t>(_dialogueIndex)], false);
    }
    if (!picture && assets) {
        picture = assets->getTexture(kFallbackPose, false);
    }
    engine::Entity* host = entityPointer();
    auto parent = host != nullptr ? host->parent() : nullptr;
    if (!_stillSprite && parent) {
        _stillSprite = std::make_shared<engine::ImageSprite>();
        _stillSprite->setPointerEnabled(false);
        _stillEntity = holding(_stillSprite, "dialogue pose");
        // The figure stands behind the box, so the box covers its legs.
        parent->addChildAt(_stillEntity, host->indexInParent());
    }
    if (!_stillSprite) {
        return;
    }
    _stillSprite->setTexture(picture);
    _stillSprite->setAnchor(_stillSprite->naturalWidth() / 2, kPoseAnchorY * _stillSprite->naturalHeight());
    _stillSprite->setVisible(true);
    _stillSprite->y = screenBottom();
    // A screen wider than the layout grows the box; the figure grows with it, so that the box covers as much of
    // the figure as on the layout's own screen and leaves its face clear.
    const double size = layoutWidth() > 0 ? scaleY * kFullWidthStage / layoutWidth() : 1;
    _stillSprite->scaleY = size;
    // A negative scale mirrors the figure about its centred anchor, so on the right it faces the
    // other way without moving.
    _stillSprite->scaleX = _stillPostionLeft ? size : -size;
}

void DialogueWindow::showCurrentDialogue() {
    std::optional<std::string> line = _dialogueSet ? _dialogueSet->getDialogueAtIndex(_dialogueIndex) : std::nullopt;
    if (line) {
        setText(*line);
        if (_stillPathArray) {
            setupStill();
        }
    } else {
        setText(kPlaceholderLine);
    }
}

void DialogueWindow::setText(const std::string& text) {
    _textSprite->setText(_parsingFunction ? _parsingFunction(text) : text, false, kThirdLineOffset);
    _textSprite->anchorY = _textSprite->naturalHeight() / 2;
}

// The pose must exist, which both callers check. One 200 wide with its anchor at 100 has a reach
// of 300: it waits at x = -300 on the left, or 300 past the layout's right edge.
double DialogueWindow::stillOutOfViewX() const {
    const double reach = _stillSprite->naturalWidth() + _stillSprite->anchorX;
    return _stillPostionLeft ? -reach : layoutWidth() + reach;
}

void DialogueWindow::playEnterAnimation() {
    // A box 200 high with anchorY 0 and a scale of 0.5 ends 100 above screenBottom, so its lower
    // edge just meets the screen's.
    y.animateTo(screenBottom() - (naturalHeight() + anchorY) * scaleY, kSlideSeconds, engine::ease::expoOut);
    if (_stillSprite) {
        _stillSprite->x = stillOutOfViewX();
        _stillSprite->x.animateTo((_stillPostionLeft ? kLeftPoseX : kRightPoseX) * layoutWidth(), kPoseSlideSeconds);
    }
}

void DialogueWindow::playExitAnimation() {
    y.animateTo(_initialYPosition, kSlideSeconds, engine::ease::expoIn);
    if (_stillSprite) {
        _stillSprite->x.animateTo(stillOutOfViewX(), kPoseSlideSeconds);
    }
}

void DialogueWindow::hide(bool immediate) {
    // A window put away no longer turns lines, nor calls its owner from a tap nobody meant for it, nor from a
    // close already under way: that call would reach an owner that has moved on to its next line.
    stopListening();
    cancelDelayedCall(_pendingClose);
    _toCallOnDialogueWindowClosed = nullptr;
    if (immediate) {
        y = _initialYPosition;
    } else {
        playExitAnimation();
    }
}

// Taps do nothing until the guard time is over. An earlier listener or waiting call is dropped
// first, so showing the window again does not leave two of them turning lines. The delayed call
// holds the window weakly and does nothing once it is gone.
void DialogueWindow::listenAfterGuard() {
    stopListening();
    std::weak_ptr<engine::Component> self = weak_from_this();
    _pendingListen = gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            auto window = std::static_pointer_cast<DialogueWindow>(self.lock());
            engine::Entity* host = window ? window->entityPointer() : nullptr;
            auto input = host != nullptr ? engine::getRootComponent<engine::InputDispatcher>(*host) : nullptr;
            if (input) {
                window->_pendingListen.reset();
                DialogueWindow* raw = window.get();
                window->_touchListenerSC =
                    input->onPointerUp(*window, [raw](const engine::PointerEvent&) { raw->onTapped(); });
            }
        },
        kTapGuardSeconds);
}

// Covers both stages of listening, the waiting call and the connected listener, so it can be
// called in either and more than once.
void DialogueWindow::stopListening() {
    cancelDelayedCall(_pendingListen);
    _touchListenerSC.disconnect();
}

void DialogueWindow::onTapped() {
    // With two lines, the first tap makes the index 1 and shows the second line; the next makes it
    // 2 and closes. The signal goes out before that check, so the closing tap sends it too.
    ++_dialogueIndex;
    signalOnSwitchedToNextDialogue.emit();
    if (!_dialogueSet || _dialogueIndex >= _dialogueSet->get_dialogueCount()) {
        close();
    } else {
        showCurrentDialogue();
    }
}

void DialogueWindow::close() {
    stopListening();
    // Without a callback only the listening ends, and the box stays where it is.
    if (!_toCallOnDialogueWindowClosed) {
        return;
    }
    playExitAnimation();
    // The callback moves out of the member into the delayed call, so a second close finds none and
    // does not call the owner again. The delay equals the box's slide time, and _pendingClose lets
    // hide cancel the call.
    _pendingClose = gantrel::MiscUtils::callWithDelay(
        entityPointer(), [onClosed = std::exchange(_toCallOnDialogueWindowClosed, nullptr)] { onClosed(); },
        kSlideSeconds);
}

} // namespace brazemire
