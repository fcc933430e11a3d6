#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class DialogueRecords;

/// The lines a dialogue window shows, in the order they were pushed: written texts, or one wording drawn from
/// a line of the dialogue table.
class DialogueSet {
public:
    /// Appends the text; an empty one is passed over.
    void pushString(const std::optional<std::string>& text);
    /// Appends one wording of the dialogue table's line; a line without one adds nothing.
    void pushDialogueID(const DialogueRecords& records, const std::string& key, engine::Random& random);
    /// Appends the text as it is, empty or not.
    void pushDialogue(std::string text) { _dialogueArray.push_back(std::move(text)); }

    int get_dialogueCount() const { return static_cast<int>(_dialogueArray.size()); }
    /// The line at an index, or none past either end.
    std::optional<std::string> getDialogueAtIndex(int index) const;

private:
    std::vector<std::string> _dialogueArray;
};

} // namespace brazemire
