/*
 * Works out what kind of character an id names and builds asset and display names from that.
 * Lookups start at `tables()`, which finds the game tables for the current call, and the kind
 * found there supplies the first word of pose and portrait names. Without tables, the announcer is
 * the one id still recognised.
 */
#include "brazemire/managers/CharacterUtils.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/objects/chef/Chef.h"
#include "engine/Entity.h"

namespace brazemire {

// Tables handed to the constructor win while they are alive; once they have expired, or if none
// were given, the root entity is asked on each call. The returned pointer owns nothing.
GameTables* CharacterUtils::tables() const {
    if (auto given = _tables.lock()) {
        return given.get();
    }
    engine::Entity* own = entityPointer();
    return own != nullptr ? engine::getRootComponent<GameTables>(*own).get() : nullptr;
}

std::optional<CharacterType> CharacterUtils::getCharacterType(const std::string& id) const {
    if (GameTables* game = tables()) {
        if (game->doesChefExist(ChefID(id))) {
            return CharacterType::CHEF;
        }
        if (game->doesEnemyExist(ChefID(id))) {
            return CharacterType::ENEMY;
        }
        if (game->doesJudgeExist(JudgeID(id))) {
            return CharacterType::JUDGES;
        }
    }
    // Compared after the tables, so a chef, enemy or judge with this same id would take
    // precedence.
    if (id == kAnnouncerID) {
        return CharacterType::ANNOUNCER;
    }
    return std::nullopt;
}

std::optional<std::string> CharacterUtils::getSingularString(std::optional<CharacterType> type) {
    if (!type) {
        return std::nullopt;
    }
    switch (*type) {
    case CharacterType::CHEF:
        return "chef";
    case CharacterType::ENEMY:
        return "enemy";
    case CharacterType::JUDGES:
        return "judge";
    case CharacterType::ANNOUNCER:
        return "announcer";
    }
    return std::nullopt;
}

std::optional<std::string> CharacterUtils::getPluralString(std::optional<CharacterType> type) {
    if (!type) {
        return std::nullopt;
    }
    switch (*type) {
    case CharacterType::CHEF:
        return "chefs";
    case CharacterType::ENEMY:
        return "enemies";
    case CharacterType::JUDGES:
        return "judges";
    case CharacterType::ANNOUNCER:
        return std::nullopt;
    }
    return std::nullopt;
}

// An id of no known kind gives an empty word, so names built from it begin with an underscore, as
// in "_abc_portrait".
std::string CharacterUtils::kindWord(const std::string& id) const {
    return getSingularString(getCharacterType(id)).value_or("");
}

std::string CharacterUtils::getPoseFileName(const std::string& id, const std::string& pose) const {
    return kindWord(id) + "_" + id + "_" + pose;
}

TexturePackPath CharacterUtils::getCharacterPosePath(const std::string& id,
                                                     const std::optional<std::string>& poseFileName,
                                                     const std::optional<std::string>& skin) const {
    // A given file name is used as it is; otherwise the neutral pose stands in. For an enemy "abc"
    // with skin "gold" and no file name, the item becomes "enemy_abc_neutral_gold".
    std::string item = poseFileName.value_or(kindWord(id) + "_" + id + "_neutral");
    if (skin && !skin->empty()) {
        item += "_" + *skin;
    }
    return {kPoseFolder, item};
}

TexturePackPath CharacterUtils::getCharacterPortraitPath(const std::string& id) const {
    return {kPortraitSheet, kindWord(id) + "_" + id + "_portrait"};
}

// A table entry whose data cannot be fetched falls through to the next kind, and an id that yields
// no name at all ends with the announcer's.
std::string CharacterUtils::getCharacterFullName(const std::string& id) const {
    if (GameTables* game = tables()) {
        if (game->doesChefExist(ChefID(id))) {
            if (auto chef = game->fetchChefData(ChefID(id))) {
                return chef->get_fullName();
            }
        }
        if (game->doesEnemyExist(ChefID(id))) {
            if (auto enemy = game->fetchEnemyData(ChefID(id))) {
                return enemy->get_fullName();
            }
        }
        if (auto judge = game->getJudgeFullName(JudgeID(id))) {
            return *judge;
        }
    }
    return kAnnouncerName;
}

} // namespace brazemire
