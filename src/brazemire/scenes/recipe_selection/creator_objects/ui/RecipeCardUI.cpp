/*
 * Fills a card with one recipe and turns presses on it into a choice. Assigning stores the recipe
 * first, then puts picture, name, power row and help icon on the card picture, placed by that
 * picture's natural size. The stored recipe is the shared state: without it presses and edge
 * fading do nothing, and a late picture is checked against it. An accepted press runs through
 * sound, the card's own signal and then the chooser among the parents. Enabling, disabling, the
 * enter animation and edge fading all write the same alpha, and an alpha of exactly 0 refuses
 * presses.
 */
#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardUI.h"

#include "brazemire/computations/DishComputations.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardChooser.h"
#include "brazemire/ui/tooltip/BreakdownTooltip.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/ClickableArea.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/ui/HelpIconButton.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr double kPictureScale = 0.9;
constexpr double kNameFontSize = 32;
// The height and width fractions are shares of the card picture's natural size: on a card 300 high
// the name is centred at 186 and the power row lies at 240.
constexpr double kNameHeightFraction = 0.62;
constexpr double kLongNameScale = 0.7;
constexpr double kShortNameScale = 0.9;
constexpr double kNameWrapFraction = 0.85;
// Multiplies the wrap fraction for long names: 0.85 * 1.25 = 1.0625, so a card 200 wide gives them
// a wrap width of 212.5 instead of 170.
constexpr double kLongNameWrapFactor = 1.25;
constexpr double kPowerRowHeightFraction = 0.8;
constexpr double kPowerFontSize = 38;
/// The power and help icons stand about as tall as the power text beside them.
constexpr double kRowIconHeight = 40;
/// Where the tooltip's values end and its labels begin, from its middle.
constexpr double kTooltipValueColumn = -95;
constexpr double kTooltipLabelColumn = -80;
constexpr double kHelpIconWidthFraction = 0.75;
constexpr double kHelpBandHeight = 75;
// Taken off the card's width as a whole, so half of it, 12.5, is left free at either side.
constexpr double kHelpBandInset = 25;
// Both insets run to the badge's middle, because the badge is anchored at its centre.
constexpr double kBadgeRightInset = 16;
constexpr double kBadgeTopInset = 20;
constexpr std::uint32_t kGainColor = 0x009933;
constexpr std::uint32_t kLossColor = 0xFF0000;
constexpr std::uint32_t kTraitColor = 0xCC33FF;

// Each piece gets an entity of its own under `parent`, which is what lets discard() remove one
// piece without touching the others.
std::shared_ptr<engine::Entity> addHolder(engine::Entity& parent, const std::shared_ptr<engine::Sprite>& sprite,
                                          const char* name) {
    auto holder = engine::Entity::create(name);
    parent.addChild(holder);
    holder->addComponent(sprite);
    return holder;
}

/// Takes a sprite made for an earlier recipe off the card for good.
template <typename T>
void discard(std::shared_ptr<T>& sprite) {
    // Empty on the first assignment, when there is no earlier piece to remove.
    if (sprite) {
        if (auto holder = sprite->entity()) {
            holder->dispose();
        }
        sprite.reset();
    }
}

std::uint32_t rowColor(BreakdownRowKind kind) {
    switch (kind) {
    case BreakdownRowKind::GAIN:
        return kGainColor;
    case BreakdownRowKind::LOSS:
        return kLossColor;
    case BreakdownRowKind::TRAIT:
        return kTraitColor;
    // makeHelpIcon() draws RULE rows as a line before it asks for a colour, so in practice the 0
    // below serves PLAIN rows.
    case BreakdownRowKind::PLAIN:
    case BreakdownRowKind::RULE:
        break;
    }
    return 0;
}

} // namespace

void RecipeCardUI::onStart() {
    engine::EditorButton::onStart();
    // Presses are taken from the card's own picture. The dish picture, name, power row and badge
    // have their pointer switched off, so that they don't take the press instead.
    if (engine::Sprite* picture = cardPicture()) {
        picture->signalPointerDown.connect(*this, [this](const engine::PointerEvent&) { onCardPressed(); });
    }
}

// Not owned by the caller, and null while the card has no entity or its entity has no sprite, so
// callers test it before use.
engine::Sprite* RecipeCardUI::cardPicture() const {
    engine::Entity* entity = entityPointer();
    return entity ? entity->sprite() : nullptr;
}

// Unscaled, because the pieces are children of the card and are placed in its own coordinates.
// Only the tooltip, which is placed on the parent layer, needs the scale multiplied in. Without a
// picture the size is 0.
double RecipeCardUI::cardWidth() const {
    engine::Sprite* picture = cardPicture();
    return picture ? picture->naturalWidth() : 0;
}

double RecipeCardUI::cardHeight() const {
    engine::Sprite* picture = cardPicture();
    return picture ? picture->naturalHeight() : 0;
}

void RecipeCardUI::assignRecipe(School* school, const Chef& chef, const CompetitionRound& round,
                                const std::shared_ptr<Recipe>& recipe, const RulesContext& context) {
    // The helpers called below use the entity without testing it, so this check has to stay ahead
    // of them.
    if (!recipe || entityPointer() == nullptr) {
        return;
    }
    // Must come before showRecipePicture(), which captures this member to recognise a picture that
    // arrives late.
    _currentRecipeData = recipe;
    showRecipePicture(*recipe);
    const DishPowerBreakdown breakdown = DishComputations::computePowerBreakdown(school, chef, round, *recipe, context);
    // Both powers have to be set before writePower(), which reads them from the members rather
    // than taking arguments.
    _currentPower = breakdown.currentPower;
    _adjustedPower = breakdown.adjustedPower;
    writeName(recipe->get_recipeName());
    writePower();
    makeHelpIcon(school, chef, round, *recipe, context);
}

void RecipeCardUI::removeAssignedRecipe() {
    if (!_currentRecipeData) {
        return;
    }
    // From here on presses are refused, strip fading stops, and a picture still being fetched for
    // this recipe is dropped when it arrives.
    _currentRecipeData.reset();
    // The pieces are hidden, not disposed: the next assignment shows the dish picture and power
    // row again and replaces the name and help icon.
    for (engine::Sprite* piece : std::initializer_list<engine::Sprite*>{
             _recipeSprite.get(), _recipeNameLabel.get(), _powerSectionSprite.get(), _helpIconSprite.get()}) {
        if (piece != nullptr) {
            piece->setVisible(false);
        }
    }
}

std::shared_ptr<engine::Texture> RecipeCardUI::placeholderPicture(const Recipe& recipe) const {
    engine::Entity* entity = entityPointer();
    auto assets = entity ? engine::getRootComponent<engine::AssetLoader>(*entity) : nullptr;
    auto sheet = assets ? assets->getSheet(kRecipeSheet, false) : nullptr;
    if (!sheet) {
        return nullptr;
    }
    // Pictures in the sheet are named by recipe ID; a recipe without one gets the loading picture.
    auto own = sheet->texture(recipe.get_recipeID().get_recipeIDString());
    return own ? own : sheet->texture(kLoadingItem);
}

void RecipeCardUI::showRecipePicture(const Recipe& recipe) {
    engine::Entity* entity = entityPointer();
    // Built once and kept; later recipes only swap its texture, anchor and position.
    if (!_recipeSprite) {
        _recipeSprite = std::make_shared<engine::ImageSprite>();
        _recipeSprite->setPointerEnabled(false);
        _recipeSprite->setScale(kPictureScale);
        addHolder(*entity, _recipeSprite, "recipe picture");
    }
    _recipeSprite->setVisible(true);
    // Weak references, since a fetch can outlast the card or its sprite. The recipe is held
    // strongly and compared by pointer: if the card goes from A to B and back to the same A, a
    // picture requested for the first A is still accepted.
    std::weak_ptr<engine::ImageSprite> picture = _recipeSprite;
    std::weak_ptr<Component> self = weak_from_this();
    const std::shared_ptr<Recipe> shown = _currentRecipeData;
    PictureLoaded onLoaded = [self, picture, shown](std::shared_ptr<engine::Texture> texture) {
        auto card = std::static_pointer_cast<RecipeCardUI>(self.lock());
        auto sprite = picture.lock();
        // A picture that comes in after the card moved on to another recipe belongs to nobody.
        if (!card || !sprite || card->_currentRecipeData != shown || !texture) {
            return;
        }
        sprite->setTexture(std::move(texture));
        // The new texture may differ in size from the one shown meanwhile, so the bottom-centre
        // anchor is worked out again: 200 by 150 gives (100, 150).
        sprite->setAnchor(sprite->naturalWidth() / 2, sprite->naturalHeight());
    };
    _recipeSprite->setTexture(_pictureLookup ? _pictureLookup(recipe, std::move(onLoaded))
                                             : placeholderPicture(recipe));
    _recipeSprite->setAnchor(_recipeSprite->naturalWidth() / 2, _recipeSprite->naturalHeight());
    // The dish stands with its bottom edge just below the card's middle: on a card 300 by 400 that
    // point is (152, 210).
    _recipeSprite->setXY(cardWidth() / 2 + RECIPE_SPRITE_X_OFFSET, cardHeight() / 2 + RECIPE_SPRITE_Y_OFFSET);
}

void RecipeCardUI::writeName(const std::string& name) {
    engine::Entity* entity = entityPointer();
    // A new label is made for each recipe, so the old one has to go first or two names would
    // overlap.
    discard(_recipeNameLabel);
    auto fonts = entity->getComponentFromParents<gantrel::FontFetcher>();
    _recipeNameLabel =
        std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kFont) : nullptr, name, kNameFontSize);
    _recipeNameLabel->setAlign(engine::TextAlign::Center);
    _recipeNameLabel->setPointerEnabled(false);
    // A long name would crowd the card at full size, so it shrinks and may use more of the card's width.
    const bool isLong = _recipeNameLabel->naturalWidth() >= MAX_WIDTH_BEFORE_MAKING_SMALLER;
    // The length test used the width before any scale or wrap was set, and a width of exactly 200
    // already counts as long.
    _recipeNameLabel->setScale(isLong ? kLongNameScale : kShortNameScale);
    _recipeNameLabel->setWrapWidth(cardWidth() * kNameWrapFraction * (isLong ? kLongNameWrapFactor : 1));
    // Anchored after the wrap width is set, because wrapping changes the size whose middle is
    // wanted.
    _recipeNameLabel->centerAnchor();
    _recipeNameLabel->setXY(cardWidth() / 2, cardHeight() * kNameHeightFraction);
    addHolder(*entity, _recipeNameLabel, "recipe name");
}

void RecipeCardUI::writePower() {
    engine::Entity* entity = entityPointer();
    // The row and its icon are built once; only the number is made anew for each recipe.
    if (!_powerSectionSprite) {
        _powerSectionSprite = std::make_shared<engine::Sprite>();
        _powerSectionSprite->setPointerEnabled(false);
        auto row = addHolder(*entity, _powerSectionSprite, "power row");
        auto assets = engine::getRootComponent<engine::AssetLoader>(*entity);
        auto sheet = assets ? assets->getSheet(kIconSheet) : nullptr;
        _powerIconSprite = std::make_shared<engine::ImageSprite>(sheet ? sheet->texture(kPowerIcon) : nullptr);
        _powerIconSprite->setAnchor(0, _powerIconSprite->naturalHeight() / 2);
        // An icon without a texture may have no height, and dividing by it must be avoided. An
        // icon 80 high gets scale 0.5.
        if (_powerIconSprite->naturalHeight() > 0) {
            _powerIconSprite->setScale(kRowIconHeight / _powerIconSprite->naturalHeight());
        }
        addHolder(*row, _powerIconSprite, "power icon");
    }
    _powerSectionSprite->setVisible(true);
    discard(_adjustedLabel);
    auto fonts = entity->getComponentFromParents<gantrel::FontFetcher>();
    _adjustedLabel = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kFont) : nullptr,
                                                          std::to_string(_adjustedPower), kPowerFontSize);
    // Equal powers match neither branch and keep the label's default colour.
    if (_adjustedPower > _currentPower) {
        _adjustedLabel->setColor(engine::colorFromRgb(kGainColor));
    } else if (_adjustedPower < _currentPower) {
        _adjustedLabel->setColor(engine::colorFromRgb(kLossColor));
    }
    // The width as drawn, since the label is placed in the row's coordinates beside the scaled
    // icon.
    const double iconWidth = _powerIconSprite->naturalWidth() * _powerIconSprite->scaleX;
    _adjustedLabel->setAnchor(0, _adjustedLabel->naturalHeight() / 2);
    _adjustedLabel->setXY(iconWidth + SPACING_BETWEEN_ICON_AND_POWER_LABEL, 0);
    addHolder(*_powerSectionSprite->entity(), _adjustedLabel, "power text");
    const double rowWidth = iconWidth + SPACING_BETWEEN_ICON_AND_POWER_LABEL + _adjustedLabel->naturalWidth();
    // Centres icon, gap and number as one block: 40 + 10 + 60 makes 110, so on a card 300 wide the
    // row starts at 150 - 55 = 95.
    _powerSectionSprite->setXY(cardWidth() / 2 - rowWidth / 2, cardHeight() * kPowerRowHeightFraction);
}

void RecipeCardUI::makeHelpIcon(School* school, const Chef& chef, const CompetitionRound& round, const Recipe& recipe,
                                const RulesContext& context) {
    engine::Entity* entity = entityPointer();
    discard(_helpIconSprite);
    auto layer = entity->parent();
    // The button makes its tooltip through this function, which is why the cast to
    // BreakdownTooltip further down can succeed.
    auto makeTooltip = [](double width) -> std::shared_ptr<pallimo::Tooltip> {
        return std::make_shared<BreakdownTooltip>(width);
    };
    // The button is given the entity that holds the card, or the card itself when it has no
    // parent.
    _helpIconSprite = std::make_shared<pallimo::HelpIconButton>(layer ? layer : entity->shared_from_this(),
                                                                kTooltipWidth, true, makeTooltip);
    _helpIconSprite->setXY(cardWidth() * kHelpIconWidthFraction, cardHeight() * kPowerRowHeightFraction);
    addHolder(*entity, _helpIconSprite, "help icon");
    _helpIconSprite->setupIconSprite();
    if (const auto& icon = _helpIconSprite->getIconSprite(); icon && icon->naturalHeight() > 0) {
        icon->setScale(kRowIconHeight / icon->naturalHeight());
    }

    // The icon is small; the whole band of the power row answers, less a margin at the card's sides.
    if (const auto& area = _helpIconSprite->getClickableArea()) {
        area->setWidth(cardWidth() - kHelpBandInset);
        area->setHeight(kHelpBandHeight);
        // The area is placed relative to the icon, so the icon's own offset is subtracted. On a
        // card 300 wide the icon is at 225 and x is 12.5 - 225 = -212.5; with a width of 275 the
        // band covers 12.5 to 287.5 of the card, centred vertically on the power row.
        area->setXY(kHelpBandInset / 2 - cardWidth() * kHelpIconWidthFraction, -kHelpBandHeight / 2);
    }
    auto tooltip = std::dynamic_pointer_cast<BreakdownTooltip>(_helpIconSprite->get_tooltip());
    if (!tooltip) {
        return;
    }
    tooltip->setTextScale(kTooltipTextScale);
    tooltip->setLeftColumnXOffset(kTooltipValueColumn);
    tooltip->setRightColumnXOffset(kTooltipLabelColumn);
    auto fonts = entity->getComponentFromParents<gantrel::FontFetcher>();
    auto font = fonts ? fonts->getVectorFont(kFont) : nullptr;
    // Computed from the same arguments as in assignRecipe(), so the rows explain the number shown
    // on the card.
    const DishPowerBreakdown breakdown = DishComputations::computePowerBreakdown(school, chef, round, recipe, context);
    for (const BreakdownRow& row : breakdown.rows) {
        if (row.kind == BreakdownRowKind::RULE) {
            tooltip->addHorizontalRule(kRuleUnderscores);
        } else {
            tooltip->addLine(row.left, row.right, font, rowColor(row.kind));
        }
    }
    // The card's position is in its parent's coordinates, so its natural size is scaled here. A
    // card at x 100 with anchor 0, scale 1 and width 300 puts the tooltip's middle at 100 + 300 +
    // 225 = 625.
    if (engine::Sprite* picture = cardPicture(); picture != nullptr && layer) {
        // To the card's right, level with its middle, on the layer that holds the cards; the tooltip stands on
        // its own middle.
        tooltip->setXY(picture->x - picture->anchorX * picture->scaleX + cardWidth() * picture->scaleX +
                           kTooltipWidth / 2,
                       picture->y - picture->anchorY * picture->scaleY + cardHeight() * picture->scaleY / 2);
    }
}

void RecipeCardUI::enable() {
    _isDisabled = false;
    if (engine::Sprite* picture = cardPicture()) {
        // On a strip this lasts only until the next update, when fadeAtStripEdges() sets the alpha
        // from the card's position.
        picture->alpha = 1;
    }
}

void RecipeCardUI::disable() {
    _isDisabled = true;
    if (engine::Sprite* picture = cardPicture()) {
        picture->alpha = DISABLED_ALPHA;
    }
}

void RecipeCardUI::select() {
    engine::Sprite* picture = cardPicture();
    // The flag keeps the lift from adding up when a card is pressed twice. Without a picture the
    // flag stays unset, so a later deselect() has no lift to undo.
    if (_isSelected || picture == nullptr) {
        return;
    }
    _isSelected = true;
    picture->y.set(picture->y - ON_SELECT_Y_OFFSET);
}

void RecipeCardUI::deselect() {
    engine::Sprite* picture = cardPicture();
    if (!_isSelected || picture == nullptr) {
        return;
    }
    _isSelected = false;
    // Reverses select() by the same relative step, 300 to 280 and back to 300, so a card moved in
    // between keeps its new place.
    picture->y.set(picture->y + ON_SELECT_Y_OFFSET);
}

void RecipeCardUI::showThemeHitBadge() {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr) {
        return;
    }
    // Made on first use and afterwards only shown or hidden.
    if (!_themeHitBadge) {
        auto assets = engine::getRootComponent<engine::AssetLoader>(*entity);
        _themeHitBadge = std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kThemeHitBadge) : nullptr);
        _themeHitBadge->setPointerEnabled(false);
        _themeHitBadge->centerAnchor();
        _themeHitBadge->setXY(cardWidth() - kBadgeRightInset, kBadgeTopInset);
        addHolder(*entity, _themeHitBadge, "theme hit badge");
    }
    _themeHitBadge->setVisible(true);
}

void RecipeCardUI::hideThemeHitBadge() {
    if (_themeHitBadge) {
        _themeHitBadge->setVisible(false);
    }
}

void RecipeCardUI::playEnterAnimation() {
    engine::Entity* entity = entityPointer();
    engine::Sprite* picture = cardPicture();
    if (picture == nullptr) {
        return;
    }
    // Holds off fadeAtStripEdges(), which would otherwise overwrite the animated alpha on each
    // update.
    _isAnimating = true;
    picture->setVisible(true);
    picture->alpha = 0;
    picture->alpha.animateTo(1, kEnterFadeSeconds);
    // The card may be gone before the delay ends, so the callback must not keep or assume it.
    std::weak_ptr<Component> self = weak_from_this();
    gantrel::MiscUtils::callWithDelay(
        entity,
        [self] {
            if (auto card = std::static_pointer_cast<RecipeCardUI>(self.lock())) {
                card->_isAnimating = false;
            }
        },
        kEnterFadeSeconds);
}

void RecipeCardUI::onUpdate(double elapsedSeconds) {
    engine::EditorButton::onUpdate(elapsedSeconds);
    if (_isRolodexMode && _currentRecipeData && !_isAnimating) {
        fadeAtStripEdges();
    }
}

void RecipeCardUI::fadeAtStripEdges() {
    engine::Entity* entity = entityPointer();
    engine::Sprite* picture = cardPicture();
    if (picture == nullptr) {
        return;
    }
    auto strip = entity->parent();
    const double stripX = strip && strip->sprite() ? strip->sprite()->x.get() : 0;
    // The card's place in the view: the strip's own offset plus the card's place on it, less a
    // fixed shift. With the strip at -50 and the card at 130 this is -20.
    const double x = stripX + picture->x - kStripCardOffset;
    double opacity = 1;
    if (x < kStripLeftEdge) {
        // Fades evenly over 30 units past the edge: x = -20 gives 1 - 20 / 30, about 0.33. On the
        // right, 990 gives 0.5.
        opacity = 1 - (kStripLeftEdge - x) / kStripFadeDistance;
    } else if (x > kStripRightEdge) {
        opacity = 1 - (x - kStripRightEdge) / kStripFadeDistance;
    }
    // Further out the formula drops below 0, hence the clamp. A disabled card takes its fixed
    // alpha instead, whatever its position.
    opacity = _isDisabled ? DISABLED_ALPHA : std::clamp(opacity, 0.0, 1.0);
    picture->alpha = opacity;
    picture->setVisible(opacity > 0);
}

void RecipeCardUI::onCardPressed() {
    engine::Entity* entity = entityPointer();
    engine::Sprite* picture = cardPicture();
    // Alpha 0 covers a card faded out past the strip's edge and one whose enter animation has just
    // begun.
    if (!_currentRecipeData || _isDisabled || picture == nullptr || picture->alpha.get() == 0) {
        return;
    }
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*entity)) {
        audio->playAudio(kChooseSound);
    }
    // The card may be handed another recipe by what listens, so the chosen one is held for the chooser.
    const std::shared_ptr<Recipe> chosen = _currentRecipeData;
    // A listener may drop the last other reference to the card, which is still used after the
    // signal.
    auto keepAlive = shared_from_this();
    signalOnClicked.emit();
    // Without a chooser among the parents, only the signal reports the press.
    if (auto chooser = entity->getComponentFromParents<RecipeCardChooser>()) {
        chooser->setCurrentlySelectedRecipe(chosen);
        chooser->onRecipeCardClicked(*this);
    }
}

void RecipeCardUI::onDispose() {
    _currentRecipeData.reset();
    _recipeSprite.reset();
    _recipeNameLabel.reset();
    _helpIconSprite.reset();
    // Releases whatever the fetcher function captured from the screen that supplied it.
    _pictureLookup = nullptr;
    engine::EditorButton::onDispose();
}

} // namespace brazemire
