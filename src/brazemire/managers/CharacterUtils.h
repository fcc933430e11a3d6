#pragma once

#include "brazemire/data/typedefs/TexturePackPath.h"
#include "brazemire/enums/CharacterType.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class GameTables;

/// Tells which kind of character an id is, by asking the tables, and names its poses, portrait and full name.
class CharacterUtils final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 81;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kAnnouncerID = "jimmy";
    static constexpr const char* kAnnouncerName = "Jimmy";
    static constexpr const char* kPortraitSheet = "portraits/portraits";
    static constexpr const char* kPoseFolder = "pose";

    /// Without tables given, the root's are asked when needed.
    explicit CharacterUtils(std::weak_ptr<GameTables> tables = {}) : _tables(std::move(tables)) {}

    /// Chefs first, then enemies, then judges, then the announcer; none for an id found nowhere.
    std::optional<CharacterType> getCharacterType(const std::string& id) const;
    static std::optional<std::string> getSingularString(std::optional<CharacterType> type);
    static std::optional<std::string> getPluralString(std::optional<CharacterType> type);
    std::string getPoseFileName(const std::string& id, const std::string& pose) const;
    TexturePackPath getCharacterPosePath(const std::string& id, const std::optional<std::string>& poseFileName,
                                         const std::optional<std::string>& skin) const;
    TexturePackPath getCharacterPortraitPath(const std::string& id) const;
    std::string getCharacterFullName(const std::string& id) const;

private:
    GameTables* tables() const;
    std::string kindWord(const std::string& id) const;

    std::weak_ptr<GameTables> _tables;
};

} // namespace brazemire
