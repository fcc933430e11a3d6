/*
 * Holds the state of one play-through and moves it between save records, start-up configuration
 * and live objects. loadSaveData takes the general save, while loadCriticalData takes gems,
 * purchases, skins and slot counts. Work that depends on the game-data tables is finished in
 * onStart: the school loads its saved chefs, the inventory is filled, and a critical record that
 * came too early is applied last. The world map's state is kept as a copy in _worldMapParts,
 * refreshed while the scene is alive. generateSaveData gathers both groups into one object.
 */
#include "brazemire/objects/player/Player.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/resource/Resource.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"
#include "platform/Input.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr const char* kCheatIngredients[] = {"milk",       "butter",     "parmesan",    "flour",   "feta",  "egg",
                                             "corn",       "sour_cream", "fish",        "yogurt",  "cream", "cheese",
                                             "mozzarella", "ricotta",    "blue_cheese", "mushroom"};

// Compares whole ids, case included, walking the list from the front. The cleared, visited,
// unlocked and used-tip queries below all rest on it.
bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

engine::Json textList(const std::vector<std::string>& list) {
    return RowReader::toJson(list);
}

// Puts a component on a child of `owner` of its own, moving the child it sits on when the owner changed.
void placeUnder(engine::Entity& owner, const std::shared_ptr<engine::Component>& component, const std::string& name) {
    // A disposed component is left where it is, so a finished object does not get back into the
    // entity tree.
    if (component->isDisposed()) {
        return;
    }
    if (auto holder = component->entity()) {
        // The existing holder is reused, so a repeated call with the same owner changes nothing.
        // `name` matters only when the holder is first made.
        if (holder->parentPointer() != &owner) {
            owner.addChild(holder);
        }
        return;
    }
    auto holder = engine::Entity::create(name);
    owner.addChild(holder);
    holder->addComponent(component);
}

} // namespace

// Cash, gems, fame and the inventory exist from construction on, because their getters dereference
// the pointers without a check. The school is the exception and stays null until a save, setSchool
// or onStart supplies one.
Player::Player() : _inventory(std::make_shared<Inventory>()) {
    setupResources();
    setupFameManager();
}

Player::~Player() = default;

// Runs the constructor's set-up calls again now that there is an entity. The resources and the
// fame manager already exist, so this time they are only placed on children of it.
void Player::onAdded() {
    setupResources();
    setupFameManager();
    setupKeyboardListener();
    // A fresh, empty inventory that setupInventory fills at start. A reference taken from
    // getInventory before this point does not refer to the new object.
    _inventory = std::make_shared<Inventory>();
}

// The order matters: the school must have its chefs before addDebugTraitOverride walks them and
// before a waiting critical record sets their recipe slots. The three limits read first bound the
// lists of recent competitions, cleared events and tips.
void Player::onStart() {
    _normalBattleTrackingCount = GlobalConfig::getInt("normalBattleTrackingCount", entityPointer());
    _usedEventsArrayMaxCount = GlobalConfig::getInt("usedEventsArrayMaxCount", entityPointer());
    _usedTipArrayMaxCount = GlobalConfig::getInt("usedTipArrayMaxCount", entityPointer());
    setupPlayerSchool();
    setupInventory();
    addDebugTraitOverride();
    // True only while no save has been read, so starting_cash goes to a new profile. loadSaveData
    // clears the flag, otherwise this call would overwrite the saved cash.
    if (_canInitializeResources) {
        initializeResources();
    }
    if (_pendingCriticalData) {
        // The record is moved out and the optional then reset, since a moved-from optional still
        // counts as filled. Every path through setupPlayerSchool leaves a school in place, which
        // applyCriticalData dereferences unchecked.
        const engine::Json record = std::move(*_pendingCriticalData);
        _pendingCriticalData.reset();
        applyCriticalData(record);
    }
}

// The result is null when no tables are held and the player has no entity to search from, so
// callers check it before use.
std::shared_ptr<GameTables> Player::tables() {
    if (auto given = _tables.lock()) {
        return given;
    }
    engine::Entity* own = entityPointer();
    return own != nullptr ? engine::getRootComponent<GameTables>(*own) : nullptr;
}

std::shared_ptr<School> Player::newSchool() {
    return std::make_shared<School>(GlobalConfig::getInt("startingChefSlots", entityPointer()),
                                    GlobalConfig::getInt("maxChefSlots", entityPointer()));
}

std::shared_ptr<SkinManager> Player::skins() {
    if (auto given = _skinManager.lock()) {
        return given;
    }
    engine::Entity* own = entityPointer();
    return own != nullptr ? engine::getRootComponent<SkinManager>(*own) : nullptr;
}

void Player::setWorldMapSceneReferences(std::weak_ptr<WorldMapSaveSource> worldMap, std::weak_ptr<SkinManager> skins) {
    _worldMap = std::move(worldMap);
    _skinManager = std::move(skins);
    refreshWorldMapParts();
}

// Replaces the whole copy, including the two location lists that loadSaveData put there. Once the
// scene is gone the lock fails and the last copy stands.
void Player::refreshWorldMapParts() {
    if (auto worldMap = _worldMap.lock()) {
        _worldMapParts = worldMap->currentWorldMapSaveParts();
    }
}

// Creates each resource once and keeps it on later calls, so amounts survive when the player is
// added to an entity. Placing them waits until an entity exists.
void Player::setupResources() {
    if (!_cashResource) {
        _cashResource = std::make_shared<Resource>("cash");
        _canInitializeResources = true;
    }
    if (!_gemResource) {
        _gemResource = std::make_shared<Resource>("gem");
    }
    if (auto own = entity()) {
        placeUnder(*own, _cashResource, "cash");
        placeUnder(*own, _gemResource, "gem");
    }
}

void Player::setupFameManager() {
    if (!_fameManager) {
        _fameManager = std::make_shared<FameManager>();
    }
    if (auto own = entity()) {
        placeUnder(*own, _fameManager, "fame");
    }
}

// The flag is set only after a dispatcher was found, so a call without one can be repeated later.
// Once it is set, no second subscription is made, which would handle one key press twice.
void Player::setupKeyboardListener() {
    engine::Entity* own = entityPointer();
    if (_listensToKeys || own == nullptr) {
        return;
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*own)) {
        input->onKeyUp(*this, [this](const platform::InputEvent& event) { onKeyUp(event); });
        _listensToKeys = true;
    }
}

void Player::initializeResources() {
    _cashResource->setAmount(GlobalConfig::getInt("starting_cash", entityPointer()));
}

// Without tables the player still gets an empty school, so later code has an object to work on. A
// school that already exists, from a save or from setSchool, only finishes loading its chefs;
// starting chefs are added to a newly built one.
void Player::setupPlayerSchool() {
    const auto game = tables();
    if (!game) {
        gantrel::Debug::logError("The player's school cannot be built before the game-data tables");
        if (!_school) {
            _school = newSchool();
        }
        return;
    }
    if (_school) {
        _school->loadSavedChefsData(*game, skins().get());
        return;
    }
    _school = newSchool();
    // Ids listed under startingChefs take the place of the single default chef, who joins only
    // when that list is empty.
    const auto startingChefs = DebugConfig::getTextList("startingChefs", entityPointer());
    if (!startingChefs.empty()) {
        _school->addMembersByID(startingChefs, *game, skins().get());
    } else if (auto vedori = game->fetchChefData(ChefID(Chef::kVedoriID))) {
        _school->addMember(vedori, *game, skins().get());
    } else {
        gantrel::Debug::logError("The chefs table has no vedori to start the school with");
    }
}

// Fills the inventory from the list loadSaveData left behind, or else from the configured starting
// ingredients. Without tables it returns early and leaves the saved list untouched.
void Player::setupInventory() {
    const auto game = tables();
    if (!game) {
        return;
    }
    // A saved list with no entries still counts as saved, so a player who used everything up does
    // not receive the starting ingredients again.
    if (_initialInventorySaveData) {
        const engine::Json saved = std::move(*_initialInventorySaveData);
        _initialInventorySaveData.reset();
        for (const auto& entry : saved.elements()) {
            const std::string id = RowReader::text(entry["ingredientID"]).value_or("");
            // An ingredient taken out of play since the save stays the player's.
            if (auto ingredient = game->fetchIngredient(id, true)) {
                _inventory->addIngredient(ingredient, RowReader::integer(entry["quantity"]));
            } else {
                gantrel::Debug::logWarning("A saved ingredient " + id + " is not in the ingredients table");
            }
        }
        return;
    }
    for (const auto& [id, quantity] : GlobalConfig::getConfigFor("startingIngredients", entityPointer()).members()) {
        // An id the table does not know is passed over silently here, while the saved list above
        // logs a warning for it.
        if (auto ingredient = game->fetchIngredient(id, true)) {
            _inventory->addIngredient(ingredient, RowReader::integer(quantity));
        }
    }
}

void Player::addDebugTraitOverride() {
    const auto game = tables();
    if (!game || !_school) {
        return;
    }
    for (const auto& member : _school->getRecruitedChefsArray()) {
        member->handleTraitsDebugOverride(*game);
    }
}

// Overwrites the profile with the save's values; a missing save leaves everything as it was. Gems,
// purchases and skins are not read here, since they come through loadCriticalData. Chefs and
// ingredients are only handed over and get finished in onStart.
void Player::loadSaveData(const engine::Json& save) {
    if (save.isMissing()) {
        return;
    }
    _cashResource->setAmount(RowReader::integer(save["cashResourceAmount"]));
    _fameManager->getFameLevel().setAmount(RowReader::integer(save["fameLevel"]));
    _fameManager->getFameCount().setAmount(RowReader::integer(save["fameResourceAmount"]));
    _clearedEvents = RowReader::textArray(save["clearedEvents"]);
    _clearedCompetitions = RowReader::textArray(save["clearedCompetitions"]);
    _visitedLocations = RowReader::textArray(save["visitedLocations"]);
    _tipsLogArray = RowReader::textArray(save["tipsLogArray"]);
    _recentlyClearedCompetitions = RowReader::textArray(save["recentlyClearedCompetitions"]);
    // What was open when the game last saved stands until the map's unlocking chain has run again.
    _worldMapParts.unlockedLocations = RowReader::textArray(save["unlockedLocations"]);
    _worldMapParts.pendingUnlockedLocations = RowReader::textArray(save["pendingUnlockedLocations"]);
    // The list is emptied first because clearMilestone only adds. Going through it also drops
    // repeated names and names that match no milestone.
    _clearedMilestones.clear();
    for (const auto& name : RowReader::textArray(save["clearedMilestones"])) {
        clearMilestone(EnumUtil::getEnumConstructorFromString<MilestoneType>(name));
    }
    _hasDefeatedVedoz = save["hasDefeatedVedoz"].boolean();
    _finalScore = RowReader::integer(save["finalScore"]);
    if (!_school) {
        _school = newSchool();
    }
    // The school receives just its own three entries, under the same keys that generateSaveData
    // copies back out of the school's part.
    engine::Json schoolPart = engine::Json::object();
    schoolPart.set("currentChefSlotCount", save["currentChefSlotCount"]);
    schoolPart.set("recruitedChefs", save["recruitedChefs"]);
    schoolPart.set("gainedAwards", save["gainedAwards"]);
    if (const auto game = tables()) {
        _school->loadSaveData(schoolPart, *game);
    } else {
        gantrel::Debug::logError("A save cannot be read before the game-data tables");
    }
    _canInitializeResources = false;
    // Kept for setupInventory, which needs the tables to turn ids into ingredients. A value that
    // is not an array counts as no saved list, and the starting ingredients are used instead.
    _initialInventorySaveData = save["ingredients"].isArray() ? std::optional(save["ingredients"]) : std::nullopt;
}

void Player::loadCriticalData(const engine::Json& record) {
    if (record.isMissing()) {
        return;
    }
    // The record waits if there is no school, if the player has not started, or if saved chefs are
    // still unloaded, because recipe slots can only be set on chefs already in the school. The gem
    // amount needs none of that and is set at once. A later record replaces a waiting one.
    if (!_school || !isStarted() || _school->hasSavedChefsToLoad()) {
        _pendingCriticalData = record;
        _gemResource->setAmount(RowReader::integer(record["currentGemAmount"]));
        return;
    }
    applyCriticalData(record);
}

// Needs a school. The list of bought chefs is replaced by the record's, not merged with it.
void Player::applyCriticalData(const engine::Json& record) {
    _gemResource->setAmount(RowReader::integer(record["currentGemAmount"]));
    // A record with no number here leaves the school's slot count as it is.
    if (record["currentChefSlotCount"].asNumber()) {
        _school->setChefSlotCount(RowReader::integer(record["currentChefSlotCount"]));
    }
    _unlockedChefs = RowReader::textArray(record["chefsBought"]);
    std::map<std::string, std::string> equipped;
    for (const auto& [chefID, skinID] : record["equippedSkins"].members()) {
        // An entry whose skin is not text is left out, so that chef has no equipped skin in the
        // map passed on.
        if (auto skin = RowReader::text(skinID)) {
            equipped[chefID] = *skin;
        }
    }
    if (auto skinManager = skins()) {
        skinManager->loadSkinManagerSaveData(std::move(equipped), RowReader::textArray(record["skinsBought"]));
    }
    _adsDisabled = record["adsDisabled"].boolean();
    for (const auto& [chefID, count] : record["recipeSlotCount"].members()) {
        // A chef the school does not have is skipped, and that chef's count is not kept for later.
        if (auto member = _school->fetchMember(ChefID(chefID))) {
            member->setSlotCountTo(RowReader::integer(count));
        }
    }
}

// Writes one entry per inventory slot with the two keys setupInventory reads back, ingredientID
// and quantity.
engine::Json Player::generateIngredientsArray() {
    engine::Json ingredients = engine::Json::array();
    for (const auto& slot : _inventory->getIngredientArray()) {
        engine::Json entry = engine::Json::object();
        entry.set("ingredientID", slot->getSlotContent()->get_ingredientID().get_ingredientIDString());
        entry.set("quantity", slot->getQuantity());
        ingredients.push(std::move(entry));
    }
    return ingredients;
}

// Refreshes the map copy first, so a living scene contributes its current state and a vanished one
// its last known state. Keys shared with loadSaveData and applyCriticalData must keep the same
// spelling on both sides, or the value is lost on the next load.
engine::Json Player::generateSaveData() {
    refreshWorldMapParts();
    const engine::Json schoolPart = _school ? _school->generateSaveData() : engine::Json::object();
    engine::Json milestones = engine::Json::array();
    for (MilestoneType milestone : _clearedMilestones) {
        milestones.push(EnumUtil::toString(milestone));
    }
    // Stays JSON null when the map has reported no position, so the key is present either way.
    engine::Json location(nullptr);
    if (_worldMapParts.playerLocation) {
        location = engine::Json::object();
        location.set("col", _worldMapParts.playerLocation->col);
        location.set("row", _worldMapParts.playerLocation->row);
    }
    const auto skinManager = skins();
    engine::Json equipped = engine::Json::object();
    engine::Json skinsBought = engine::Json::array();
    if (skinManager) {
        for (const auto& [chefID, skinID] : skinManager->getEquippedSkins()) {
            equipped.set(chefID, skinID);
        }
        skinsBought = textList(skinManager->getSkinsBought());
    }
    engine::Json save = engine::Json::object();
    save.set("playerID", _playerID);
    save.set("fameLevel", _fameManager->getFameLevelAmount());
    save.set("fameResourceAmount", _fameManager->getFameCount().getCurrentAmount());
    save.set("cashResourceAmount", _cashResource->getCurrentAmount());
    save.set("currentGemAmount", _gemResource->getCurrentAmount());
    save.set("clearedEvents", textList(_clearedEvents));
    save.set("clearedCompetitions", textList(_clearedCompetitions));
    save.set("recentlyClearedCompetitions", textList(_recentlyClearedCompetitions));
    // Without a school the part is an empty object, so the slot count falls back to 0 and the
    // chefs and awards to empty arrays. The save thus has these keys in every case.
    save.set("currentChefSlotCount",
             schoolPart["currentChefSlotCount"].isAbsent() ? engine::Json(0) : schoolPart["currentChefSlotCount"]);
    save.set("recruitedChefs",
             schoolPart["recruitedChefs"].isAbsent() ? engine::Json::array() : schoolPart["recruitedChefs"]);
    save.set("gainedAwards",
             schoolPart["gainedAwards"].isAbsent() ? engine::Json::array() : schoolPart["gainedAwards"]);
    save.set("visitedLocations", textList(_visitedLocations));
    save.set("tipsLogArray", textList(_tipsLogArray));
    save.set("ingredients", generateIngredientsArray());
    save.set("hasDefeatedVedoz", _hasDefeatedVedoz);
    save.set("unlockedLocations", textList(_worldMapParts.unlockedLocations));
    save.set("pendingUnlockedLocations", textList(_worldMapParts.pendingUnlockedLocations));
    save.set("playerLocation", location);
    save.set("campersLastDateGenerated", _worldMapParts.campersLastDateGenerated);
    save.set("campersUnconsumed", _worldMapParts.campersUnconsumed);
    save.set("notifiedSpecialCompetition", textList(_worldMapParts.notifiedSpecialCompetition));
    save.set("lastDateAnnouncementShown", _worldMapParts.lastDateAnnouncementShown);
    save.set("clearedMilestones", milestones);
    save.set("finalScore", _finalScore);
    save.set("chefsBought", textList(_unlockedChefs));
    save.set("skinsBought", skinsBought);
    save.set("equippedSkins", equipped);
    save.set("adsDisabled", _adsDisabled);
    return save;
}

// The pointer is borrowed: the player keeps ownership, and callers must handle null for kinds that
// have no single amount here.
Resource* Player::getResourceOfType(ResourceType type) {
    switch (type) {
    case ResourceType::CASH:
        return _cashResource.get();
    case ResourceType::FAME:
        return &_fameManager->getFameCount();
    case ResourceType::GEM:
        return _gemResource.get();
    case ResourceType::INGREDIENT:
    case ResourceType::ZAZEVUVEDIV:
        return nullptr;
    }
    // Reached only by a value outside the listed kinds; with no default case, a compiler can warn
    // when a new kind is not handled.
    return nullptr;
}

bool Player::isAClearedCompetition(const std::string& id) const {
    return contains(_clearedCompetitions, id);
}
bool Player::isARecentlyClearedCompetition(const std::string& id) const {
    return contains(_recentlyClearedCompetitions, id);
}
bool Player::isAClearedEvent(const std::string& id) const {
    return contains(_clearedEvents, id);
}
bool Player::hasUnlockedChef(const std::string& chefID) const {
    return contains(_unlockedChefs, chefID);
}
bool Player::hasAlreadyVisitedLocation(const std::string& id) const {
    return contains(_visitedLocations, id);
}
bool Player::isTipAlreadyUsed(const std::string& tipID) const {
    return contains(_tipsLogArray, tipID);
}

// Each win enters the recent list, repeats included. Only BOSS and MISSION competitions also enter
// the lasting list, and each id just once: winning the same boss twice gives two recent entries
// and one lasting entry.
void Player::addAClearedCompetition(const CompetitionRound& round) {
    const std::string& id = round.getCompetitionID();
    addAsRecentlyClearedCompetition(id);
    const auto type = round.get_competitionType();
    if (!isAClearedCompetition(id) && (type == CompetitionType::BOSS || type == CompetitionType::MISSION)) {
        _clearedCompetitions.push_back(id);
    }
}

// Drops the oldest entry once the limit is reached. With a limit of 3, adding d to a, b, c leaves
// b, c, d. At most one entry leaves per call, so a longer list from a save is not cut down to the
// limit.
void Player::addAsRecentlyClearedCompetition(const std::string& id) {
    if (!_recentlyClearedCompetitions.empty() &&
        static_cast<int>(_recentlyClearedCompetitions.size()) >= _normalBattleTrackingCount) {
        _recentlyClearedCompetitions.erase(_recentlyClearedCompetitions.begin());
    }
    _recentlyClearedCompetitions.push_back(id);
}

// With a limit of 3 the list grows to 4; from then on each new event pushes out the oldest. An
// event pushed out this way counts as not cleared again.
void Player::addClearedEvent(const std::string& id) {
    if (isAClearedEvent(id)) {
        return;
    }
    // More than the limit, not as many: the list settles one above it, which saves have always held.
    if (static_cast<int>(_clearedEvents.size()) > _usedEventsArrayMaxCount) {
        _clearedEvents.erase(_clearedEvents.begin());
    }
    _clearedEvents.push_back(id);
}

void Player::addVisitedLocation(const std::string& id) {
    if (!hasAlreadyVisitedLocation(id)) {
        _visitedLocations.push_back(id);
    }
}

// A repeated tip keeps its place, so tips leave in the order they were first heard. Once dropped,
// a tip counts as unused and can be logged again.
void Player::addToTipsLog(const std::string& tipID, const std::string& tipLocation) {
    if (tipLocation == kGlobalTipLocation || isTipAlreadyUsed(tipID)) {
        return;
    }
    if (!_tipsLogArray.empty() && static_cast<int>(_tipsLogArray.size()) >= _usedTipArrayMaxCount) {
        _tipsLogArray.erase(_tipsLogArray.begin());
    }
    _tipsLogArray.push_back(tipID);
}

// Accepts an empty value so that the result of a name lookup can be passed straight in, and keeps
// the list free of duplicates.
void Player::clearMilestone(std::optional<MilestoneType> milestone) {
    if (milestone &&
        std::find(_clearedMilestones.begin(), _clearedMilestones.end(), *milestone) == _clearedMilestones.end()) {
        _clearedMilestones.push_back(*milestone);
    }
}

// Keeps the best score: 80 after 120 leaves 120. The field starts at 0, so a negative score is not
// recorded.
void Player::logFinalScore(int score) {
    _finalScore = std::max(_finalScore, score);
}

// The flag and the milestone are set before the award is looked up, so the victory counts even
// when the award cannot be given.
void Player::onVedozDefeated(int calendarYear) {
    _hasDefeatedVedoz = true;
    clearMilestone(MilestoneType::DEFEATED_VEDOZ);
    const auto game = tables();
    auto award = game ? game->getAwardByID(kVedozAwardID) : nullptr;
    if (!award || !_school) {
        gantrel::Debug::logError("The award for beating the villain cannot be given");
        return;
    }
    // The chef must be given the award first, because the next line moves the pointer away and
    // leaves `award` null.
    award->awardToChef(_school->fetchMember(ChefID(Chef::kVedoriID)), calendarYear);
    _school->getAwardsManager().gainAward(std::move(award));
}

void Player::onKeyUp(const platform::InputEvent& event) {
    // On a desktop a stray key must not change a real game: the keys work only for developers.
    if (!DebugConfig::isOn("enableDebugOverlay", entityPointer())) {
        return;
    }
    if (event.keyName == "m") {
        _cashResource->increaseAmount(kCheatCash);
        logToOverlay("Cheat: Increasing Cash by 100");
    } else if (event.keyName == "e") {
        _gemResource->increaseAmount(kCheatGems);
        logToOverlay("Cheat: Increasing Gem by 100");
    } else if (event.keyName == "i") {
        logToOverlay("Cheat: Adding test ingredients");
        addCheatIngredients();
    }
}

// Passes false to fetchIngredient, so ingredients out of play are skipped, unlike in
// setupInventory. With all 16 ids found, it adds 16 times 15, or 240 units.
void Player::addCheatIngredients() {
    const auto game = tables();
    if (!game) {
        return;
    }
    for (const char* id : kCheatIngredients) {
        if (auto ingredient = game->fetchIngredient(id, false)) {
            _inventory->addIngredient(ingredient, kCheatIngredientQuantity);
        }
    }
}

// Without an entity or an overlay at the root the line is dropped, and the cheat itself still
// takes effect.
void Player::logToOverlay(const std::string& line) {
    engine::Entity* own = entityPointer();
    if (auto overlay = own != nullptr ? engine::getRootComponent<gantrel::DebugOverlay>(*own) : nullptr) {
        overlay->log(line);
    }
}

} // namespace brazemire
