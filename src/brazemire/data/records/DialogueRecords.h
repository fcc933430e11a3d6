#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
class Random;
} // namespace brazemire::engine

namespace brazemire {

class TableFiles;

/// The announcer's stock lines, each with the wordings one is drawn from.
class DialogueRecords {
public:
    static constexpr const char* kTableName = "dialogue";

    DialogueRecords(const TableFiles& files, const engine::Json& offered);

    /// One wording of the line, or none for a line the table lacks or has no wording for.
    std::optional<std::string> fetchRandomDialogue(const std::string& key, engine::Random& random) const;

private:
    std::map<std::string, std::vector<std::string>> _dialogueMap;
};

} // namespace brazemire
