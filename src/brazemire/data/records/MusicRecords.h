#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class TableFiles;

/// The music track titles the world map plays in each country.
class MusicRecords {
public:
    static constexpr const char* kTableName = "music";
    using Pool = std::optional<std::vector<std::string>>;

    MusicRecords(const TableFiles& files, const engine::Json& offered);

    /// The stored pool itself, or null for a key without a row or with a null pool; copy it before changing it.
    const Pool* getMusicPoolForCountry(const std::string& countryID) const;

private:
    void populateMusicArray(const TableFiles& files, const engine::Json& offered);

    std::map<std::string, Pool> _musicMap;
};

} // namespace brazemire
