#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brazemire::drive {

/// What the automatic player decides away from the screens: which recipe to cook, where to go next and how
/// long to shop. It knows only what the player was shown; the careless one ignores what the round asks for.
class CampaignStrategy {
public:
    /// A recipe card as the round's choice shows it: its chef's tab, its place and its powers.
    struct Card {
        int chef = 0;
        int card = 0;
        /// The recipe's power as learned, and as the round's themes and judges make it.
        int power = 0;
        int adjustedPower = 0;
        bool hitsTheme = false;
    };
    /// A town the player may go to: where it lies and what it offers there and then.
    struct Town {
        std::string id;
        int col = 0;
        int row = 0;
        int battles = 0;
        int marketCost = 0;
    };

    /// A battle lost at a town keeps the player away from it for this many later choices.
    static constexpr int kLossCooldown = 2;
    /// Ingredients bought by a careful player's visit before it leaves the market.
    static constexpr int kCarefulMarketRounds = 2;
    /// The cash a player keeps back for entry fees before it spends on the market.
    static constexpr int kCashReserve = 400;

    explicit CampaignStrategy(bool careless) : _careless(careless) {}

    bool careless() const { return _careless; }

    /// The card to cook: for a careful player the one that scores best in this round, themes and judges
    /// included; for a careless one the first that may be cooked.
    std::optional<Card> chooseCard(const std::vector<Card>& cards) const;

    /// The next town to travel to from `here`: one with battles, the nearest of those not lately lost at; none
    /// when no town has battles.
    std::optional<Town> chooseDestination(const std::vector<Town>& towns, const std::string& here) const;

    /// Tells the strategy how a battle at a town ended.
    void battleEnded(const std::string& town, bool won);
    /// Tells the strategy that a town offered no battle after all: it is kept away from as after a loss.
    void noBattleAt(const std::string& town) { _lostAt.push_back(town); }

    /// Whether to buy one more round at a market with `cash` in hand.
    bool wantsMoreShopping(int roundsDone, int cash, int cost) const;

    /// Battles between two visits home to improve recipes; a careless player never goes.
    static constexpr int kBattlesBetweenUpgrades = 4;
    /// Recipes improved on one visit home, each by the units of every ingredient it can take.
    static constexpr int kUpgradesPerVisit = 3;
    /// Whether to go home to improve recipes, with this many battles fought since the last visit.
    bool wantsToUpgrade(int battlesSinceVisit) const {
        return !_careless && battlesSinceVisit >= kBattlesBetweenUpgrades;
    }

private:
    bool _careless;
    /// Towns lately lost at, most recent last.
    std::vector<std::string> _lostAt;
};

} // namespace brazemire::drive
