/*
 * Reads the competition table row by row into competitions grouped by location, then filters and
 * sorts them into what a player can be offered. Each accepted row is one round, and rows that
 * share a location and a competition id build up one Competition, held by both the location map
 * and the flat array. Queries see just the rows read so far, so continueReading has to return true
 * before their answers are complete. The special-competition calls gather by location, narrow by
 * type and pass the result through filterValidCompetitions. Recruit fights also need a live chef
 * table from setChefRecords.
 */
#include "brazemire/data/records/CompetitionRecords.h"

#include "brazemire/config/DebugOptions.h"
#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/TableVersion.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionOpponent.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/Random.h"

#include <algorithm>
#include <cctype>

namespace brazemire {

namespace {

constexpr const char* kAnyChef = "any";

// A competition without a round 1 counts as level 0, so it sorts ahead of positive levels in
// ascending order and behind them in descending order.
int firstRoundLevel(const Competition& competition) {
    const auto round = competition.getCompetitionRound(1);
    return round ? round->getCompetitionLevel() : 0;
}

// Gives the empty string both for a round without an opponent and for an opponent without an id,
// so callers have one case to test.
std::string opponentID(const CompetitionRound& round) {
    const auto& opponent = round.getCompetitionOpponent();
    return opponent && opponent->get_opponentID() ? *opponent->get_opponentID() : std::string();
}

// The empty id is refused here, so a round without an opponent is not taken for one whose opponent
// has already joined.
bool hasSchoolMember(Player& player, const std::string& chefID) {
    const auto& school = player.getSchool();
    return school != nullptr && !chefID.empty() && school->isMember(ChefID(chefID));
}

// No restriction list means open, but a list that is present and empty lets nobody in, since
// any_of over nothing is false. One matching entry is enough.
bool isOpenToTheSchool(const CompetitionRound& round, Player& player) {
    const auto& restrictions = round.get_chefRestrictions();
    if (!restrictions) {
        return true;
    }
    return std::any_of(restrictions->begin(), restrictions->end(),
                       [&](const std::string& entry) { return entry == kAnyChef || hasSchoolMember(player, entry); });
}

// Other categories give no type, which getValidSpecialCompetitions answers with an empty list.
std::optional<CompetitionType> typeOfCategory(EventCategoryType category) {
    switch (category) {
    case EventCategoryType::BOSS_FIGHTS:
        return CompetitionType::BOSS;
    case EventCategoryType::RECRUIT_FIGHTS:
        return CompetitionType::RECRUIT;
    case EventCategoryType::VEDOZ_LOCATION_FIGHTS:
        return CompetitionType::VEDOZLOC;
    case EventCategoryType::MISSIONS:
        return CompetitionType::MISSION;
    default:
        return std::nullopt;
    }
}

} // namespace

// Starts with the whole key as the id and round 1, and splits only when a digit follows the last
// underscore. "rome_cup_12" becomes round 12 of "rome_cup", while "rome_cup" has a letter after
// its last underscore and stays whole.
CompetitionIDWithRoundNumber::CompetitionIDWithRoundNumber(const std::string& roundKey) : competitionID(roundKey) {
    const auto cut = roundKey.rfind('_');
    // The length test has to come before the character is read: a key that ends in an underscore
    // has nothing after it.
    if (cut == std::string::npos || cut + 1 >= roundKey.size() ||
        std::isdigit(static_cast<unsigned char>(roundKey[cut + 1])) == 0) {
        return;
    }
    int number = 0;
    for (std::size_t at = cut + 1; at < roundKey.size() && std::isdigit(static_cast<unsigned char>(roundKey[at])) != 0;
         ++at) {
        // A number too long to be a round is left for the competition to refuse.
        number = number > Competition::kMaxRoundNumber ? number : number * 10 + (roundKey[at] - '0');
    }
    competitionID = roundKey.substr(0, cut);
    roundNumber = number;
}

// Reads the whole table before returning, so records built this way need no further
// continueReading.
CompetitionRecords::CompetitionRecords(const TableFiles& files, const engine::Json& offered, engine::Random& random)
    : CompetitionRecords(PackagedTable{OfflineDatabaseReaderWriter::getData(kTableName, files)}, offered) {
    continueReading(_rows.size(), random);
}

CompetitionRecords::CompetitionRecords(const PackagedTable& packaged, const engine::Json& offered)
    : _rows(TableVersion::choose(packaged.copy, offered)["data"].members()) {}

// Resumes at _nextRow: 250 rows in slices of 100 take three calls, which return false, false and
// true. A call after that finds nothing left and returns true again.
bool CompetitionRecords::continueReading(std::size_t maxRows, engine::Random& random) {
    for (std::size_t read = 0; read < maxRows && _nextRow < _rows.size(); ++read, ++_nextRow) {
        const auto& [roundKey, row] = _rows[_nextRow];
        readRow(roundKey, row, random);
    }
    if (isFullyRead()) {
        // The raw rows are released once the competitions are built. With no rows and _nextRow
        // back at 0, isFullyRead still holds, as 0 >= 0.
        _rows.clear();
        _rows.shrink_to_fit();
        _nextRow = 0;
        return true;
    }
    return false;
}

void CompetitionRecords::readRow(const std::string& roundKey, const engine::Json& row, engine::Random& random) {
    const CompetitionIDWithRoundNumber key(roundKey);
    // Checked before anything is created, so a key such as "rome_cup_0" leaves no empty
    // competition behind.
    if (key.roundNumber < 1 || key.roundNumber > Competition::kMaxRoundNumber) {
        gantrel::Debug::logWarning("Competition round " + roundKey + " has a number out of range; skipped.");
        return;
    }
    auto round = CompetitionRound::createFromJSON(roundKey, row, random);
    // The map creates entries on first use, and a null competition marks one not yet met at this
    // location. Rounds without a location are grouped under the empty string.
    auto& atLocation = _locationCompetitionMap[round->getLocationID().value_or("")];
    auto& competition = atLocation[key.competitionID];
    if (!competition) {
        competition = std::make_shared<Competition>(key.competitionID);
        _competitionArray.push_back(competition);
    }
    competition->addRound(round, key.roundNumber);
}

// The result is in order of competition id, because the inner map is sorted by it, not in table
// order.
std::optional<CompetitionRecords::CompetitionList>
CompetitionRecords::getCompetitionsByLocation(const std::string& locationID) const {
    if (DebugOptions::isDisabledLocation(locationID)) {
        return std::nullopt;
    }
    const auto found = _locationCompetitionMap.find(locationID);
    if (found == _locationCompetitionMap.end() || found->second.empty()) {
        return std::nullopt;
    }
    CompetitionList competitions;
    for (const auto& [competitionID, competition] : found->second) {
        competitions.push_back(competition);
    }
    return competitions;
}

// Scans in reading order, since the location map cannot be searched by competition id alone. If
// two locations hold the same id, the one read first is returned.
std::shared_ptr<Competition> CompetitionRecords::getCompetitionByID(const std::string& competitionID) const {
    for (const auto& competition : _competitionArray) {
        if (competition->getCompetitionID() == competitionID) {
            return competition;
        }
    }
    return nullptr;
}

CompetitionRecords::CompetitionList CompetitionRecords::getCompetitionsByType(CompetitionType type) const {
    return filterCompetitionsByType(_competitionArray, type);
}

// Keeps the incoming order and shares the competitions with the source list instead of copying
// them.
CompetitionRecords::CompetitionList CompetitionRecords::filterCompetitionsByType(const CompetitionList& competitions,
                                                                                 CompetitionType type) {
    CompetitionList found;
    std::copy_if(competitions.begin(), competitions.end(), std::back_inserter(found),
                 [type](const auto& competition) { return competition->hasCompetitionWithType(type); });
    return found;
}

CompetitionRecords::CompetitionList
CompetitionRecords::filterValidCompetitions(const std::optional<CompetitionList>& competitions, Player& player,
                                            engine::Random& random, int limit) const {
    // Lets the optional result of getCompetitionsByLocation be passed straight in.
    if (!competitions) {
        return {};
    }
    const int fameLevel = player.getFameManager().getFameLevelAmount();
    CompetitionList bosses, hideOuts, recruits, missions, arenas, ordinary;
    for (const auto& competition : *competitions) {
        for (const auto& round : competition->getCompetitionRoundsArray()) {
            // Later rounds are passed over, so a competition is judged by its opening round and
            // its round 2 cannot list it again.
            if (round->getRoundNumber() > 1 || isOpponentAlreadyRecruited(*round, player) ||
                !hasClearedAllCompRestrictions(*round, player)) {
                continue;
            }
            const auto type = round->get_competitionType();
            const std::string& roundID = round->getCompetitionID();
            // Bosses are settled before the fame check below, so an uncleared boss is offered even
            // when its level is above the player's fame.
            if (type == CompetitionType::BOSS) {
                if (!player.isAClearedCompetition(roundID)) {
                    bosses.push_back(competition);
                }
                continue;
            }
            // An equal level still passes: at fame level 4, rounds of level 4 are offered and
            // those of level 5 are not.
            if (round->getCompetitionLevel() > fameLevel) {
                continue;
            }
            // A round without a type is treated as QUEST, which has no case here, so it is not
            // offered.
            switch (type.value_or(CompetitionType::QUEST)) {
            case CompetitionType::DEFAULT:
                if (!player.isARecentlyClearedCompetition(roundID)) {
                    ordinary.push_back(competition);
                }
                break;
            // A mission goes away once it counts as cleared, whereas ordinary competitions and
            // hide-outs are held back only while they count as recently cleared.
            case CompetitionType::MISSION:
                if (!player.isAClearedCompetition(roundID) && isOpenToTheSchool(*round, player)) {
                    missions.push_back(competition);
                }
                break;
            case CompetitionType::RECRUIT:
                if (isOpponentUnlocked(*round, player)) {
                    recruits.push_back(competition);
                }
                break;
            case CompetitionType::VEDOZLOC:
                if (!player.isARecentlyClearedCompetition(roundID)) {
                    hideOuts.push_back(competition);
                }
                break;
            case CompetitionType::PVP:
                arenas.push_back(competition);
                break;
            default:
                break;
            }
        }
    }
    // Not every order is equally likely with this shuffle, as the offer has always been drawn.
    gantrel::Random::shuffle(&ordinary, random);
    // The cut comes after the shuffle and before the sort, so the limit keeps a random pick.
    // Sorting first would always keep the lowest levels. With a limit of 3 and five candidates,
    // three drawn ones remain; zero or a negative limit keeps all five.
    if (limit > 0 && ordinary.size() > static_cast<std::size_t>(limit)) {
        ordinary.resize(static_cast<std::size_t>(limit));
    }
    std::stable_sort(ordinary.begin(), ordinary.end(),
                     [](const auto& a, const auto& b) { return competitionSorter(*a, *b, false) < 0; });
    CompetitionList offered;
    for (auto* list : {&bosses, &hideOuts, &recruits, &missions, &arenas, &ordinary}) {
        offered.insert(offered.end(), list->begin(), list->end());
    }
    return offered;
}

CompetitionRecords::CompetitionList
CompetitionRecords::getValidSpecialCompetitions(EventCategoryType category, Player& player,
                                                const std::vector<std::string>& unlockedLocationIDs,
                                                engine::Random& random) const {
    const auto type = typeOfCategory(category);
    if (!type) {
        return {};
    }
    CompetitionList gathered;
    // The caller's location order carries through to the result wherever the sorts below leave
    // ties or do not apply.
    for (const auto& locationID : unlockedLocationIDs) {
        if (const auto here = getCompetitionsByLocation(locationID)) {
            gathered.insert(gathered.end(), here->begin(), here->end());
        }
    }
    CompetitionList offered = filterValidCompetitions(filterCompetitionsByType(gathered, *type), player, random);
    switch (*type) {
    // Recruits go by the opponent's id in lower case, so capitals do not affect the order. A
    // competition without a first round or opponent id comes first.
    case CompetitionType::RECRUIT:
        std::stable_sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) {
            const auto first = [](const Competition& c) {
                const auto round = c.getCompetitionRound(1);
                return round ? engine::utf8::lower(opponentID(*round)) : std::string();
            };
            return first(*a) < first(*b);
        });
        break;
    case CompetitionType::BOSS:
        std::stable_sort(offered.begin(), offered.end(),
                         [](const auto& a, const auto& b) { return competitionSorter(*a, *b, true) < 0; });
        break;
    case CompetitionType::MISSION:
        std::stable_sort(offered.begin(), offered.end(),
                         [](const auto& a, const auto& b) { return competitionSorter(*a, *b, false) < 0; });
        break;
    // Hide-outs are not sorted: they stay in the order of the given locations and, within one, of
    // competition id.
    default:
        break;
    }
    return offered;
}

CompetitionRecords::CompetitionList
CompetitionRecords::getOpenSpecialCompetitions(Player& player, const std::vector<std::string>& unlockedLocationIDs,
                                               engine::Random& random) const {
    CompetitionList open;
    for (const auto category :
         {EventCategoryType::BOSS_FIGHTS, EventCategoryType::MISSIONS, EventCategoryType::VEDOZ_LOCATION_FIGHTS}) {
        const auto found = getValidSpecialCompetitions(category, player, unlockedLocationIDs, random);
        open.insert(open.end(), found.begin(), found.end());
    }
    return open;
}

// Levels 2 and 5 give 1 with `descending` and -1 without. The sorts test for a result below 0, so
// equal levels compare as not less in both directions, as stable_sort requires, and keep their
// earlier order.
int CompetitionRecords::competitionSorter(const Competition& a, const Competition& b, bool descending) {
    const int levelA = firstRoundLevel(a);
    const int levelB = firstRoundLevel(b);
    if (levelA == levelB) {
        return 0;
    }
    const bool aFirst = descending ? levelA > levelB : levelA < levelB;
    return aFirst ? -1 : 1;
}

bool CompetitionRecords::isOpponentAlreadyRecruited(const CompetitionRound& round, Player& player) {
    return hasSchoolMember(player, opponentID(round));
}

bool CompetitionRecords::isOpponentUnlocked(const CompetitionRound& round, Player& player) const {
    // Holding the locked pointer keeps the chef table alive until the check is done.
    const auto chefRecords = _chefRecords.lock();
    const std::string chefID = opponentID(round);
    // A recruit whom the chef table does not know could never join the school: it is not offered.
    if (!chefRecords || chefID.empty() || !chefRecords->hasChefRow(ChefID(chefID))) {
        return false;
    }
    // The row check above is what allows the result to be used without a null test, as
    // fetchChefData gives null for an id the table lacks.
    const auto chef = chefRecords->fetchChefData(ChefID(chefID));
    // Only a chef who can be bought has to be unlocked first; the others pass at once.
    return !chef->getIsPurchaseable() || player.hasUnlockedChef(chef->get_chefID().chefIDString);
}

// Every listed competition has to be cleared, unlike the chef restrictions, where one match is
// enough. A missing or empty list, and an empty entry, restrict nothing.
bool CompetitionRecords::hasClearedAllCompRestrictions(const CompetitionRound& round, Player& player) {
    const auto& restrictions = round.getCompRestrictions();
    if (!restrictions) {
        return true;
    }
    return std::all_of(restrictions->begin(), restrictions->end(), [&](const std::string& competitionID) {
        return competitionID.empty() || player.isAClearedCompetition(competitionID);
    });
}

} // namespace brazemire
