/*
 * Builds a framed story pop-up, plays its timed opening and closes it when its dialogue ends.
 * onStart runs the setup hooks in a fixed order, because the character is placed from the room
 * picture and the icon code needs the positions recorded by its hook; scheduleOpening then reveals
 * the hidden pieces one after another. The texture methods can be called again later and reset
 * clip, scale and position before they apply new ones. Closing has two stages, kept apart by
 * _isClosing and _isClosed: a fade that refuses further endings, then the actual removal.
 * Character packs loaded on demand are remembered in _borrowedPack until disposal.
 */
#include "brazemire/scenes/events_scene/EventsScene.h"

#include "brazemire/data/typedefs/FontData.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/dialogue/DialogueSet.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "engine/AssetLoader.h"
#include "engine/AssetPack.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/DrawingUtils.h"
#include "gantrel/utils/MiscUtils.h"
#include "gantrel/utils/SpriteUtils.h"

namespace brazemire {

namespace {

// Counted from the start like the other opening steps, and the latest of them: the backdrop starts
// at 0.25, the character at 0.5, the words at 0.75 and the buttons at 1 second.
constexpr double kOpeningButtonsSeconds = 1;
constexpr int kTavernRooms = 8;
constexpr int kKeeperFaces = 4;
// One letter for each kind of keeper. setupNPCSprite picks the index with kKeeperFaces as the
// limit, so this string must have at least that many letters.
constexpr const char* kKeeperKinds = "abcd";

// How an icon of one kind sits: whether the plate shows behind it, a fixed scale if it has one,
// and its offset from the laid-out position. Without a scale the size chosen by
// updateIconSectionWithTexture stays.
struct IconFrame {
    bool plate;
    std::optional<double> scale;
    double dx;
    double dy;
};

IconFrame frameFor(std::optional<IconType> type) {
    if (!type) {
        return {false, std::nullopt, 0, 0};
    }
    switch (*type) {
    case IconType::PHOTO:
        return {false, 1.75, 25, 30};
    case IconType::CHARACTER:
        return {false, 1.5, 0, 0};
    case IconType::ICON:
        return {true, 2, 0, 10};
    // The only offset that is added to the icon's current height instead of the laid-out one; see
    // updateIconSectionAccordingToIconType.
    case IconType::RECIPE:
        return {true, std::nullopt, 0, -30};
    case IconType::INGREDIENT:
        return {true, std::nullopt, 0, 10};
    }
    return {false, std::nullopt, 0, 0};
}

} // namespace

// Without an entity or layout the pop-up closes at once, which still emits the closed signal so
// that openers are not left waiting. The hooks below use the layout without checking it and rely
// on this test.
void EventsScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        closeScene();
        return;
    }
    setupBackgroundSprite();
    setupDialogueWindow();
    // Must come before the character hook: setNPCTexture reads the picture's position and height
    // to find the edge the figure stands on.
    setupBackgroundWindowSprite();
    setupNPCSprite();
    setupIconSprite();
    afterSetupHooks();
    scheduleOpening();
}

void EventsScene::setupBackgroundSprite() {
    _fadedBackground = std::make_shared<FadedBackground>();
    auto holder = engine::Entity::create("events dimmer");
    // Index 0 puts the dimmer ahead of the pop-up's other children, so that it lies behind them.
    entityPointer()->addChildAt(holder, 0);
    holder->addComponent(_fadedBackground);
    _fadedBackground->alpha = 0;
}

void EventsScene::setupDialogueWindow() {
    // Fonts and assets are looked up on the topmost entity, which holds the shared services. A
    // missing font fetcher gives the window a null font.
    engine::Entity& root = entityPointer()->topmost();
    auto fonts = root.getComponent<gantrel::FontFetcher>();
    _dialogueWindow = std::make_shared<DialogueWindow>(root.getComponent<engine::AssetLoader>(),
                                                       fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr);
    auto holder = engine::Entity::create("events dialogue window");
    holder->addComponent(_dialogueWindow);
    entityPointer()->addChild(holder);
    _dialogueWindow->setVisible(false);
}

// Sets four independent timers, all counted from now rather than chained, so a slow step does not
// delay the next. Each fade lasts 0.25 seconds: the picture fades from 0.25 to 0.5, the character
// from 0.5 to 0.75, and then the words begin.
void EventsScene::scheduleOpening() {
    later(kBackgroundStepSeconds, [this] {
        if (_fadedBackground) {
            _fadedBackground->fadeIn(kDimSeconds, kDimAlpha);
        }
        fadeIn(_backgroundSprite.get());
    });
    later(kCharacterStepSeconds, [this] {
        if (!_hideNPCSprite) {
            fadeIn(_npcSprite.get());
        }
        // Unlike fadeIn, this does not make the sprite visible: an icon or plate that the hooks
        // hid has to stay hidden.
        if (_iconSprite && _iconSprite->isVisible()) {
            _iconSprite->alpha.animateTo(1, kFadeSeconds);
        }
        if (_iconBGSprite && _iconBGSprite->isVisible()) {
            _iconBGSprite->alpha.animateTo(1, kFadeSeconds);
        }
    });
    later(kDialogueStepSeconds, [this] { startDialogue(); });
    later(kOpeningButtonsSeconds, [this] { onOpeningFinished(); });
}

void EventsScene::fadeIn(engine::Sprite* sprite) const {
    if (sprite == nullptr) {
        return;
    }
    sprite->setVisible(true);
    sprite->alpha = 0;
    sprite->alpha.animateTo(1, kFadeSeconds);
}

// Default picture, one of the tavern rooms at random: a draw of 0 gives "tavern_bg_01". The name
// has a fixed "0" before the number, so it fits single digits only. Without runtime services room
// 1 is used.
void EventsScene::setupBackgroundWindowSprite() {
    auto* services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer()).get();
    const int room = services ? services->random().below(kTavernRooms) + 1 : 1;
    setBackgroundWindowTexture(kBackgroundSheet, "tavern_bg_0" + std::to_string(room));
}

// Draws the kind and the face separately: draws of 2 and 0 give "tavern_npc_c01". Without runtime
// services the result is "tavern_npc_a01".
void EventsScene::setupNPCSprite() {
    auto* services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer()).get();
    const int kind = services ? services->random().below(kKeeperFaces) : 0;
    const int face = services ? services->random().below(kKeeperFaces) + 1 : 1;
    setNPCTexture(
        TexturePackPath(kNPCSheet, std::string("tavern_npc_") + kKeeperKinds[kind] + "0" + std::to_string(face)));
}

void EventsScene::setupIconSprite() {
    auto shown = layout();
    auto iconHolder = shown->findEntity("icon_sprite");
    _iconSprite = iconHolder ? iconHolder->getComponentFromChildren<engine::ImageSprite>() : nullptr;
    if (_iconSprite) {
        // Remembers where the layout put the icon. Later updates start from these values, so
        // repeated changes do not add up and push the icon away.
        _iconLaidOutX = _iconSprite->x.get();
        _iconLaidOutY = _iconSprite->y.get();
    }
    auto plate = shown->findEntity("icon_bg_sprite");
    _iconBGSprite = plate ? plate->getComponent<engine::Sprite>() : nullptr;
    auto label = shown->findEntity("quantity_label");
    _quantityLabel = label ? label->getComponent<engine::TextSprite>() : nullptr;
    if (_quantityLabel) {
        _quantityLabel->setVisible(false);
    }
}

void EventsScene::startDialogue() {
    setDialogue({"No dialogue set"}, std::nullopt, [this] { onDialogueEnded(); });
}

// Starts the closing once; later calls return at the flag. The scene is removed only after
// kCloseSeconds, the time the dimmer takes to fade out.
void EventsScene::onDialogueEnded() {
    if (_isClosing) {
        return;
    }
    _isClosing = true;
    if (_fadedBackground) {
        _fadedBackground->fadeOut(kCloseSeconds);
    }
    if (_dialogueWindow) {
        _dialogueWindow->setVisible(false);
    }
    later(kCloseSeconds, [this] { closeScene(); });
}

// Has its own flag because it is reached both directly, as from onStart, and through the delayed
// call in onDialogueEnded, where _isClosing is already true.
void EventsScene::closeScene() {
    if (_isClosed) {
        return;
    }
    _isClosed = true;
    _isClosing = true;
    // Openers bring the map's controls back on this; a popped scene loses its listeners at once.
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

// Without a dialogue window nothing is shown and onClosed is not called. A missing or empty
// character ID leaves the portrait unset.
void EventsScene::setDialogue(const std::vector<std::string>& lines, const std::optional<std::string>& characterID,
                              std::function<void()> onClosed, bool portraitFallback) {
    if (!_dialogueWindow) {
        return;
    }
    auto set = std::make_shared<DialogueSet>();
    for (const auto& line : lines) {
        set->pushString(line);
    }
    std::optional<TexturePackPath> portrait;
    if (characterID && !characterID->empty()) {
        // Stands in when the scene has no shared CharacterUtils, so the portrait path can still be
        // worked out.
        const CharacterUtils characters;
        auto shared = engine::getRootComponent<CharacterUtils>(*entityPointer());
        portrait = (shared ? *shared : characters).getCharacterPortraitPath(*characterID);
    }
    _dialogueWindow->setVisible(true);
    _dialogueWindow->show(set, portrait, std::nullopt, true, std::move(onClosed), portraitFallback);
}

bool EventsScene::hasLayoutPiece(const char* name) const {
    auto shown = layout();
    return shown && shown->findEntity(name) != nullptr;
}

std::shared_ptr<engine::Texture> EventsScene::sheetTexture(const TexturePackPath& path) const {
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    auto sheet = assets ? assets->getSheet(path.getTexturePath(), false) : nullptr;
    return sheet ? sheet->texture(path.getItemName()) : nullptr;
}

// When the named picture cannot be found, the sprite keeps the texture the layout gave it and is
// set up all the same. It stays hidden until the opening fades it in.
void EventsScene::setBackgroundWindowTexture(const std::string& sheet, const std::string& item) {
    auto holder = layout()->findEntity("bg_holder");
    _backgroundSprite = holder ? holder->getComponentFromChildren<engine::ImageSprite>() : nullptr;
    if (!_backgroundSprite) {
        return;
    }
    if (auto picture = sheetTexture(TexturePackPath(sheet, item))) {
        _backgroundSprite->setTexture(picture);
    }
    _backgroundSprite->setAnchor(0, 0);
    _backgroundSprite->setVisible(false);
    _backgroundSprite->setScale(kPictureScale);
    auto outline = std::make_shared<engine::ShapeSprite>();
    // Measured after the texture is set and in the picture's own unscaled size, because the
    // outline hangs under the picture's entity.
    gantrel::DrawingUtils::strokeRect(*outline, 0x000000, 0, 0, _backgroundSprite->naturalWidth(),
                                      _backgroundSprite->naturalHeight(), static_cast<int>(kOutlineWidth));
    // The outline covers the whole picture, so it must not take pointer input.
    outline->setPointerEnabled(false);
    auto outlineHolder = engine::Entity::create("bg outline");
    outlineHolder->addComponent(outline);
    if (engine::Entity* pictureEntity = _backgroundSprite->entityPointer()) {
        pictureEntity->addChild(outlineHolder);
    }
}

// Looks for the picture as an item of a loaded sheet first, then as a single texture under its
// full path. If both fail, the overload below receives null.
void EventsScene::setNPCTexture(const TexturePackPath& path) {
    auto texture = sheetTexture(path);
    if (!texture) {
        engine::Entity* own = entityPointer();
        auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
        texture = assets ? assets->getTexture(path.getFullPath(), false) : nullptr;
    }
    setNPCTexture(std::move(texture));
}

// A null texture keeps the sprite's present picture but still resets and places it. The sprite
// ends up hidden, so a caller that replaces a picture already on screen has to show it again.
void EventsScene::setNPCTexture(std::shared_ptr<engine::Texture> texture) {
    auto holder = layout()->findEntity("npc_holder");
    _npcSprite = holder ? holder->getComponentFromChildren<engine::ImageSprite>() : nullptr;
    if (!_npcSprite) {
        return;
    }
    // A cut made for the previous figure by scissorNPCTexture would otherwise be applied to the
    // new picture.
    _npcSprite->setClip(std::nullopt);
    if (texture) {
        _npcSprite->setTexture(std::move(texture));
    }
    // Anchors the figure at the middle of its feet, so y is the height it stands on. This needs
    // the new texture's size and therefore follows setTexture.
    _npcSprite->setAnchor(_npcSprite->naturalWidth() / 2, _npcSprite->naturalHeight());
    _npcSprite->setVisible(false);
    _npcSprite->setScale(kPictureScale);
    // Both pictures hang in the same layer, so the figure stands on the window's lower edge wherever it is.
    const double windowTop = _backgroundSprite ? _backgroundSprite->y.get() : _npcSprite->y.get();
    const double windowHeight =
        _backgroundSprite ? _backgroundSprite->naturalHeight() * _backgroundSprite->scaleY.get() : 0;
    // With the window at y 100 and a picture 400 high at scale 1.15, the lower edge is at 100 +
    // 460 = 560, and the figure stands at 560 - 35 = 525.
    _npcSprite->y = windowTop + windowHeight - kCharacterRaise;
}

// Keeps the upper four fifths of the figure and moves it down by one fifth: at a height of 500,
// the top 400 remain and y grows by 100. Call it once after each setNPCTexture, since a second
// call would lower the figure again.
void EventsScene::scissorNPCTexture() {
    if (!_npcSprite) {
        return;
    }
    const double height = _npcSprite->naturalHeight();
    const double width = _npcSprite->naturalWidth();
    _npcSprite->y = _npcSprite->y.get() + height / 5;
    _npcSprite->setClip(engine::Rect{0, 0, width, height * 4 / 5});
}

// Tries three sources in turn: the shared character sheet for anyone without a known type or a
// pose, then a pose texture that is already loaded, then the character's own pack. The skin is
// resolved before the pose path, because the path depends on it.
void EventsScene::showCharacter(const std::string& characterID, const std::string& pose) {
    engine::Entity& root = entityPointer()->topmost();
    const CharacterUtils fallback;
    auto shared = root.getComponent<CharacterUtils>();
    const CharacterUtils& characters = shared ? *shared : fallback;
    const bool isPerson = characters.getCharacterType(characterID).has_value();
    if (!isPerson || pose.empty()) {
        setNPCTexture(TexturePackPath(kNPCSheet, characterID));
        if (isPerson) {
            scissorNPCTexture();
        }
        return;
    }
    auto skins = root.getComponent<SkinManager>();
    const auto skin = skins ? skins->getSkinNameForCharacter(characterID, true, true) : std::nullopt;
    const std::string path = characters.getCharacterPosePath(characterID, pose, skin).getFullPath();
    auto assets = root.getComponent<engine::AssetLoader>();
    if (auto texture = assets ? assets->getTexture(path, false) : nullptr) {
        setNPCTexture(texture);
        scissorNPCTexture();
        return;
    }
    // Binds and places the sprite with its present picture while the pose is not available, so the
    // opening has something to fade in.
    setNPCTexture(std::shared_ptr<engine::Texture>());
    // A pack that is already loaded or on its way was requested elsewhere, so this pop-up does not
    // claim it and will not release it.
    if (!assets || assets->isLoading(characterID) || assets->isPackLoaded(characterID)) {
        return;
    }
    // The map does not carry every character's figure: the pose comes with the character's own pack.
    _borrowedPack = characterID;
    assets->loadPack(characterID)
        .then(*this, [this, path](const engine::Result<std::shared_ptr<engine::AssetPack>>& outcome) {
            engine::Entity* own = entityPointer();
            auto loader = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
            auto texture = outcome.ok() && loader ? loader->getTexture(path, false) : nullptr;
            if (!texture) {
                _borrowedPack.reset();
                return;
            }
            // Read before setNPCTexture, which hides the sprite. If the figure was already on
            // screen, the new picture continues its fade from the same alpha; if not, it stays
            // hidden and the timed opening reveals it.
            const bool shown = _npcSprite && _npcSprite->isVisible();
            const double shownAlpha = _npcSprite ? _npcSprite->alpha.get() : 1;
            setNPCTexture(texture);
            scissorNPCTexture();
            if (shown && !_hideNPCSprite) {
                _npcSprite->setVisible(true);
                _npcSprite->alpha = shownAlpha;
                _npcSprite->alpha.animateTo(1, kFadeSeconds);
            }
        });
}

// The loader is found through the entity, so the pack is released before the base class disposes.
void EventsScene::onDispose() {
    engine::Entity* own = entityPointer();
    if (auto assets = _borrowedPack && own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr) {
        assets->releasePack(*_borrowedPack);
    }
    _borrowedPack.reset();
    gantrel::SceneComponent::onDispose();
}

void EventsScene::setIconSectionVisible(bool visible) {
    if (_iconSprite) {
        _iconSprite->setVisible(visible);
    }
    if (_iconBGSprite) {
        _iconBGSprite->setVisible(visible);
    }
}

void EventsScene::setIconSectionAlpha(double alpha) {
    if (_iconSprite) {
        _iconSprite->alpha = alpha;
    }
    if (_iconBGSprite) {
        _iconBGSprite->alpha = alpha;
    }
}

// When no texture is found, the quantity label is hidden together with icon and plate, so no
// amount is left standing alone.
void EventsScene::updateIconSection(const std::optional<TexturePackPath>& path, std::optional<int> quantity,
                                    bool invert) {
    auto texture = path ? sheetTexture(*path) : nullptr;
    if (!texture) {
        setIconSectionVisible(false);
        if (_quantityLabel) {
            _quantityLabel->setVisible(false);
        }
        return;
    }
    updateIconSectionWithTexture(texture, quantity, invert);
}

// Resets the icon to scale 1 and alpha 0 before fitting it. The opening's character step raises
// the alpha again; a caller that changes the icon after that step has to do so itself.
void EventsScene::updateIconSectionWithTexture(const std::shared_ptr<engine::Texture>& texture,
                                               std::optional<int> quantity, bool invert) {
    if (!_iconSprite) {
        return;
    }
    if (!texture) {
        setIconSectionVisible(false);
        return;
    }
    _iconSprite->setTexture(texture);
    _iconSprite->centerAnchor();
    _iconSprite->setScale(1);
    setIconSectionAlpha(0);
    // Icons up to 300 high keep their natural size; only taller ones are scaled down.
    if (_iconSprite->naturalHeight() > kIconMaxHeight) {
        gantrel::SpriteUtils::scaleToFitHeight(*_iconSprite, kIconMaxHeight);
    }
    _iconSprite->y = _iconLaidOutY;
    // Tests whether a quantity was given, not its value: 0 still raises the icon by
    // kQuantityRaise, although the label itself is hidden for 0.
    if (quantity) {
        updateQuantityLabel(*quantity, invert);
        _iconSprite->y = _iconSprite->y.get() - kQuantityRaise;
    } else if (_quantityLabel) {
        _quantityLabel->setVisible(false);
    }
}

// The sign and `invert` together choose the colour: +5 shows in the gain colour and -5 in the loss
// colour, while with `invert` +5 shows as a loss and -5 as a gain, for amounts where less is
// better.
void EventsScene::updateQuantityLabel(int quantity, bool invert) {
    if (!_quantityLabel) {
        return;
    }
    _quantityLabel->setVisible(quantity != 0);
    _quantityLabel->setText(quantity > 0 ? "+" + std::to_string(quantity) : std::to_string(quantity));
    const bool good = (quantity > 0) != invert;
    _quantityLabel->setColor(engine::colorFromRgb(good ? kGainColour : kLossColour));
}

// Call it after the texture update: the plate follows the icon's visibility at this moment, and a
// fixed scale here replaces the fitted one.
void EventsScene::updateIconSectionAccordingToIconType(std::optional<IconType> type) {
    if (!_iconSprite) {
        return;
    }
    const IconFrame frame = frameFor(type);
    if (!type) {
        setIconSectionVisible(false);
        return;
    }
    if (_iconBGSprite) {
        _iconBGSprite->setVisible(frame.plate && _iconSprite->isVisible());
    }
    if (frame.scale) {
        _iconSprite->setScale(*frame.scale);
        _iconSprite->x = _iconLaidOutX + frame.dx;
        // Measured from the laid-out position, so calling this twice for the same kind gives the
        // same place. It also replaces any raise made for a quantity.
        _iconSprite->y = _iconLaidOutY + frame.dy;
    } else if (*type == IconType::RECIPE) {
        // Relative to the current height, so a quantity raise is kept: 20 for the label and 30
        // here put the icon 50 above its laid-out place. Each further call moves it up again
        // unless the texture update resets it first.
        _iconSprite->y = _iconSprite->y.get() + frame.dy;
    } else {
        _iconSprite->x = _iconLaidOutX + frame.dx;
        _iconSprite->y = _iconLaidOutY + frame.dy;
    }
}

// Only an ingredient uses resourceID, as the item name in the ingredient sheet; the other kinds
// have one fixed icon each.
std::optional<TexturePackPath> EventsScene::getIconTexturePackPath(std::optional<ResourceType> type,
                                                                   const std::string& resourceID) {
    if (!type) {
        return TexturePackPath(kIconSheet, "");
    }
    switch (*type) {
    case ResourceType::CASH:
        return TexturePackPath(kIconSheet, "reward_cash_01");
    case ResourceType::GEM:
        return TexturePackPath(kIconSheet, "reward_gem_icon");
    case ResourceType::FAME:
        return TexturePackPath(kIconSheet, "reward_fame");
    case ResourceType::ZAZEVUVEDIV:
        return TexturePackPath(kIconSheet, "zazevuvediv");
    case ResourceType::INGREDIENT:
        return TexturePackPath(Ingredient::kIconSheet, resourceID);
    }
    return std::nullopt;
}

// The actions passed here capture a bare `this`, so they depend on the delay being bound to the
// pop-up's entity and ending with it.
void EventsScene::later(double seconds, std::function<void()> action) {
    gantrel::MiscUtils::callWithDelay(entityPointer(), std::move(action), seconds);
}

} // namespace brazemire
