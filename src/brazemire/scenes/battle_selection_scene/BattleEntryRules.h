#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class Chef;
class CompetitionRound;
class School;

/// What the confirmation answers to a press on its confirm button: a refusal in words, a question, or the
/// way into the battle.
struct EntryVerdict {
    enum class Kind {
        /// One button; nothing is taken and the confirmation stays open.
        REFUSED,
        /// Two buttons; the left one enters the battle, the right one leaves everything as it was.
        ASK,
        /// Nothing to say: the battle starts at once.
        ENTER,
    };
    Kind kind = Kind::ENTER;
    std::string header;
    std::string text;
    std::string leftButton;
    std::string rightButton;
};

/// The entry checks of a competition, free of drawing, in the order the player meets them: who may cook, enough
/// recipes among those chefs, the fees, a full school before a recruit fight, and the warning of a gem battle.
class BattleEntryRules {
public:
    /// A chef's full name from the chef table, or none for an id the table lacks.
    using ChefNameLookup = std::function<std::optional<std::string>(const std::string& chefID)>;

    struct Purse {
        int cash = 0;
        int gems = 0;
    };

    /// Whether at least one of the school's chefs may cook in `round`.
    static bool isRestrictedChef(const CompetitionRound& round, const School& school);
    /// Whether the chefs who may cook know, counted together, at least one current recipe per round.
    static bool hasEnoughRecipes(const CompetitionRound& round, int roundCount, const School& school);
    /// The first "male" or "female" entry of the restriction list.
    static std::optional<std::string> getGenderCompetitionType(const CompetitionRound& round);
    /// The full names of the chefs the list names, in list order; ids no chef has are left out.
    static std::string generateRestrictedChefString(const CompetitionRound& round, const ChefNameLookup& nameOf);
    /// The school's current chefs that the round admits, in school order.
    static std::vector<std::shared_ptr<Chef>> admittedChefs(const CompetitionRound& round, const School& school);

    static EntryVerdict check(const CompetitionRound& firstRound, int roundCount, const School& school, Purse purse,
                              const ChefNameLookup& nameOf);
};

} // namespace brazemire
