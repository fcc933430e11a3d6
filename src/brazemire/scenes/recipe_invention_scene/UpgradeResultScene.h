/*
 * Declares the screen that follows an upgrade: its constructor takes three numbers, the power
 * before, the power after and the full-set bonus. It specialises RecipeResultScene by overriding
 * the start step, the heading's suffix and the choice of pending tutorial.
 */
#pragma once

#include "brazemire/scenes/recipe_invention_scene/RecipeResultScene.h"

namespace brazemire {

/// The result screen after an upgrade: the power before and after, the gain and the full-set bonus apart.
class UpgradeResultScene final : public RecipeResultScene {
public:
    static constexpr double kPowerFontSize = 42;
    static constexpr double kPowerRowDrop = 40;
    static constexpr double kGainGap = 10;
    static constexpr double kBonusGap = 5;
    static constexpr double kArrowLift = 9;
    static constexpr double kArrowInset = 3;
    static constexpr double kRowCentreOffset = 60;
    static constexpr double kPowerIconGap = 10;
    static constexpr double kPowerIconScale = 0.45;
    static constexpr double kTutorialDelaySeconds = 0.25;
    static constexpr std::uint32_t kGainColour = 0x00FF00;
    static constexpr std::uint32_t kBonusColour = 0xFFAA00;
    static constexpr const char* kUpgradeResultTutorial = "base_upgrade_results1";
    static constexpr const char* kPowerGap = "    ";

    UpgradeResultScene(std::shared_ptr<Player> player, std::shared_ptr<Recipe> recipe, std::shared_ptr<Chef> chef,
                       double previousPower, double currentPower, double fullSetBonus);

    std::string className() const override { return "UpgradeResultScene"; }

    /// What the row of numbers says, apart from the drawing.
    static std::string powerText(double previousPower, double currentPower);
    // Takes the bonus as its own argument, because the screen states the gain and the bonus
    // separately.
    static double gain(double previousPower, double currentPower, double fullSetBonus);

protected:
    void onStart() override;
    // The suffix carries its own leading blank, so the text it is joined to needs none at its end.
    std::string topLabelSuffix() const override { return " IMPROVED:"; }
    std::string pendingTutorial() const override;

private:
    void setupPowerRow();
    void setupPowerIcon();

    double _previousPower;
    double _currentPower;
    double _fullSetBonus;
};

} // namespace brazemire
