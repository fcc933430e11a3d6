#pragma once

namespace brazemire {

/// The power a recipe gains from one battle, in the three parts the results screen shows.
struct RecipeUpgradePoints {
    double computeTotal() const { return discoveredTagsIncrease + judgePrefHitIncrease + upgradeThemeHitIncrease; }

    double discoveredTagsIncrease = 0;
    double judgePrefHitIncrease = 0;
    double upgradeThemeHitIncrease = 0;
};

} // namespace brazemire
