#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::drive {

/// What the automatic player decides away from the screens: which recipe to cook, where to go next, which battle
/// to enter and how long to shop. It knows only what the player was shown; the careless one ignores what the
/// round asks for and never improves its recipes.
class CampaignStrategy {
public:
    /// A recipe card as the round's choice shows it: its chef's tab, its place and its powers.
    struct Card {
        int chef = 0;
        int card = 0;
        /// The recipe's power as learned, and as skill and traits make it.
        int power = 0;
        int adjustedPower = 0;
        bool hitsTheme = false;
        /// What the seated judges would give it together: its power in their ranges for the round's level, the
        /// themes it meets and the loves of theirs it meets.
        double expectedPoints = 0;
    };
    /// A town the player may go to: where it lies and what it offers there and then.
    struct Town {
        std::string id;
        int col = 0;
        int row = 0;
        int battles = 0;
        int marketCost = 0;
        /// The best kind of battle it offers, as `kindOf` ranks them.
        int bestKind = 0;
        /// The level of its ordinary battles.
        int level = 0;
    };
    /// The kinds of battle by what a win does for the hunt, least first: an ordinary one pays, a boss opens the way
    /// on, a recruit adds a chef and the recipes the school needs to meet more themes, a mission lowers the
    /// villain's meter, and a villain's lead starts the hunt.
    enum Kind { kOrdinary = 0, kBoss = 1, kRecruit = 2, kMission = 3, kVillainLead = 4 };

    /// Ordinary battles fought after losing a boss, a mission or a lead before any of those is tried again.
    static constexpr int kBattlesToGrow = 4;
    /// An ordinary battle lost at a town keeps the player away from it for this many later choices.
    static constexpr int kLossCooldown = 2;
    /// Ingredients bought by a careful player's visit before it leaves the market.
    static constexpr int kCarefulMarketRounds = 2;
    /// The cash a player keeps back for entry fees before it spends on the market.
    static constexpr int kCashReserve = 400;
    /// A fast journey is taken when it leaves at least this many cells fewer to walk: it costs two days, as
    /// twenty cells walked do.
    static constexpr int kFastTravelSaving = 30;

    explicit CampaignStrategy(bool careless) : _careless(careless) {}

    bool careless() const { return _careless; }

    /// The card to cook: for a careful player the one the judges would score highest in this round, themes and
    /// preferences included, the higher power breaking a tie; for a careless one the first that may be cooked.
    std::optional<Card> chooseCard(const std::vector<Card>& cards) const;

    /// The next town to travel to from the vehicle's cell: among those not lately lost at, the nearest of those
    /// offering the best kind of battle, else the nearest with battles; none when no town has battles. Both
    /// players follow the story this way; only their cooking differs, and a careful one fights its ordinary
    /// battles at a level it wins at (`shunsLevel`) when there is one.
    std::optional<Town> chooseDestination(const std::vector<Town>& towns, int fromCol, int fromRow) const;

    /// The row of a town's battle list to enter, given each row's kind: the first of the best kind.
    static std::optional<std::size_t> chooseBattle(const std::vector<int>& kinds);

    /// Tells the strategy how a battle at a town ended.
    void battleEnded(const std::string& town, bool won);
    /// Ordinary battles of one level whose results tell whether the school wins there; fewer than half won of
    /// that many in a row keeps a careful player's ordinary battles away from the level for a while.
    static constexpr int kLevelRecord = 6;
    static constexpr int kLevelShunnedFor = 20;
    /// Tells the strategy how an ordinary battle of that level ended.
    void ordinaryEnded(int level, bool won);
    /// Whether a careful player keeps its ordinary battles away from that level for now.
    bool shunsLevel(int level) const;
    /// Tells the strategy that a town offered no battle after all: it is kept away from as after a loss.
    void noBattleAt(const std::string& town) { _lostAt.push_back(town); }

    /// Battles between two market visits of a careful player; a careless one shops only where it is told to.
    static constexpr int kBattlesBetweenShopping = 4;
    /// Whether to open a market whose round costs `cost`, with `cash` in hand and this many battles fought since
    /// the last visit.
    bool wantsToShopAt(int cost, int cash, int battlesSinceShopping) const {
        return !_careless && battlesSinceShopping >= kBattlesBetweenShopping && cost > 0 &&
               cash - kCarefulMarketRounds * cost >= kCashReserve;
    }
    /// Whether to buy one more round at a market with `cash` in hand.
    bool wantsMoreShopping(int roundsDone, int cash, int cost) const;

    /// Battles between two visits home to improve recipes and train; a careless player never goes.
    static constexpr int kBattlesBetweenUpgrades = 4;
    /// Recipes improved on one visit home, each by the units of every ingredient it can take.
    static constexpr int kUpgradesPerVisit = 3;
    /// Whether to go home to improve recipes, with this many battles fought since the last visit.
    bool wantsToUpgrade(int battlesSinceVisit) const {
        return !_careless && battlesSinceVisit >= kBattlesBetweenUpgrades;
    }

    /// A dish of the recipe book: its start power, what goes in the pot, how many of their likes the judges of
    /// the coming special battles would find in it (on average a judge), and how many of the themes those
    /// battles showed when the school faced them it meets (on average a battle).
    struct Dish {
        std::string id;
        int power = 0;
        std::vector<std::string> ingredients;
        double loves = 0;
        double themes = 0;
    };
    /// What a market visit costs, in rounds, to find one ingredient that is missing from the larder: a staple
    /// turns up on most cards, a common one on few.
    static constexpr int kStapleRounds = 1;
    static constexpr int kCommonRounds = 6;
    /// Start power a round of shopping is worth giving up, and one love of a coming judge in power.
    static constexpr double kPowerPerRound = 2;
    static constexpr double kPowerPerLove = 6;
    /// A theme met is worth two points from each judge, as much as a great deal of power.
    static constexpr double kPowerPerTheme = 15;
    /// What a dish is worth to the school before the shopping for it: its power and what the coming battles like.
    static double worthOf(const Dish& dish) {
        return dish.power + kPowerPerLove * dish.loves + kPowerPerTheme * dish.themes;
    }
    /// The most rounds of shopping a dish may need; a dish that needs more is not aimed at.
    static constexpr int kMostRoundsForADish = 12;
    /// The dish to invent next: of those whose every ingredient is in the larder or sold at a market the player
    /// may reach (`roundsToBuy` gives the rounds a missing one costs; one it lacks is not sold anywhere), the one
    /// worth most (`worthOf`) less the shopping it needs. Only a dish worth more than the best the school knows,
    /// `bestKnown`, is worth a recipe slot. None for a careless player.
    std::optional<Dish> chooseInvention(const std::vector<Dish>& dishes, const std::map<std::string, int>& larder,
                                        const std::map<std::string, int>& roundsToBuy, double bestKnown) const;
    /// The ingredients of the dish that the larder does not hold.
    static std::vector<std::string> missingFrom(const Dish& dish, const std::map<std::string, int>& larder);

    /// Rounds bought at one market for the dish aimed at, while it sells something the dish still needs.
    static constexpr int kMostRoundsForMissing = 20;
    /// Cells a journey may go out of its way to pass a market that sells what the dish aimed at needs.
    static constexpr int kShoppingDetour = 30;

    /// Trainings paid for on one visit home.
    static constexpr int kTrainingsPerVisit = 2;
    /// Whether to pay for a training of that price with `cash` in hand: only what leaves the entry fees.
    bool wantsTraining(int cash, int cost) const { return !_careless && cash - cost >= kCashReserve; }

    /// The city to fast travel to on the way to a cell, given the cities open to it and where the player stands:
    /// the one nearest the cell when that saves enough walking, or whatever it saves when no way on foot leads
    /// from where the player stands; none when walking is as good.
    static std::optional<Town> chooseFastTravel(const std::vector<Town>& cities, int fromCol, int fromRow, int toCol,
                                                int toRow, bool cutOff = false);
    /// Cells between two places as the vehicle walks them, diagonals counting as one.
    static int walk(int fromCol, int fromRow, int toCol, int toRow);

private:
    bool _careless;
    /// Towns lately lost at, most recent last.
    std::vector<std::string> _lostAt;
    /// The ordinary battles fought, the last results at each level (won or not), and the count of ordinary
    /// battles until which a level is kept away from.
    int _ordinaryFought = 0;
    std::map<int, std::vector<bool>> _resultsAtLevel;
    std::map<int, int> _shunnedUntil;
};

} // namespace brazemire::drive
