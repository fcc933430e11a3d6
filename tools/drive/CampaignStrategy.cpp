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
    // The adjusted power is what the judges will weigh; a theme hit breaks a tie, since it also reveals tags.
    const auto better = [](const Card& a, const Card& b) {
        if (a.adjustedPower != b.adjustedPower) {
            return a.adjustedPower < b.adjustedPower;
        }
        return !a.hitsTheme && b.hitsTheme;
    };
    return *std::max_element(cards.begin(), cards.end(), better);
}

std::optional<CampaignStrategy::Town> CampaignStrategy::chooseDestination(const std::vector<Town>& towns,
                                                                          const std::string& here) const {
    const Town* best = nullptr;
    int bestDistance = 0;
    const Town* origin = nullptr;
    for (const Town& town : towns) {
        if (town.id == here) {
            origin = &town;
        }
    }
    const auto distance = [origin](const Town& town) {
        return origin == nullptr ? 0 : std::abs(town.col - origin->col) + std::abs(town.row - origin->row);
    };
    const auto recentlyLost = [this](const Town& town) {
        const auto from = _lostAt.size() > kLossCooldown ? _lostAt.end() - kLossCooldown : _lostAt.begin();
        return std::find(from, _lostAt.end(), town.id) != _lostAt.end();
    };
    for (const bool avoidLosses : {true, false}) {
        for (const Town& town : towns) {
            if (town.battles == 0 || (avoidLosses && !_careless && recentlyLost(town))) {
                continue;
            }
            const int away = distance(town);
            if (best == nullptr || away < bestDistance) {
                best = &town;
                bestDistance = away;
            }
        }
        if (best != nullptr) {
            return *best;
        }
    }
    return std::nullopt;
}

void CampaignStrategy::battleEnded(const std::string& town, bool won) {
    if (!won) {
        _lostAt.push_back(town);
    }
}

bool CampaignStrategy::wantsMoreShopping(int roundsDone, int cash, int cost) const {
    const int rounds = _careless ? 1 : kCarefulMarketRounds;
    return roundsDone < rounds && cash - cost >= kCashReserve;
}

} // namespace brazemire::drive
