/*
 * Turns a chef's stats into chances, draws the number of cards and their rarities from those
 * chances, and supplies the texts and positions that go with them. The tuning is read first,
 * `calculatePercentages` then derives the capped base chances, and `computePercentage` adds the
 * location and trait parts before the rarity roll. The functions keep no state of their own; draws
 * come from the random source passed in, so the order of calls decides which numbers they get.
 */
#include "brazemire/scenes/marketplace_scene/MarketplaceRules.h"

#include "brazemire/enums/EnumUtil.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "gantrel/utils/MathUtils.h"
#include "gantrel/utils/StringUtils.h"

namespace brazemire {

namespace {

constexpr double kCardLeftFraction = 0.24;
constexpr double kCardLeftOffset = 150;
constexpr double kCardSpacing = 300;
constexpr double kCardY = 200;
constexpr double kOuterCardY = 240;
constexpr int kPercentDigits = 2;

// Takes a fraction of 1 and rounds after scaling to percent: 0.025 becomes 2.5.
std::string percentText(double fraction) {
    return engine::formatReal(gantrel::MathUtils::roundPrecision(fraction * 100, kPercentDigits));
}

} // namespace

// Starts from the defaults in the struct and replaces those for which the lookup finds a number.
// Values are taken over as found, without a range check.
MarketTuning MarketTuning::fromConfig(const std::function<std::optional<double>(std::string_view key)>& lookup) {
    MarketTuning tuning;
    const auto read = [&lookup](std::string_view key, double& value) {
        if (const auto found = lookup(key)) {
            value = *found;
        }
    };
    read("secondCardMultiplier", tuning.secondCardMultiplier);
    read("secondCardMax", tuning.secondCardMax);
    read("thirdCardMultiplier", tuning.thirdCardMultiplier);
    read("thirdCardMax", tuning.thirdCardMax);
    read("rareIngredientMultiplier", tuning.rareIngredientMultiplier);
    read("rareIngredientMax", tuning.rareIngredientMax);
    read("uncommonIngredientMultiplier", tuning.uncommonIngredientMultiplier);
    read("uncommonIngredientMax", tuning.uncommonIngredientMax);
    read("commonIngredientMultiplier", tuning.commonIngredientMultiplier);
    read("commonIngredientMax", tuning.commonIngredientMax);
    return tuning;
}

// A staple gets 1, which as a fraction means no effective cap.
double MarketTuning::maximumFor(RarityType rarity) const {
    switch (rarity) {
    case RarityType::COMMON:
        return commonIngredientMax;
    case RarityType::UNCOMMON:
        return uncommonIngredientMax;
    case RarityType::RARE:
        return rareIngredientMax;
    case RarityType::STAPLE:
        break;
    }
    return 1;
}

// A staple has no chance of its own, since it is what remains when the other rolls fail.
double ChefChances::baseFor(RarityType rarity) const {
    switch (rarity) {
    case RarityType::COMMON:
        return common;
    case RarityType::UNCOMMON:
        return uncommon;
    case RarityType::RARE:
        return rare;
    case RarityType::STAPLE:
        break;
    }
    return 0;
}

// With the default rare values, a stat of 8 gives 0.0025 * 8 = 0.02, while 20 gives 0.05 and is
// cut to 0.025. A negative product becomes 0.
double MarketplaceRules::getMultiplier(double multiplier, double maximum, int stat) {
    return gantrel::MathUtils::clampFloat(multiplier * stat, 0, maximum);
}

// With the default tuning, creativity 6 gives 0.6 for the second card and 0.3 for the third;
// tenacity 4 gives 0.01 rare, 0.02 uncommon and 0.12 common.
ChefChances MarketplaceRules::calculatePercentages(int creativity, int tenacity, const MarketTuning& tuning) {
    ChefChances chances;
    chances.secondCard = getMultiplier(tuning.secondCardMultiplier, tuning.secondCardMax, creativity);
    chances.thirdCard = getMultiplier(tuning.thirdCardMultiplier, tuning.thirdCardMax, creativity);
    chances.rare = getMultiplier(tuning.rareIngredientMultiplier, tuning.rareIngredientMax, tenacity);
    chances.uncommon = getMultiplier(tuning.uncommonIngredientMultiplier, tuning.uncommonIngredientMax, tenacity);
    chances.common = getMultiplier(tuning.commonIngredientMultiplier, tuning.commonIngredientMax, tenacity);
    return chances;
}

ChefChances MarketplaceRules::calculatePercentages(const Chef& chef, const MarketTuning& tuning) {
    return calculatePercentages(chef.getCurrentCreativity().mainPoint, chef.getCurrentTenacity().mainPoint, tuning);
}

double MarketplaceRules::traitIncreaseOf(const Chef& chef) {
    const auto trait = chef.getTraitByID(kHustlerTrait);
    return trait && trait->getIsUnlocked() ? trait->getChanceIncrease() : 0;
}

// Only the upper end is bounded: 0.02 + 0.01 + 0 against a cap of 0.025 gives 0.025.
double MarketplaceRules::computePercentage(double base, double locationBonus, double traitIncrease, double maximum) {
    const double sum = base + locationBonus + traitIncrease;
    return sum > maximum ? maximum : sum;
}

// The second draw does not depend on the first, so two cards can come from either one. With
// uniform draws and chances of 0.6 and 0.3, one card comes up 28% of the time, two 54% and three
// 18%.
int MarketplaceRules::rollNumberOfCards(const ChefChances& chances, engine::Random& random) {
    int cards = 1;
    if (random.next() < chances.secondCard) {
        ++cards;
    }
    if (random.next() < chances.thirdCard) {
        ++cards;
    }
    return cards;
}

// Each tier draws a fresh number, and a later tier is reached only when the earlier ones fail, so
// the real odds are lower than the given chances. With 0.025, 0.05 and 0.3 and all pools filled,
// uncommon comes up 4.875% of the time and common about 27.8%. The draw precedes the pool check,
// so an empty pool still uses up a number.
RarityType MarketplaceRules::rollForRarityType(double rare, double uncommon, double common, const MarketPools& pools,
                                               engine::Random& random) {
    if (random.next() < rare && pools.hasRare) {
        return RarityType::RARE;
    }
    if (random.next() < uncommon && pools.hasUncommon) {
        return RarityType::UNCOMMON;
    }
    if (random.next() < common && pools.hasCommon) {
        return RarityType::COMMON;
    }
    return RarityType::STAPLE;
}

// Common is the last resort and is shown without checking its chance or its pool.
std::string MarketplaceRules::shownChanceText(const ChefChances& chances, const MarketPools& pools) {
    RarityType shown = RarityType::RARE;
    if (chances.rare < kShownChanceFloor || !pools.hasRare) {
        shown = RarityType::UNCOMMON;
        if (chances.uncommon < kShownChanceFloor || !pools.hasUncommon) {
            shown = RarityType::COMMON;
        }
    }
    const std::string name = gantrel::StringUtils::capitalizeFirstLetterOfWord(EnumUtil::toString(shown));
    return percentText(chances.baseFor(shown)) + "% for " + name;
}

std::optional<std::string> MarketplaceRules::bonusText(double rarityBonus) {
    if (rarityBonus == 0) {
        return std::nullopt;
    }
    return "+" + percentText(rarityBonus) + "% Location Bonus";
}

// Three chefs move by 0, two by 150 and one by 300.
double MarketplaceRules::slotShift(int offeredChefs) {
    return (3 - offeredChefs) * kSlotShift;
}

// For a width of 1000 the base is 240 - 150 = 90. Three cards land at 90, 390 and 690, two at 240
// and 540, and a single one at 390, the middle place.
double MarketplaceRules::cardX(double layoutWidth, int index, int count) {
    return layoutWidth * kCardLeftFraction - kCardLeftOffset + kCardSpacing * index + (3 - count) * kSlotShift;
}

// Only a full row of three is staggered, with its outer cards at 240 and the middle one at 200.
double MarketplaceRules::cardY(int index, int count) {
    return count == 3 && index != 1 ? kOuterCardY : kCardY;
}

} // namespace brazemire
