#pragma once

#include "brazemire/data/ids/JudgeID.h"
#include "brazemire/enums/CompetitionType.h"
#include "brazemire/enums/IconType.h"
#include "brazemire/objects/competition/CompetitionCost.h"
#include "brazemire/objects/competition/CompetitionDialogue.h"
#include "brazemire/objects/competition/CompetitionOpponent.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRoundManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
class Random;
} // namespace brazemire::engine

namespace brazemire {

class Chef;
class Competition;

/// One round of a competition, made from one row of a competition table. The first round carries what
/// belongs to the whole competition; every round carries its own opponent, level, themes and kitchen art.
class CompetitionRound {
public:
    /// Everything a row gives, in the order the round is made from it.
    struct Fields {
        std::string competitionID;
        std::optional<std::string> country;
        std::optional<std::string> locationID;
        std::optional<std::string> competitionName;
        std::optional<std::string> description;
        int competitionLevel = 0;
        std::optional<CompetitionType> competitionType;
        std::optional<std::vector<JudgeID>> judgeIDPool;
        std::shared_ptr<CompetitionRewards> competitionRewards;
        std::optional<std::vector<std::string>> chefRestrictions;
        std::optional<std::vector<std::string>> compRestrictions;
        CompetitionCost competitionCost{0, 0};
        std::shared_ptr<CompetitionDialogue> competitionDialogue;
        std::shared_ptr<CompetitionRoundManager> competitionRound;
        std::shared_ptr<CompetitionOpponent> competitionOpponent;
        int roundNumber = 0;
        std::optional<std::string> kitchenArt;
        std::optional<IconType> competitionIconType;
        std::optional<std::string> competitionIcon;
        int fameLoss = 0;
    };

    explicit CompetitionRound(Fields fields) : _fields(std::move(fields)) {}
    CompetitionRound(const CompetitionRound&) = default;
    /// Arena rounds travel as rounds and are told apart again where a battle needs their opponent.
    virtual ~CompetitionRound() = default;

    /// A round from a row; the ingredient reward is drawn here, once.
    static std::shared_ptr<CompetitionRound> createFromJSON(const std::string& roundID, const engine::Json& row,
                                                            engine::Random& random);

    const std::string& getCompetitionID() const { return _fields.competitionID; }
    const std::optional<std::string>& getCountry() const { return _fields.country; }
    const std::optional<std::string>& getLocationID() const { return _fields.locationID; }
    const std::optional<std::string>& getCompetitionName() const { return _fields.competitionName; }
    const std::optional<std::string>& getCompetitionDescription() const { return _fields.description; }
    int getCompetitionLevel() const { return _fields.competitionLevel; }
    std::optional<CompetitionType> get_competitionType() const { return _fields.competitionType; }
    const std::optional<std::vector<JudgeID>>& get_judgeIDPool() const { return _fields.judgeIDPool; }
    const std::shared_ptr<CompetitionRewards>& get_competitionRewards() const { return _fields.competitionRewards; }
    /// None means every chef may cook, which differs from an empty list.
    const std::optional<std::vector<std::string>>& get_chefRestrictions() const { return _fields.chefRestrictions; }
    const std::optional<std::vector<std::string>>& getCompRestrictions() const { return _fields.compRestrictions; }
    const CompetitionCost& get_competitionCost() const { return _fields.competitionCost; }
    const std::shared_ptr<CompetitionDialogue>& get_competitionDialogue() const { return _fields.competitionDialogue; }
    /// The round's theme drawer.
    const std::shared_ptr<CompetitionRoundManager>& getCompetitionRound() const { return _fields.competitionRound; }
    const std::shared_ptr<CompetitionOpponent>& getCompetitionOpponent() const { return _fields.competitionOpponent; }
    int getRoundNumber() const { return _fields.roundNumber; }
    const std::optional<std::string>& getKitchenArt() const { return _fields.kitchenArt; }
    std::optional<IconType> getCompetitionIconType() const { return _fields.competitionIconType; }
    const std::optional<std::string>& getCompetitionIcon() const { return _fields.competitionIcon; }
    int getFameLoss() const { return _fields.fameLoss; }

    /// The competition the round was added to; whoever keeps rounds across a module switch keeps it too.
    std::shared_ptr<Competition> getCompetitionParent() const { return _competitionParent.lock(); }
    void setCompetitionParent(const std::shared_ptr<Competition>& parent) { _competitionParent = parent; }
    /// Arena rounds take the player's level when they are offered.
    void setCompetitionLevel(int level) { _fields.competitionLevel = level; }

    /// Whether the chef may cook here: no list lets everyone in, else the first entry that is "any", the chef's
    /// gender ("male", "female") or its id.
    bool isAnAllowedChef(const Chef& chef) const;

private:
    Fields _fields;
    std::weak_ptr<Competition> _competitionParent;
};

} // namespace brazemire
