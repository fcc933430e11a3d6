/*
 * Builds two JSON tables from the world's sources: competitions, an object with a row for each
 * round, and arenas, an array. Each kind of competition has a method that assembles its rounds,
 * sets rewards and talk on the first one and hands them to add(), which checks them and stores
 * them in _rows. buildArenas() makes its rows itself and leaves _rows alone. Both share the cached
 * kitchens and the caller's problem list; an entry that fails a check is reported and left out
 * while the others go on. Draws are seeded with ids, so renaming a place or fight can change what
 * it gets.
 */
#include "world/CompetitionTableBuilder.h"

#include "world/StableHash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/core.h>
#include <set>

namespace brazemire::bake::world {

namespace {

// These paths serve as labels in reported problems; nothing here opens them.
constexpr std::string_view kSpecialsFile = "content/world/specials.json";
constexpr std::string_view kArenasFile = "content/world/arenas.json";
constexpr std::string_view kFightsFile = "content/people/fights.json";
// The order must match the array of field pointers in applyFightLines(), which pairs key and field
// by index; moving a key here alone would give a line to the wrong speaker.
constexpr std::array<const char*, 7> kDialogueKeys = {
    "introCharacter",           "introDialogue",         "opponentIntroDialogue", "opponentPostResultVictory",
    "opponentPostResultDefeat", "outroCharacterVictory", "outroDialogueVictory"};

// Tuning by level 1 to 6. Ordinary opponents' powers sit in the lower part of the judges' power ranges of the
// level. From level 3 on a boss cooks three rounds from its own kitchen's dishes, which meet its themes more often
// than a travelling school's can, so its power stays near the foot of the ranges: power then earns the school the
// points that the boss's themes earn it, and a school that reads the themes and the judges can win.
constexpr std::array<int, 6> kOrdinaryPower = {5, 13, 26, 40, 58, 76};
constexpr std::array<int, 6> kBossPower = {8, 18, 22, 34, 52, 66};
constexpr std::array<int, 6> kOrdinaryCash = {60, 120, 220, 380, 600, 900};
constexpr std::array<int, 6> kOrdinaryFame = {10, 16, 24, 32, 40, 50};
constexpr std::array<int, 6> kOrdinaryFee = {10, 25, 50, 90, 140, 200};
constexpr std::array<int, 6> kBossCash = {200, 400, 700, 1100, 1600, 2200};
constexpr std::array<int, 6> kBossFame = {30, 45, 60, 75, 90, 100};
constexpr std::array<int, 6> kBossFee = {20, 50, 100, 160, 240, 320};
// Each value must lie between 1 and kMostRounds, since addBoss() takes the front of the rounds it
// makes and add() refuses longer series.
constexpr std::array<int, 6> kBossRounds = {1, 2, 3, 3, 3, 3};
// Indexed by round number less one, so it needs at least kMostRounds entries: round 3 reads the
// third.
constexpr std::array<int, 3> kFinalPower = {80, 85, 90};

// Limits that add() and checkJudges() enforce. Their problem texts spell the figures out, so a
// changed limit needs its text changed as well.
constexpr int kMostRounds = 3;
constexpr int kMostCash = 2500;
constexpr int kMostFame = 100;
constexpr int kFewestJudges = 3;
// Ordinary, recruit and mission fights stop at this level even in a place of level 6, where the
// highest level is left to the boss and the masters slot.
constexpr int kHighestOfferedLevel = 5;
constexpr int kMastersLevel = 6;
// Bosses from this level on also pay a gem.
constexpr int kGemBossLevel = 4;
// The full width of the variation, half to each side: the factor runs from 0.9 to 1.1 as the hash
// fraction runs from 0 to 1.
constexpr double kPowerSpread = 0.2;
// The three additions per round count from round 1, which gets none: at 0.08, rounds 1, 2 and 3
// have the factors 1.0, 1.08 and 1.16.
constexpr double kPowerPerRound = 0.08;
constexpr double kCashPerRound = 0.3;
constexpr double kFamePerRound = 0.25;
constexpr double kSpecialPower = 1.1;
constexpr double kMissionRewards = 2.0;
constexpr double kRecruitFame = 1.5;
constexpr int kFactoryLevel = 5;
constexpr int kFactoryCash = 1500;
constexpr int kFactoryFame = 80;
constexpr int kFactoryFee = 200;
constexpr int kFinalLevel = 6;
// Negative because add() refuses a first round whose fameLoss is zero or more.
constexpr int kFinalFameLoss = -20;
constexpr std::string_view kHeroine = "vedori";
constexpr std::string_view kVillain = "vedoz";
constexpr std::string_view kMeterReduction = "zazevuvediv_reduce";
constexpr std::string_view kFinalKitchen = "vedoz_airship";
// checkJudges() looks these up when a judges table is loaded, so renaming one in that table alone
// would drop every final fight.
constexpr std::array<std::string_view, 5> kFinalJudges = {"chairman", "anna", "duchess", "nigel", "sumting"};
// The slots addOrdinary() draws from. "masters" is not among them, because it is put in separately
// for cities of level 6.
constexpr std::array<std::string_view, 6> kSlots = {"fair", "market", "duel", "feast", "cup", "festival"};

// Levels outside the tables take the nearest end: 0 reads the first entry and 9 the sixth, so no
// lookup runs past the array.
std::size_t levelIndex(int level) {
    return static_cast<std::size_t>(std::clamp(level, 1, 6) - 1);
}

// Halves go up towards positive infinity: 36.5 gives 37 and -2.5 gives -2.
int rounded(double value) {
    return static_cast<int>(std::floor(value + 0.5));
}

// Replaces each {name} mark whose name is in the map and leaves unknown marks standing. Names are
// handled in the map's sorted order, so a value that holds the mark of a later name gets that mark
// filled too.
std::string filled(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [name, value] : values) {
        std::string mark = "{" + name + "}";
        // The search goes on behind the inserted value; starting again at its front would never
        // end for a value that contains its own mark.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

// Gives an empty list for anything but an array and drops entries that are not strings, reporting
// neither, so callers must test for emptiness where it matters.
std::vector<std::string> textList(const nlohmann::ordered_json& value) {
    std::vector<std::string> result;
    if (value.is_array()) {
        for (const auto& item : value) {
            if (item.is_string()) {
                result.push_back(item.get<std::string>());
            }
        }
    }
    return result;
}

std::string pickText(const nlohmann::ordered_json& list, const std::string& seed) {
    std::vector<std::string> texts = textList(list);
    std::vector<std::string> one = StableHash::pick(texts, 1, seed);
    return one.empty() ? std::string() : one.front();
}

// Three names give "A, B and C", two give "A and B", and an empty list gives empty text.
std::string namesJoined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == names.size() ? " and " : ", ");
        text += names[i];
    }
    return text;
}

// Multiplies the level's base by the factor, the variation and the round's growth, and rounds once
// at the end. An ordinary base of 26 at level 3, with a hash fraction of 0.5 in round 3, gives 26
// * 1.0 * 1.16 = 30.16, so 30. Callers pass the competition id as seed and not the round key, so
// the variation is the same throughout a series and a later round is not weaker than an earlier
// one.
int opponentPower(const std::array<int, 6>& table, int level, int roundNumber, const std::string& seed,
                  double factor = 1.0) {
    double base = table[levelIndex(level)] * factor;
    double spread = 1.0 - kPowerSpread / 2 + kPowerSpread * StableHash::fraction(seed + "/power");
    return std::max(1, rounded(base * spread * (1.0 + kPowerPerRound * (roundNumber - 1))));
}

// Each round after the first adds 30% of the base: 600 over three rounds gives 600 * 1.6 = 960.
// The cap keeps the result within what add() accepts.
int scaledCash(int cash, int rounds) {
    return std::min(kMostCash, rounded(cash * (1.0 + kCashPerRound * (rounds - 1))));
}

int scaledFame(int fame, int rounds) {
    return std::min(kMostFame, rounded(fame * (1.0 + kFamePerRound * (rounds - 1))));
}

// A fifth of the fame, cut to a whole number and made negative: 24 gives -4. Fame below 5 still
// costs 1, because add() refuses a competition that costs nothing when lost.
int fameLossFor(int fame) {
    return -std::max(1, fame / 5);
}

} // namespace

// Rows start as an empty object and not as JSON null, so a world without competitions still yields
// an object.
CompetitionTableBuilder::CompetitionTableBuilder(const WorldSources& sources, const PlaceCatalogue& places,
                                                 const RecipeIndex& recipes, std::vector<WorldProblem>& problems)
    : _sources(sources), _places(places), _recipes(recipes), _problems(problems),
      _rows(nlohmann::ordered_json::object()) {}

// Builds a place's kitchen on first use and keeps it under the place id. It sits behind a
// unique_ptr, so a returned reference stays valid when later calls add more; buildArenas() relies
// on this when it asks for a second kitchen while still using the first. The place's zone must be
// in the zones table, as it is looked up without a check.
const Kitchen& CompetitionTableBuilder::kitchenOf(const Place& place) {
    auto it = _kitchens.find(place.id);
    if (it == _kitchens.end()) {
        it = _kitchens.emplace(place.id, std::make_unique<Kitchen>(place, _sources.zones[place.zone], _recipes)).first;
    }
    return *it->second;
}

// Adding the kind to the seed makes intro, victory and defeat separate draws. An unknown rival
// gives empty text and no problem report.
std::string CompetitionTableBuilder::rivalLine(const std::string& rival, const char* kind, const std::string& seed,
                                               const std::string& placeName) const {
    if (!_sources.rivals.contains(rival)) {
        return {};
    }
    const auto& lines = _sources.rivals[rival];
    return filled(pickText(lines.value(kind, nlohmann::ordered_json::array()), seed + "/" + kind),
                  {{"place", placeName}});
}

std::vector<std::string> CompetitionTableBuilder::rivalNames(const std::string& rival) const {
    if (!_sources.rivals.contains(rival)) {
        return {};
    }
    return textList(_sources.rivals[rival].value("names", nlohmann::ordered_json::array()));
}

// Counts different judges, so a name written twice counts once. Both checks run to the end, so one
// call can report several problems before it returns false.
bool CompetitionTableBuilder::checkJudges(const std::vector<std::string>& judges, const std::string& file,
                                          const std::string& what) {
    std::set<std::string> distinct(judges.begin(), judges.end());
    bool fine = static_cast<int>(distinct.size()) >= kFewestJudges;
    if (!fine) {
        _problems.push_back({file, 0, what + " names fewer than three different judges"});
    }
    // Without a judges table, or with an empty one, the names cannot be looked up and only their
    // number counts.
    if (_sources.judges.is_object() && !_sources.judges.empty()) {
        for (const std::string& judge : judges) {
            if (!_sources.judges.contains(judge)) {
                _problems.push_back(
                    {file, 0, fmt::format("{} names the judge \"{}\", who is not in the judges table", what, judge)});
                fine = false;
            }
        }
    }
    return fine;
}

// Makes a round from what the kitchen offers and leaves name, opponent, power, cash and fame to
// the caller. Round 1 has the competition id as its key and later rounds add their number:
// "port_boss", "port_boss_2", "port_boss_3". Dishes, tags, ingredients and types are asked for
// with the round's key, so each round has its own draw; geographies take no key and are shared.
RoundPlan CompetitionTableBuilder::roundAt(const Kitchen& kitchen, const std::string& competitionId,
                                           const std::string& type, int level, int roundNumber) const {
    RoundPlan round;
    round.key = roundNumber == 1 ? competitionId : competitionId + "_" + std::to_string(roundNumber);
    round.type = type;
    round.locationId = kitchen.place().id;
    round.country = kitchen.place().country;
    round.level = level;
    round.roundNumber = roundNumber;
    round.judges = kitchen.judges();
    round.kitchenArt = kitchen.kitchenArt();
    round.dishPool = kitchen.dishesFor(round.key);
    round.tagPool = kitchen.tagPoolFor(round.key);
    round.geographyPool = kitchen.geographyPool();
    round.ingredientPool = kitchen.ingredientPoolFor(round.key);
    round.typePool = kitchen.typePoolFor(round.key);
    // The reward pool goes with the first round, where callers also put the cash and fame of the
    // whole series.
    if (roundNumber == 1) {
        round.rewardPool = kitchen.rewardPool();
    }
    return round;
}

// Stores all rounds or none: every check runs before the first row is written. The cash, fame and
// judge checks read the first round, so callers must put the series' figures there. The rounds
// come by value because the fight lines and the last loop change them.
void CompetitionTableBuilder::add(const std::string& competitionId, std::vector<RoundPlan> rounds,
                                  const std::string& file) {
    auto fail = [&](const std::string& reason) {
        _problems.push_back({file, 0, "the competition \"" + competitionId + "\" " + reason, competitionId});
    };
    // Round 2 of "port" has the key "port_2", so a competition with that very id would be taken
    // for it. A digit right after the last underscore is therefore refused.
    std::size_t cut = competitionId.rfind('_');
    if (cut != std::string::npos && cut + 1 < competitionId.size() &&
        std::isdigit(static_cast<unsigned char>(competitionId[cut + 1]))) {
        fail("has an id ending in \"_\" and a number, which the game reads as a later round");
        return;
    }
    if (rounds.empty() || static_cast<int>(rounds.size()) > kMostRounds) {
        fail("must have from one to three rounds");
        return;
    }
    // Has to run before the checks below, so that opponent names from the fights file are checked
    // like the others, and after the test for an empty list, because it takes rounds.front().
    applyFightLines(competitionId, rounds);
    const RoundPlan& first = rounds.front();
    if (first.cashReward > kMostCash || first.fameReward > kMostFame || first.fameLoss >= 0) {
        fail("pays more than 2500 cash or 100 fame, or costs no fame when lost");
        return;
    }
    if (!checkJudges(first.judges, file, "the competition \"" + competitionId + "\"")) {
        return;
    }
    for (const RoundPlan& round : rounds) {
        for (const auto* list : {&round.opponentNames, &round.dishPool, &round.judges, &round.chefRestrictions,
                                 &round.tagPool, &round.ingredientPool, &round.rewardPool}) {
            for (const std::string& entry : *list) {
                // Only a comma followed by a space splits an entry: "a,b" passes as one and "a, b"
                // is refused.
                if (entry.empty() || entry.find(", ") != std::string::npos) {
                    fail("lists \"" + entry + "\", which the game would read as other entries than one");
                    return;
                }
            }
        }
        // One known recipe in the pool is enough; unknown ones beside it stay in and are not
        // reported here.
        if (round.dishPool.empty() || std::none_of(round.dishPool.begin(), round.dishPool.end(),
                                                   [&](const std::string& id) { return _recipes.knows(id); })) {
            fail("gives its opponent no known recipe to cook in round " + std::to_string(round.roundNumber));
            return;
        }
        // The competition added first keeps a disputed key, so the order of calls in
        // buildCompetitions() decides which one survives.
        if (_rows.contains(round.key)) {
            fail("uses the round key \"" + round.key + "\", which another competition already has");
            return;
        }
    }
    // Later rounds take type and location from the first, whatever the caller gave them.
    for (RoundPlan& round : rounds) {
        round.type = first.type;
        round.locationId = first.locationId;
        _rows[round.key] = round.toRow();
    }
}

// The order of calls matters: what is added earlier wins a disputed key, and rows stand in the
// table in the order they were added. The check for unused fight lines must come last, when the
// competitions have been through add(). Rows stay in the builder, so a second call would find its
// own keys already taken.
nlohmann::ordered_json CompetitionTableBuilder::buildCompetitions() {
    addTutorials();
    for (const Place& place : _places.places()) {
        if (place.isCity) {
            addBoss(place);
        }
        addOrdinary(place);
    }
    addRecruits();
    addMissions();
    addFactories();
    addFinals();
    checkFightLinesUsed();
    return _rows;
}

// Lays the lines of the fights file over rounds that are already built. The first section that
// holds the id is used and the search ends there. These texts are taken as written: marks such as
// {place} are not filled in.
void CompetitionTableBuilder::applyFightLines(const std::string& competitionId, std::vector<RoundPlan>& rounds) {
    if (!_sources.fights.is_object()) {
        return;
    }
    for (const auto& [section, entries] : _sources.fights.items()) {
        if (!entries.is_object() || !entries.contains(competitionId)) {
            continue;
        }
        const auto& lines = entries[competitionId];
        // Noted before the later checks in add(), so lines for a competition that those checks
        // refuse are not reported a second time as belonging to none.
        _fightLinesUsed.insert(competitionId);
        std::string opponent = lines.value("opponentRef", "");
        std::vector<std::string> names = textList(lines.value("opponentNamePool", nlohmann::ordered_json::array()));
        for (RoundPlan& round : rounds) {
            // A new opponent takes over the icon if it showed the old one, and the old names go
            // even when no new ones are given, since they belong to the old opponent. With the
            // same opponent, an empty name list changes nothing.
            if (!opponent.empty() && opponent != round.opponent) {
                if (round.iconType == "character" && round.icon == round.opponent) {
                    round.icon = opponent;
                }
                round.opponent = opponent;
                round.opponentNames = names;
            } else if (!names.empty()) {
                round.opponentNames = names;
            }
        }
        // Talk belongs to the first round only. An entry that is missing, empty or not text leaves
        // the line set by the builder method in place.
        RoundPlan& first = rounds.front();
        std::array<std::string*, 7> fields = {&first.introCharacter,  &first.introDialogue,  &first.opponentIntro,
                                              &first.opponentVictory, &first.opponentDefeat, &first.outroCharacter,
                                              &first.outroDialogue};
        for (std::size_t i = 0; i < kDialogueKeys.size(); ++i) {
            if (lines.contains(kDialogueKeys[i]) && lines[kDialogueKeys[i]].is_string() &&
                !lines[kDialogueKeys[i]].get<std::string>().empty()) {
                *fields[i] = lines[kDialogueKeys[i]].get<std::string>();
            }
        }
        return;
    }
}

// Finds lines whose id never reached applyFightLines(): a misspelt id, or a competition dropped
// before that point, such as an opening battle at an unknown place.
void CompetitionTableBuilder::checkFightLinesUsed() {
    if (!_sources.fights.is_object()) {
        return;
    }
    for (const auto& [section, entries] : _sources.fights.items()) {
        if (!entries.is_object()) {
            continue;
        }
        for (const auto& [id, lines] : entries.items()) {
            if (!_fightLinesUsed.contains(id)) {
                _problems.push_back({std::string(kFightsFile), 0,
                                     "holds lines for \"" + id + "\", which is no competition of the world", id});
            }
        }
    }
}

// Opening battles bring their own type, level, powers, dishes, judges and talk, and the kitchen
// supplies the other pools. The power list also sets the length: [4, 6] makes two rounds, and more
// than three entries are refused by add().
void CompetitionTableBuilder::addTutorials() {
    // value() returns a copy, and binding it to a const reference keeps that copy alive while the
    // loop walks its items. The other builder methods rely on the same rule.
    const auto& tutorials = _sources.specials.value("tutorials", nlohmann::ordered_json::object());
    for (const auto& [id, fight] : tutorials.items()) {
        const Place* place = _places.find(fight.value("location", ""));
        if (place == nullptr) {
            _problems.push_back({std::string(kSpecialsFile), 0, "the opening battle \"" + id + "\" lies nowhere", id});
            continue;
        }
        const Kitchen& kitchen = kitchenOf(*place);
        std::vector<int> powers;
        for (const auto& power : fight.value("power", nlohmann::ordered_json::array())) {
            powers.push_back(power.get<int>());
        }
        const auto& dishes = fight.value("dishPool", nlohmann::ordered_json::array());
        std::vector<RoundPlan> rounds;
        for (std::size_t r = 0; r < powers.size(); ++r) {
            RoundPlan round =
                roundAt(kitchen, id, fight.value("type", "quest"), fight.value("level", 1), static_cast<int>(r) + 1);
            round.opponent = fight.value("opponent", "");
            round.opponentNames = textList(fight.value("names", nlohmann::ordered_json::array()));
            round.opponentPower = powers[r];
            // A round past the end of the dish list gets no dishes, and add() then refuses the
            // whole battle, so each power needs its pool.
            round.dishPool = r < dishes.size() ? textList(dishes[r]) : std::vector<std::string>();
            const auto& preselected = fight.value("preselected", nlohmann::ordered_json::object());
            round.preselectedTags = textList(preselected.value("tag", nlohmann::ordered_json::array()));
            round.preselectedGeographies = textList(preselected.value("geography", nlohmann::ordered_json::array()));
            round.preselectedIngredients = textList(preselected.value("ingredients", nlohmann::ordered_json::array()));
            round.preselectedTypes = textList(preselected.value("type", nlohmann::ordered_json::array()));
            rounds.push_back(std::move(round));
        }
        if (rounds.empty()) {
            _problems.push_back({std::string(kSpecialsFile), 0, "the opening battle \"" + id + "\" has no round", id});
            continue;
        }
        // The first round is completed here before the loop below copies its shared fields to the
        // others. The judges must come from the entry: with fewer than three different ones the
        // battle is refused, as the kitchen's bench is overwritten.
        RoundPlan& first = rounds.front();
        first.name = fight.value("name", "");
        first.description = fight.value("description", "");
        first.judges = textList(fight.value("judges", nlohmann::ordered_json::array()));
        first.cashReward = fight.value("cashReward", 0);
        first.fameReward = fight.value("fameReward", 0);
        first.fameLoss = fight.value("fameLoss", -1);
        // Drops the pool roundAt() took from the kitchen, so an opening battle does not hand out
        // the place's rewards.
        first.rewardPool.clear();
        first.opponentIntro = fight.value("opponentIntro", "");
        first.opponentVictory = fight.value("victory", "");
        first.opponentDefeat = fight.value("defeat", "");
        first.iconType = "character";
        first.icon = first.opponent;
        for (RoundPlan& round : rounds) {
            round.name = first.name;
            round.description = first.description;
            round.judges = first.judges;
            round.iconType = first.iconType;
            round.icon = first.icon;
            round.fameLoss = first.fameLoss;
        }
        add(id, std::move(rounds), std::string(kSpecialsFile));
    }
}

// Builds a city's boss series: one round at level 1, two at level 2 and three from level 3 on. Its
// texts may use {place}, {rival} and {next}, the last being the names of the places this one
// unlocks.
void CompetitionTableBuilder::addBoss(const Place& place) {
    const Kitchen& kitchen = kitchenOf(place);
    const auto& words = _sources.words.value("boss", nlohmann::ordered_json::object());
    std::string id = place.id + "_boss";
    std::vector<std::string> nextNames;
    // Ids that name no known place are skipped without a report. If no name is left, the city
    // counts as the last and takes the "introLast" and "outroLast" texts.
    for (const std::string& next : place.unlocks) {
        if (const Place* city = _places.find(next)) {
            nextNames.push_back(city->name);
        }
    }
    std::vector<std::string> names = rivalNames(place.boss);
    std::map<std::string, std::string> values = {
        {"place", place.name}, {"rival", names.empty() ? place.boss : names.front()}, {"next", namesJoined(nextNames)}};
    bool last = nextNames.empty();
    int level = place.level;
    int count = kBossRounds[levelIndex(level)];
    std::vector<RoundPlan> rounds;
    for (int r = 1; r <= count; ++r) {
        RoundPlan round = roundAt(kitchen, id, "boss", level, r);
        round.name = filled(words.value("name", ""), values);
        round.description = filled(words.value("description", ""), values);
        round.opponent = place.boss;
        round.opponentNames = names;
        round.opponentPower = opponentPower(kBossPower, level, r, id);
        round.iconType = "character";
        round.icon = place.boss;
        // Three fame a level, so a boss of level 4 costs 12 when it wins.
        round.fameLoss = -3 * level;
        rounds.push_back(std::move(round));
    }
    // Fee, rewards and talk sit on the first round only. At level 5 that is a fee of 240 against
    // 1600 cash, 90 fame and a gem.
    RoundPlan& first = rounds.front();
    first.cashCost = kBossFee[levelIndex(level)];
    first.cashReward = kBossCash[levelIndex(level)];
    first.fameReward = kBossFame[levelIndex(level)];
    first.gemReward = level >= kGemBossLevel ? 1 : 0;
    first.introCharacter = std::string(kHeroine);
    first.introDialogue =
        filled(pickText(words.value(last ? "introLast" : "intro", nlohmann::ordered_json::array()), id), values);
    first.opponentIntro = rivalLine(place.boss, "bossIntro", id, place.name);
    first.opponentVictory = rivalLine(place.boss, "bossVictory", id, place.name);
    first.opponentDefeat = rivalLine(place.boss, "bossDefeat", id, place.name);
    first.outroCharacter = std::string(kHeroine);
    first.outroDialogue =
        filled(pickText(words.value(last ? "outroLast" : "outro", nlohmann::ordered_json::array()), id), values);
    add(id, std::move(rounds), place.sourceFile);
}

// Gives a city four ordinary competitions and other places two or three, by a hash of the place
// id. The order in which slots are drawn matters, because the position decides level and length.
void CompetitionTableBuilder::addOrdinary(const Place& place) {
    const Kitchen& kitchen = kitchenOf(place);
    const auto& slotWords = _sources.words.value("slots", nlohmann::ordered_json::object());
    const auto& fairNames = _sources.words.value("fairNames", nlohmann::ordered_json::object());
    std::size_t slotCount = place.isCity ? 4 : 2 + StableHash::of(place.id + "/count") % 2;
    std::vector<std::string_view> slots(kSlots.begin(), kSlots.end());
    std::vector<std::string_view> chosen = StableHash::pick(slots, slotCount, place.id + "/slots");
    // Replaces the first slot drawn; this is the one way an ordinary competition reaches level 6.
    if (place.isCity && place.level >= kMastersLevel) {
        chosen.front() = "masters";
    }
    // In a city of level 6, slot 0 is the masters at level 6 over three rounds, slot 1 has level 5
    // and two rounds, and slots 2 and 3 have level 4 and one round. In a smaller place of level 3,
    // slots 0 and 1 have level 3 with one and two rounds, and a third slot has level 2 and one
    // round.
    for (std::size_t s = 0; s < chosen.size(); ++s) {
        std::string slot(chosen[s]);
        std::string id = place.id + "_" + slot;
        int level = slot == "masters" ? kMastersLevel : std::min(place.level, kHighestOfferedLevel);
        if (s >= 2) {
            level = std::max(1, level - 1);
        }
        // Higher levels fight longer series; the first slots of a place carry the longest.
        int count = level <= 2 ? 1 : (level <= 4 ? (s == 1 ? 2 : 1) : (s == 0 ? 3 : 2));
        if (place.level <= 2) {
            count = 1;
        }
        const auto& words = slotWords.value(slot, nlohmann::ordered_json::object());
        // A fair is named after its zone's template, or "{place} Fair" when the zone has none;
        // other slots bring their own name.
        std::string nameTemplate =
            slot == "fair" ? fairNames.value(place.zone, "{place} Fair") : words.value("name", "");
        std::map<std::string, std::string> values = {{"place", place.name}};
        // Drawn once before the round loop, so the same rival cooks the whole series. The list is
        // turned into JSON because pickText() takes that.
        std::string rival = pickText(nlohmann::ordered_json(kitchen.rivals()), id + "/rival");
        std::vector<RoundPlan> rounds;
        for (int r = 1; r <= count; ++r) {
            RoundPlan round = roundAt(kitchen, id, "default", level, r);
            round.name = filled(nameTemplate, values);
            round.description =
                filled(pickText(words.value("descriptions", nlohmann::ordered_json::array()), id), values);
            round.opponent = rival;
            round.opponentNames = rivalNames(rival);
            round.opponentPower = opponentPower(kOrdinaryPower, level, r, id);
            round.iconType = "recipe";
            // The first dish of round 1 stands for the whole series, so later rounds copy the icon
            // instead of using their own dishes.
            round.icon = rounds.empty() ? (round.dishPool.empty() ? "" : round.dishPool.front()) : rounds.front().icon;
            // The loss follows the fame on offer for the whole series: level 5 over three rounds
            // offers 40 * 1.5 = 60, so losing costs 12.
            round.fameLoss = fameLossFor(scaledFame(kOrdinaryFame[levelIndex(level)], count));
            rounds.push_back(std::move(round));
        }
        RoundPlan& first = rounds.front();
        first.cashCost = kOrdinaryFee[levelIndex(level)];
        first.cashReward = scaledCash(kOrdinaryCash[levelIndex(level)], count);
        first.fameReward = scaledFame(kOrdinaryFame[levelIndex(level)], count);
        first.opponentIntro = rivalLine(rival, "intro", id, place.name);
        first.opponentVictory = rivalLine(rival, "victory", id, place.name);
        first.opponentDefeat = rivalLine(rival, "defeat", id, place.name);
        add(id, std::move(rounds), place.sourceFile);
    }
}

// Builds a battle against each listed chef, at level 5 at most, with one round up to level 2 and
// two above. Fee and cash are the level's ordinary ones and do not grow with the second round,
// while fame is half as much again: 24 * 1.5 = 36 at level 3.
void CompetitionTableBuilder::addRecruits() {
    const auto& recruits = _sources.specials.value("recruits", nlohmann::ordered_json::object());
    const auto& words = _sources.words.value("recruit", nlohmann::ordered_json::object());
    for (const auto& [chef, fight] : recruits.items()) {
        const Place* place = _places.find(fight.value("location", ""));
        // Without a chefs table each chef counts as known, but the place must exist in any case.
        bool knownChef = !_sources.chefs.is_object() || _sources.chefs.empty() || _sources.chefs.contains(chef);
        if (place == nullptr || !knownChef) {
            _problems.push_back({std::string(kSpecialsFile), 0,
                                 "the recruit battle of \"" + chef + "\" names an unknown chef or place", chef});
            continue;
        }
        const Kitchen& kitchen = kitchenOf(*place);
        std::string chefName = chef;
        std::vector<std::string> ownDishes;
        if (_sources.chefs.contains(chef)) {
            const auto& row = _sources.chefs[chef];
            chefName = row.value("name", chef);
            // Recipes that are missing, not text or unknown are left out, so the list ends up with
            // none to four dishes.
            for (int i = 1; i <= 4; ++i) {
                std::string key = "start_recipe_" + std::to_string(i);
                if (row.contains(key) && row[key].is_string() && _recipes.knows(row[key].get<std::string>())) {
                    ownDishes.push_back(row[key].get<std::string>());
                }
            }
        }
        std::string id = place->id + "_recruit_" + chef;
        int level = std::min(place->level, kHighestOfferedLevel);
        int count = level <= 2 ? 1 : 2;
        std::map<std::string, std::string> values = {{"chef", chefName}, {"place", place->name}};
        std::vector<RoundPlan> rounds;
        for (int r = 1; r <= count; ++r) {
            RoundPlan round = roundAt(kitchen, id, "recruit", level, r);
            round.name = filled(words.value("name", ""), values);
            round.description = filled(words.value("description", ""), values);
            round.opponent = chef;
            round.opponentNames = {chefName};
            round.opponentPower = opponentPower(kOrdinaryPower, level, r, id, kSpecialPower);
            // The chef's own dishes come first and the place's fill the pool up to four without
            // repeats: two own dishes leave room for two others. A chef with none of their own
            // cooks the place's pool as drawn.
            if (!ownDishes.empty()) {
                std::vector<std::string> dishes = ownDishes;
                for (const std::string& dish : round.dishPool) {
                    if (dishes.size() < 4 && std::find(dishes.begin(), dishes.end(), dish) == dishes.end()) {
                        dishes.push_back(dish);
                    }
                }
                round.dishPool = dishes;
            }
            round.iconType = "character";
            round.icon = chef;
            // Reckoned from the level's plain fame and not the raised reward: at level 3 a win
            // gives 36 and a loss costs 4.
            round.fameLoss = fameLossFor(kOrdinaryFame[levelIndex(level)]);
            rounds.push_back(std::move(round));
        }
        RoundPlan& first = rounds.front();
        first.cashCost = kOrdinaryFee[levelIndex(level)];
        first.cashReward = kOrdinaryCash[levelIndex(level)];
        first.fameReward = std::min(kMostFame, rounded(kOrdinaryFame[levelIndex(level)] * kRecruitFame));
        first.introCharacter = std::string(kHeroine);
        first.introDialogue = fight.value("intro", "");
        first.opponentIntro = pickText(words.value("opponentIntro", nlohmann::ordered_json::array()), id);
        first.opponentVictory = fight.value("victory", "");
        first.opponentDefeat = fight.value("defeat", "");
        first.outroCharacter = std::string(kHeroine);
        first.outroDialogue = filled(words.value("outro", ""), values);
        add(id, std::move(rounds), std::string(kSpecialsFile));
    }
}

// Builds the missions, each against a rival drawn from the place's kitchen. The level comes from
// the entry, or from the place when the entry gives none, and is capped at 5; it decides between
// one round and two.
void CompetitionTableBuilder::addMissions() {
    const auto& missions = _sources.specials.value("missions", nlohmann::ordered_json::object());
    for (const auto& [id, fight] : missions.items()) {
        const Place* place = _places.find(fight.value("location", ""));
        if (place == nullptr) {
            _problems.push_back({std::string(kSpecialsFile), 0, "the mission \"" + id + "\" lies nowhere", id});
            continue;
        }
        const Kitchen& kitchen = kitchenOf(*place);
        int level = std::min(fight.value("level", place->level), kHighestOfferedLevel);
        int count = level <= 2 ? 1 : 2;
        std::string rival = pickText(nlohmann::ordered_json(kitchen.rivals()), id + "/rival");
        std::string judge = fight.value("judge", "");
        // The judge is needed now, before the rounds get their benches. add() applies the fight
        // lines later, but they change who speaks and not who judges.
        if (judge.empty() && _sources.fights.contains("mission") && _sources.fights["mission"].contains(id)) {
            judge = _sources.fights["mission"][id].value("introCharacter", "");
        }
        // A judge is known from the kitchen's bench or from the judges table; one found in neither
        // is not added to the bench.
        bool judgeKnown =
            std::find(kitchen.judges().begin(), kitchen.judges().end(), judge) != kitchen.judges().end() ||
            (_sources.judges.is_object() && _sources.judges.contains(judge));
        std::vector<RoundPlan> rounds;
        for (int r = 1; r <= count; ++r) {
            RoundPlan round = roundAt(kitchen, id, "mission", level, r);
            round.name = fight.value("name", "");
            round.description = fight.value("description", "");
            round.chefRestrictions = textList(fight.value("chefs", nlohmann::ordered_json::array()));
            round.opponent = rival;
            round.opponentNames = rivalNames(rival);
            round.opponentPower = opponentPower(kOrdinaryPower, level, r, id, kSpecialPower);
            round.iconType = "recipe";
            round.icon = rounds.empty() ? round.dishPool.front() : rounds.front().icon;
            // Goes to the head of the bench, and only when not there already, so the same judge
            // does not sit twice.
            if (judgeKnown && std::find(round.judges.begin(), round.judges.end(), judge) == round.judges.end()) {
                round.judges.insert(round.judges.begin(), judge);
            }
            // The same doubled fame as the reward below: at level 4 a win gives 64 and a loss
            // costs 64 / 5, cut to 12.
            int fame = std::min(kMostFame, rounded(kOrdinaryFame[levelIndex(level)] * kMissionRewards));
            round.fameLoss = fameLossFor(fame);
            rounds.push_back(std::move(round));
        }
        RoundPlan& first = rounds.front();
        first.cashCost = kOrdinaryFee[levelIndex(level)];
        first.cashReward = std::min(kMostCash, rounded(kOrdinaryCash[levelIndex(level)] * kMissionRewards));
        first.fameReward = std::min(kMostFame, rounded(kOrdinaryFame[levelIndex(level)] * kMissionRewards));
        if (fight.value("reduce", false)) {
            first.otherRewards = {std::string(kMeterReduction)};
        }
        first.introCharacter = judge;
        first.introDialogue = fight.value("intro", "");
        first.opponentIntro = rivalLine(rival, "intro", id, place->name);
        first.opponentVictory = rivalLine(rival, "victory", id, place->name);
        first.opponentDefeat = rivalLine(rival, "defeat", id, place->name);
        first.outroCharacter = judge;
        first.outroDialogue = fight.value("outro", "");
        add(id, std::move(rounds), std::string(kSpecialsFile));
    }
}

// Builds three rounds at level 5 whatever the place's own level; the place gives the kitchen and
// the name. Power starts from the boss table's 52 for that level, and the rival speaks its boss
// lines.
void CompetitionTableBuilder::addFactories() {
    const auto& factories = _sources.specials.value("factories", nlohmann::ordered_json::object());
    const auto& words = _sources.words.value("factory", nlohmann::ordered_json::object());
    for (const auto& [id, fight] : factories.items()) {
        // Such entries are passed over without a report, as value() would throw on them.
        if (!fight.is_object()) {
            continue;
        }
        const Place* place = _places.find(fight.value("location", ""));
        std::string rival = fight.value("opponent", "");
        // The rival must be in the table here, unlike in addBoss(), where an unknown one is left
        // without names and lines.
        if (place == nullptr || !_sources.rivals.contains(rival)) {
            _problems.push_back({std::string(kSpecialsFile), 0,
                                 "the villain factory \"" + id + "\" names an unknown place or opponent", id});
            continue;
        }
        const Kitchen& kitchen = kitchenOf(*place);
        std::map<std::string, std::string> values = {{"place", place->name}};
        std::vector<RoundPlan> rounds;
        for (int r = 1; r <= kMostRounds; ++r) {
            RoundPlan round = roundAt(kitchen, id, "vedozloc", kFactoryLevel, r);
            round.name = fight.value("name", "");
            round.description = filled(words.value("description", ""), values);
            round.opponent = rival;
            round.opponentNames = rivalNames(rival);
            round.opponentPower = opponentPower(kBossPower, kFactoryLevel, r, id);
            round.iconType = "character";
            round.icon = rival;
            round.fameLoss = -3 * kFactoryLevel;
            rounds.push_back(std::move(round));
        }
        RoundPlan& first = rounds.front();
        first.cashCost = kFactoryFee;
        first.cashReward = kFactoryCash;
        first.fameReward = kFactoryFame;
        first.introCharacter = std::string(kHeroine);
        first.introDialogue = filled(words.value("intro", ""), values);
        first.opponentIntro = rivalLine(rival, "bossIntro", id, place->name);
        first.opponentVictory = rivalLine(rival, "bossVictory", id, place->name);
        first.opponentDefeat = rivalLine(rival, "bossDefeat", id, place->name);
        first.outroCharacter = std::string(kHeroine);
        first.outroDialogue = filled(words.value("outro", ""), values);
        add(id, std::move(rounds), std::string(kSpecialsFile));
    }
}

// Builds the final fights with no Place or Kitchen behind them, so the rounds are filled in here
// and not by roundAt(). The rule for round keys is repeated, so a change to it there must be made
// here too. The entry gives the country, hideout and name; judges, opponent, powers and rewards
// are the same for each final.
void CompetitionTableBuilder::addFinals() {
    const auto& finals = _sources.specials.value("finals", nlohmann::ordered_json::object());
    const auto& words = _sources.words.value("final", nlohmann::ordered_json::object());
    std::vector<std::string> loaves = _recipes.recipesOfType("bread");
    // Without any bread the dishes come from the wider recipe list, because add() refuses a round
    // with no known dish.
    if (loaves.empty()) {
        loaves = _recipes.recipesOf({});
    }
    std::vector<std::string> everyRecipe = _recipes.recipesOf({});
    std::vector<std::string> tags = _recipes.tagsOf(everyRecipe);
    std::vector<std::string> types = _recipes.typesOf(everyRecipe);
    std::vector<std::string> judges(kFinalJudges.begin(), kFinalJudges.end());
    for (const auto& [id, fight] : finals.items()) {
        std::string country = fight.value("country", "");
        const auto& countries = _sources.countries.value("countries", nlohmann::ordered_json::object());
        if (!countries.contains(country)) {
            _problems.push_back(
                {std::string(kSpecialsFile), 0, "the final fight \"" + id + "\" names an unknown country", id});
            continue;
        }
        std::vector<std::string> geographies = _recipes.cookedGeographies(
            textList(countries[country].value("geographies", nlohmann::ordered_json::array())));
        std::vector<RoundPlan> rounds;
        for (int r = 1; r <= kMostRounds; ++r) {
            RoundPlan round;
            round.key = r == 1 ? id : id + "_" + std::to_string(r);
            round.type = "vedozfight";
            // Taken as written: no place lookup checks the hideout.
            round.locationId = fight.value("hideout", "");
            round.country = country;
            round.name = fight.value("name", "");
            round.description = words.value("description", "");
            round.level = kFinalLevel;
            round.roundNumber = r;
            round.judges = judges;
            round.kitchenArt = std::string(kFinalKitchen);
            round.opponent = std::string(kVillain);
            round.opponentNames = rivalNames(std::string(kVillain));
            round.opponentPower = kFinalPower[static_cast<std::size_t>(r - 1)];
            // The round's key in the seed gives each round its own draw of dishes, tags and types,
            // while judges and geographies stay the same through the series.
            round.dishPool = StableHash::pick(loaves, 4, round.key + "/dishes");
            round.tagPool = StableHash::pick(tags, 8, round.key + "/tags");
            round.geographyPool = geographies;
            round.typePool = StableHash::pick(types, 5, round.key + "/types");
            round.iconType = "character";
            round.icon = std::string(kVillain);
            round.fameLoss = kFinalFameLoss;
            rounds.push_back(std::move(round));
        }
        RoundPlan& first = rounds.front();
        // Exactly at the caps, which add() lets through because it refuses only larger amounts.
        first.cashReward = kMostCash;
        first.fameReward = kMostFame;
        first.introCharacter = std::string(kHeroine);
        first.introDialogue = words.value("intro", "");
        first.opponentIntro = rivalLine(std::string(kVillain), "bossIntro", id, "");
        first.opponentVictory = rivalLine(std::string(kVillain), "bossVictory", id, "");
        first.opponentDefeat = rivalLine(std::string(kVillain), "bossDefeat", id, "");
        first.outroCharacter = std::string(kHeroine);
        first.outroDialogue = words.value("outro", "");
        add(id, std::move(rounds), std::string(kSpecialsFile));
    }
}

// Lays the entry's own rewards, dishes and themes over the drawn ones; a key that is present
// replaces its pool even with an empty list. Arenas do not pass through add(), so dishes and
// themes are checked here. The checks go on after a failure, so one run reports each bad dish and
// theme before false makes the caller drop the arena.
bool CompetitionTableBuilder::applyArenaPools(const std::string& id, const nlohmann::ordered_json& fight,
                                              const Kitchen& kitchen, RoundPlan& round) {
    const std::string what = "the arena \"" + id + "\"";
    bool fine = true;
    if (fight.contains("rewards")) {
        round.rewardPool = textList(fight["rewards"]);
    }
    if (fight.contains("dishes")) {
        round.dishPool = textList(fight["dishes"]);
        // Stricter than add(), where one known recipe is enough: here a single unknown dish
        // refuses the arena.
        for (const std::string& dish : round.dishPool) {
            if (!_recipes.knows(dish)) {
                _problems.push_back({std::string(kArenasFile), 0,
                                     fmt::format("{} gives its opponent \"{}\", which is no recipe", what, dish), id});
                fine = false;
            }
        }
    }
    if (fight.contains("tags")) {
        round.tagPool = textList(fight["tags"]);
        // A theme that no dish of the arena's cuisine carries could only be hit by a chef who travelled far.
        const std::vector<std::string> cooked = _recipes.tagsOf(kitchen.recipes());
        for (const std::string& tag : round.tagPool) {
            if (std::find(cooked.begin(), cooked.end(), tag) == cooked.end()) {
                _problems.push_back({std::string(kArenasFile), 0,
                                     fmt::format("{} themes \"{}\", which no dish of its cuisine carries", what, tag),
                                     id});
                fine = false;
            }
        }
    }
    return fine;
}

// Makes one row for each arena, with its id inside the row instead of as a key. Two places can be
// involved: `location` is where the arena stands, while `geographyOf`, by default the same, picks
// the kitchen that supplies dishes and themes.
nlohmann::ordered_json CompetitionTableBuilder::buildArenas() {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    std::set<std::string> seen;
    for (const auto& [id, fight] : _sources.arenas.items()) {
        if (!fight.is_object()) {
            continue;
        }
        const Place* place = _places.find(fight.value("location", ""));
        const Place* cuisine = _places.find(fight.value("geographyOf", fight.value("location", "")));
        if (place == nullptr || cuisine == nullptr || !seen.insert(id).second) {
            _problems.push_back(
                {std::string(kArenasFile), 0, "the arena \"" + id + "\" lies nowhere or is written twice", id});
            continue;
        }
        const Kitchen& kitchen = kitchenOf(*cuisine);
        std::vector<std::string> judges = textList(fight.value("judges", nlohmann::ordered_json::array()));
        // The bench falls back on the place where the arena stands, not on the one whose cuisine
        // it uses.
        if (judges.empty()) {
            judges = kitchenOf(*place).judges();
        }
        if (!checkJudges(judges, std::string(kArenasFile), "the arena \"" + id + "\"")) {
            continue;
        }
        // Round 1 makes the arena's id the key, and the level of 1 is blanked in the row further
        // down. roundAt() fills in the cuisine's location, country and judges, so the lines after
        // it must put the arena's own in their place.
        RoundPlan round = roundAt(kitchen, id, "pvp", 1, 1);
        round.locationId = place->id;
        round.country = place->country;
        round.judges = judges;
        round.name = fight.value("name", "");
        round.description = "Chefs from every school on the map meet in the " + round.name +
                            ". Win, and the whole world's leaderboard hears of it.";
        round.chefRestrictions = {"any"};
        round.opponent = fight.value("opponent", "");
        round.opponentNames = textList(fight.value("names", nlohmann::ordered_json::array()));
        round.iconType = "icon";
        round.icon = "arena";
        // The default rewards are drawn from the common and uncommon goods of the cuisine's
        // market. applyArenaPools() has to come afterwards, so that a list in the entry can
        // replace them.
        std::vector<std::string> pool = kitchen.market().common;
        pool.insert(pool.end(), kitchen.market().uncommon.begin(), kitchen.market().uncommon.end());
        round.rewardPool = StableHash::pick(pool, 8, id + "/rewards");
        if (!applyArenaPools(id, fight, kitchen, round)) {
            continue;
        }
        nlohmann::ordered_json row = round.toRow();
        // Arena battles take their level, fee, rewards and fame change from the arena rules, not from the
        // row.
        for (const char* key : {"competitionLevel", "cashCost", "gemCost", "cashReward", "fameReward", "fameLoss",
                                "gemReward", "opponentPower"}) {
            row[key] = nullptr;
        }
        // Starting with the id and merging the row into it puts competition_id first, since
        // ordered_json keeps the order of insertion.
        nlohmann::ordered_json withId = {{"competition_id", id}};
        withId.update(row);
        rows.push_back(std::move(withId));
    }
    return rows;
}

} // namespace brazemire::bake::world
