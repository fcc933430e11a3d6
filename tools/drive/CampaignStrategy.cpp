/*
 * Turns what the player has been shown into choices of card, town, battle, dish and shopping,
 * without touching a screen. The choosers are const or static, so a choice changes nothing; what
 * the strategy remembers enters through the calls that report results. Those reports feed two
 * separate memories, lost towns and results by level, and chooseDestination reads both, so they
 * must arrive before the next destination is chosen. An empty optional means that nothing offered
 * was acceptable.
 */
#include "drive/CampaignStrategy.h"

#include <algorithm>
#include <cstdlib>

namespace brazemire::drive {

std::optional<CampaignStrategy::Card> CampaignStrategy::chooseCard(const std::vector<Card>& cards) const {
    if (cards.empty()) {
        return std::nullopt;
    }
    if (_careless) {
        return cards.front();
    }
    // The judges' points decide the round; among equals the stronger dish is the safer, and a theme hit also
    // reveals tags.
    const auto better = [](const Card& a, const Card& b) {
        // Scores are compared exactly, not within a tolerance, which keeps the ordering consistent
        // as max_element requires. Cards equal in all three respects leave the earliest one
        // chosen.
        if (a.expectedPoints != b.expectedPoints) {
            return a.expectedPoints < b.expectedPoints;
        }
        if (a.adjustedPower != b.adjustedPower) {
            return a.adjustedPower < b.adjustedPower;
        }
        return !a.hitsTheme && b.hitsTheme;
    };
    return *std::max_element(cards.begin(), cards.end(), better);
}

int CampaignStrategy::walk(int fromCol, int fromRow, int toCol, int toRow) {
    // From (2, 3) to (7, 5) is 5 cells: two diagonal steps cover the rows and three straight ones
    // finish the columns.
    return std::max(std::abs(toCol - fromCol), std::abs(toRow - fromRow));
}

std::optional<CampaignStrategy::Town> CampaignStrategy::chooseDestination(const std::vector<Town>& towns, int fromCol,
                                                                          int fromRow) const {
    // Measured from the vehicle, wherever it stands: a choice made between towns must come out as the one made
    // in the town it left, or the player swings between goals it never reaches.
    const auto distance = [fromCol, fromRow](const Town& town) { return walk(fromCol, fromRow, town.col, town.row); };
    const auto recentlyLost = [this](const Town& town) {
        // The cooldown counts entries, not time: a town stays avoided until two further entries
        // follow its last one. The size check keeps the iterator from going before the start of a
        // short list.
        const auto from = _lostAt.size() > kLossCooldown ? _lostAt.end() - kLossCooldown : _lostAt.begin();
        return std::find(from, _lostAt.end(), town.id) != _lostAt.end();
    };
    // The filters relax in order: first recent losses are allowed again, then shunned levels with
    // losses avoided, and last both. A shunned level is therefore accepted only when no other town
    // with battles is left.
    for (const bool avoidLevels : {true, false}) {
        for (const bool avoidLosses : {true, false}) {
            const auto open = [&](const Town& town) {
                return town.battles > 0 && !(avoidLosses && recentlyLost(town)) &&
                       !(avoidLevels && town.bestKind == kOrdinary && shunsLevel(town.level));
            };
            int bestKind = -1;
            for (const Town& town : towns) {
                if (open(town)) {
                    bestKind = std::max(bestKind, town.bestKind);
                }
            }
            const Town* best = nullptr;
            for (const Town& town : towns) {
                if (open(town) && town.bestKind == bestKind && (best == nullptr || distance(town) < distance(*best))) {
                    best = &town;
                }
            }
            if (best != nullptr) {
                return *best;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> CampaignStrategy::chooseBattle(const std::vector<int>& kinds) {
    const auto best = std::max_element(kinds.begin(), kinds.end());
    if (best == kinds.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(best - kinds.begin());
}

std::optional<CampaignStrategy::Town> CampaignStrategy::chooseFastTravel(const std::vector<Town>& cities, int fromCol,
                                                                         int fromRow, int toCol, int toRow,
                                                                         bool cutOff) {
    const Town* best = nullptr;
    for (const Town& city : cities) {
        // Only the distance left after landing counts here. Where the player stands matters in the
        // check below.
        if (best == nullptr || walk(city.col, city.row, toCol, toRow) < walk(best->col, best->row, toCol, toRow)) {
            best = &city;
        }
    }
    // With 50 cells to walk, a city 20 from the goal is taken and one 21 away is not.
    if (best == nullptr || (!cutOff && walk(best->col, best->row, toCol, toRow) + kFastTravelSaving >
                                           walk(fromCol, fromRow, toCol, toRow))) {
        return std::nullopt;
    }
    return *best;
}

void CampaignStrategy::ordinaryEnded(int level, bool won) {
    ++_ordinaryFought;
    std::vector<bool>& results = _resultsAtLevel[level];
    results.push_back(won);
    if (static_cast<int>(results.size()) < kLevelRecord) {
        return;
    }
    // Two wins in six shun the level, three do not. The current battle is already counted, so a
    // level judged at the 10th ordinary battle is shunned until 30 have been fought, at whatever
    // level.
    if (2 * std::count(results.begin(), results.end(), true) < kLevelRecord) {
        _shunnedUntil[level] = _ordinaryFought + kLevelShunnedFor;
    }
    // Starting afresh makes each verdict rest on six new results rather than a sliding window.
    results.clear();
}

bool CampaignStrategy::shunsLevel(int level) const {
    const auto until = _shunnedUntil.find(level);
    return !_careless && until != _shunnedUntil.end() && _ordinaryFought < until->second;
}

void CampaignStrategy::battleEnded(const std::string& town, bool won) {
    // A win adds nothing and does not lift an earlier loss at the same town.
    if (!won) {
        _lostAt.push_back(town);
    }
}

std::vector<std::string> CampaignStrategy::missingFrom(const Dish& dish, const std::map<std::string, int>& larder) {
    std::vector<std::string> missing;
    for (const std::string& ingredient : dish.ingredients) {
        const auto held = larder.find(ingredient);
        // An entry with a count of zero is as good as absent. An ingredient listed twice in the
        // dish is reported twice.
        if (held == larder.end() || held->second <= 0) {
            missing.push_back(ingredient);
        }
    }
    return missing;
}

std::optional<CampaignStrategy::Dish> CampaignStrategy::chooseInvention(const std::vector<Dish>& dishes,
                                                                        const std::map<std::string, int>& larder,
                                                                        const std::map<std::string, int>& roundsToBuy,
                                                                        double bestKnown) const {
    if (_careless) {
        return std::nullopt;
    }
    const Dish* best = nullptr;
    double bestWorth = 0;
    for (const Dish& dish : dishes) {
        // The bar is applied before shopping is deducted, so a dish may pass it and still end
        // below bestKnown once its rounds are charged.
        if (worthOf(dish) <= bestKnown) {
            continue;
        }
        int rounds = 0;
        bool buyable = true;
        for (const std::string& ingredient : missingFrom(dish, larder)) {
            const auto sold = roundsToBuy.find(ingredient);
            if (sold == roundsToBuy.end()) {
                buyable = false;
                break;
            }
            rounds += sold->second;
        }
        if (!buyable || rounds > kMostRoundsForADish) {
            continue;
        }
        // A dish worth 46 that needs one ingredient at 6 rounds ranks as 46 - 2 * 6 = 34, behind
        // one worth 40 with everything in the larder.
        const double worth = worthOf(dish) - kPowerPerRound * rounds;
        if (best == nullptr || worth > bestWorth) {
            best = &dish;
            bestWorth = worth;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return *best;
}

bool CampaignStrategy::wantsMoreShopping(int roundsDone, int cash, int cost) const {
    const int rounds = _careless ? 1 : kCarefulMarketRounds;
    // The reserve must survive the purchase: 500 in hand allows a round at 100, but not one at
    // 101.
    return roundsDone < rounds && cash - cost >= kCashReserve;
}

} // namespace brazemire::drive
