/*
 * Turns one table row into a round and decides which chefs may enter it. createFromJSON collects
 * the columns in a Fields value, building the rewards, dialogue, opponent and theme drawer on the
 * way, and then moves it into the new round. Only the rewards use the random generator here; the
 * drawer just stores its themes until a draw is asked of it. isAnAllowedChef later reads the
 * restriction list exactly as it was stored.
 */
#include "brazemire/objects/competition/CompetitionRound.h"

#include "brazemire/data/records/RowReader.h"
#include "brazemire/objects/chef/Chef.h"
#include "engine/Json.h"

namespace brazemire {

namespace {

using Texts = std::optional<std::vector<std::string>>;

// No list stays no list instead of turning into an empty one, so callers can still tell the two
// apart.
Texts trimmedList(const engine::Json& value) {
    auto entries = RowReader::list(value);
    if (entries) {
        entries = RowReader::trimmed(std::move(*entries));
    }
    return entries;
}

std::optional<std::string> text(const engine::Json& row, const char* key) {
    return RowReader::text(row[key]);
}

// Loads the preselected list and the pool of each kind into a new drawer. The conversion turns an
// absent list into an empty one, so each slot ends up set, and the drawer treats an empty slot
// like an unset one.
std::shared_ptr<CompetitionRoundManager> makeThemeDrawer(const engine::Json& row, int roundNumber) {
    struct Source {
        ThemeKind kind;
        const char* preselected;
        const char* pool;
    };
    // The column names are spelled out because they follow no single pattern: it is
    // "preselectedThemes_ingredients" but "themePool_ingredient".
    static constexpr Source kSources[] = {
        {ThemeKind::TAG, "preselectedThemes_tag", "themePool_tag"},
        {ThemeKind::GEOGRAPHY, "preselectedThemes_geography", "themePool_geography"},
        {ThemeKind::INGREDIENT, "preselectedThemes_ingredients", "themePool_ingredient"},
        {ThemeKind::RECIPE_TYPE, "preselectedThemes_type", "themePool_type"},
    };
    auto drawer = std::make_shared<CompetitionRoundManager>(roundNumber);
    for (const auto& source : kSources) {
        drawer->addPreselectedTheme(
            source.kind, CompetitionTheme::convertFromJSONArray(RowReader::list(row[source.preselected]), source.kind));
    }
    for (const auto& source : kSources) {
        drawer->addThemePool(source.kind,
                             CompetitionTheme::convertFromJSONArray(RowReader::list(row[source.pool]), source.kind));
    }
    return drawer;
}

} // namespace

std::shared_ptr<CompetitionRound> CompetitionRound::createFromJSON(const std::string& roundID, const engine::Json& row,
                                                                   engine::Random& random) {
    Fields fields;
    fields.competitionID = roundID;
    // DEFAULT stands in only for an absent or null column. A value that is present takes whatever
    // the enum lookup gives, which may be no type at all.
    fields.competitionType = row.contains("competitionType") && !row["competitionType"].isNull()
                                 ? EnumUtil::getEnumConstructorFromString<CompetitionType>(text(row, "competitionType"))
                                 : std::optional(CompetitionType::DEFAULT);
    fields.country = text(row, "country");
    fields.locationID = text(row, "location_id");
    fields.competitionName = text(row, "competitionName");
    fields.description = text(row, "description");
    fields.competitionLevel = RowReader::integer(row["competitionLevel"]);
    fields.judgeIDPool = JudgeID::convertToStringArray(RowReader::list(row["judgeIDPool"]));
    // Constructing the rewards draws from the generator, so making a round twice from the same row
    // can give two different ingredients. The ingredient pool is trimmed first, while the other
    // rewards are passed on as read.
    fields.competitionRewards = std::make_shared<CompetitionRewards>(
        RowReader::integer(row["cashReward"]), RowReader::integer(row["fameReward"]),
        RowReader::integer(row["gemReward"]), trimmedList(row["ingredientsRewardPool"]),
        RowReader::list(row["otherReward"]), random);
    fields.chefRestrictions = RowReader::list(row["chefRestrictions"]);
    fields.compRestrictions = RowReader::list(row["compRestrictions"]);
    fields.competitionCost = CompetitionCost(RowReader::integer(row["cashCost"]), RowReader::integer(row["gemCost"]));
    fields.competitionDialogue = std::make_shared<CompetitionDialogue>(
        text(row, "introCharacter"), text(row, "introDialogue"), text(row, "opponentIntroDialogue"),
        text(row, "opponentPostResultVictory"), text(row, "opponentPostResultDefeat"),
        text(row, "outroCharacterVictory"), text(row, "outroDialogueVictory"));
    fields.roundNumber = RowReader::integer(row["rounds"]);
    // The drawer takes its own copy of the round number, so the number must be read before this
    // step.
    fields.competitionRound = makeThemeDrawer(row, fields.roundNumber);
    // The opponent gets a plain dish list, so an absent pool becomes an empty one here.
    fields.competitionOpponent = std::make_shared<CompetitionOpponent>(
        text(row, "opponentRef"), RowReader::list(row["opponentNamePool"]), RowReader::integer(row["opponentPower"]),
        trimmedList(row["dishPool"]).value_or(std::vector<std::string>{}));
    fields.kitchenArt = text(row, "kitchenArt");
    fields.competitionIconType = EnumUtil::getEnumConstructorFromString<IconType>(text(row, "competitionIcon_type"));
    fields.competitionIcon = text(row, "competitionIcon");
    fields.fameLoss = RowReader::integer(row["fameLoss"]);
    return std::make_shared<CompetitionRound>(std::move(fields));
}

// One matching entry is enough, and the order of entries does not matter. A list of "female" and
// one chef id admits every female chef and also that chef. An empty list matches nobody and so
// shuts everyone out, unlike no list.
bool CompetitionRound::isAnAllowedChef(const Chef& chef) const {
    const auto& restrictions = _fields.chefRestrictions;
    if (!restrictions) {
        return true;
    }
    const auto gender = chef.getGender();
    for (const auto& entry : *restrictions) {
        if ((entry == "female" && gender == Gender::FEMALE) || (entry == "male" && gender == Gender::MALE) ||
            entry == "any" || entry == chef.get_chefID().chefIDString) {
            return true;
        }
    }
    return false;
}

} // namespace brazemire
