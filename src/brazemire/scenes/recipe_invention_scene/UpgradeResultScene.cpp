/*
 * Extends the successful result screen with a row showing the old and new power, the gain and, if
 * there is one, the full set bonus. The base class sets up the common screen first, then the row
 * is placed and centred, and the power icon is attached to its left end. This screen's own
 * tutorial section takes precedence over those of the base class.
 */
#include "brazemire/scenes/recipe_invention_scene/UpgradeResultScene.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Font.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutObject.h"
#include "engine/Numbers.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/utils/MathUtils.h"
#include "gantrel/utils/StringUtils.h"

#include <cmath>

namespace brazemire {

namespace {

constexpr const char* kIconsSheet = "ui/icons/ui_icons";
constexpr const char* kPowerIconItem = "power_icon_circle";
constexpr const char* kUIFont = "fonts/roboto";

// Rounds down, so 120.9 is shown as 120.
std::string whole(double power) {
    return std::to_string(static_cast<long long>(std::floor(power)));
}

// Splits a 0xRRGGBB value into opaque channels: 0x336699 becomes 51, 102, 153 with alpha 255.
engine::Rgba rgb(std::uint32_t colour) {
    return {static_cast<std::uint8_t>((colour >> 16) & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
            static_cast<std::uint8_t>(colour & 0xFF), 255};
}

} // namespace

// Passes true for success and leaves the picked ingredients and both callbacks at their empty
// defaults.
UpgradeResultScene::UpgradeResultScene(std::shared_ptr<Player> player, std::shared_ptr<Recipe> recipe,
                                       std::shared_ptr<Chef> chef, double previousPower, double currentPower,
                                       double fullSetBonus)
    : RecipeResultScene(true, std::move(player), std::move(recipe), std::move(chef)), _previousPower(previousPower),
      _currentPower(currentPower), _fullSetBonus(fullSetBonus) {}

std::string UpgradeResultScene::powerText(double previousPower, double currentPower) {
    return whole(previousPower) + kPowerGap + whole(currentPower);
}

// The bonus is taken out because the row shows it separately: 120.5 to 150.75 with a bonus of 10
// gives 20.25.
double UpgradeResultScene::gain(double previousPower, double currentPower, double fullSetBonus) {
    return gantrel::MathUtils::roundPrecision(currentPower - previousPower - fullSetBonus, 2);
}

std::string UpgradeResultScene::pendingTutorial() const {
    if (!tutorialHasCleared(kUpgradeResultTutorial)) {
        return kUpgradeResultTutorial;
    }
    return RecipeResultScene::pendingTutorial();
}

void UpgradeResultScene::onStart() {
    RecipeResultScene::onStart();
    if (entityPointer() == nullptr || !layout() || !_recipe || !_chef) {
        return;
    }
    setupPowerRow();
    // Has to follow the power row, since the icon is placed from the label's final, shifted
    // position.
    setupPowerIcon();
    callWithDelay(kTutorialDelaySeconds, [this] {
        // Checked again when the delay ends, as the section may have been cleared in the meantime.
        if (!tutorialHasCleared(kUpgradeResultTutorial)) {
            startTutorialSection(kUpgradeResultTutorial);
        }
    });
}

// Builds the row from left to right, each part starting where the measured width of the one before
// ends, then moves all parts together to centre it. If a label or the layout record is missing,
// nothing is changed.
void UpgradeResultScene::setupPowerRow() {
    engine::TextSprite* power = text("description_label");
    engine::TextSprite* increase = text("increase_label");
    engine::TextSprite* bonus = text("full_set_label");
    const auto* powerRecord = layout()->record("description_label");
    if (power == nullptr || increase == nullptr || bonus == nullptr || powerRecord == nullptr) {
        return;
    }
    // Wrapping, size and text are set before the height is read, because the anchor depends on it.
    // The anchor is at the left edge and half the height, so labels sharing a y line up by their
    // middles.
    auto line = [](engine::TextSprite& label, const std::string& words) {
        label.setWrapWidth(0);
        label.setFontSize(kPowerFontSize);
        label.setText(words);
        label.setAnchor(0, label.naturalHeight() / 2);
    };
    power->setVisible(true);
    line(*power, powerText(_previousPower, _currentPower));
    const double windowX = sprite("window_bg") != nullptr ? sprite("window_bg")->x.get() : powerRecord->x;
    // Starts from the layout record's y rather than the label's current one, so the drop does not
    // add up if this runs again.
    power->setXY(windowX, powerRecord->y + kPowerRowDrop);

    line(*increase, "(+" + engine::formatReal(gain(_previousPower, _currentPower, _fullSetBonus)) + ")");
    increase->setColor(rgb(kGainColour));
    increase->setXY(power->x.get() + power->naturalWidth() + kGainGap, power->y.get());
    increase->setVisible(true);

    // Sums the label widths only; the gaps between them are not part of it.
    double rowWidth = power->naturalWidth() + increase->naturalWidth();
    const bool hasBonus = _fullSetBonus > 0;
    setShown("full_set_bonus_header", hasBonus);
    if (hasBonus) {
        line(*bonus, "(+" + engine::formatReal(_fullSetBonus) + ")");
        bonus->setColor(rgb(kBonusColour));
        bonus->setXY(increase->x.get() + increase->naturalWidth() + kBonusGap, power->y.get());
        bonus->setVisible(true);
        rowWidth += bonus->naturalWidth();
    } else {
        // Replaces whatever text the layout gave the label, so without a bonus no amount is shown.
        line(*bonus, " ");
    }

    auto arrowEntity = layout()->findEntity("increase_arrow");
    engine::Sprite* arrow = arrowEntity ? arrowEntity->sprite() : nullptr;
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto font = assets ? assets->getFont(kUIFont) : nullptr;
    if (arrow != nullptr) {
        // Stands in for the label's text to find where the arrow belongs: in "120 > 150" the '>'
        // is at index 4, and the width up to it is the arrow's offset. Without the font, the
        // middle of the label is used.
        const std::string measured = whole(_previousPower) + " > " + whole(_currentPower);
        const double atArrow =
            font ? gantrel::StringUtils::getWidthAtCharacterIndex(measured, measured.find('>'), *font, kPowerFontSize)
                 : power->naturalWidth() / 2;
        arrow->setVisible(true);
        arrow->setXY(power->x.get() + atArrow - kArrowInset, power->y.get() - kArrowLift);
    }

    const double shift = rowWidth / 2 - kRowCentreOffset;
    // The casts give the list one element type, which the loop needs. One shift for all parts
    // keeps their spacing.
    for (engine::Sprite* part : {static_cast<engine::Sprite*>(power), static_cast<engine::Sprite*>(increase),
                                 static_cast<engine::Sprite*>(bonus), arrow}) {
        if (part != nullptr) {
            part->x = part->x.get() - shift;
        }
    }
}

void UpgradeResultScene::setupPowerIcon() {
    engine::TextSprite* power = text("description_label");
    engine::TextSprite* increase = text("increase_label");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = assets ? assets->getSheet(kIconsSheet, false) : nullptr;
    auto texture = sheet ? sheet->texture(kPowerIconItem) : nullptr;
    if (power == nullptr || increase == nullptr || !texture) {
        return;
    }
    auto icon = std::make_shared<engine::ImageSprite>(texture);
    icon->centerAnchor();
    icon->setScale(kPowerIconScale);
    auto holder = engine::Entity::create("power_icon");
    holder->addComponent(icon);
    // Sharing the label's parent puts the icon in the same coordinate space as the label positions
    // used below; the scene's own entity is the fallback.
    if (auto parent = layout()->findEntity("description_label"); parent && parent->parent() != nullptr) {
        parent->parent()->addChild(holder);
    } else {
        entityPointer()->addChild(holder);
    }
    // The icon is anchored at its centre, so half its scaled width is added to the gap to keep its
    // right edge clear of the text.
    icon->setXY(power->x.get() - kPowerIconGap - icon->naturalWidth() * kPowerIconScale / 2, increase->y.get());
}

} // namespace brazemire
