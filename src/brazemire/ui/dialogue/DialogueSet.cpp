/*
 * Keeps lines in push order and hands them out by index; a wording from the dialogue table passes
 * the same empty check as a written text.
 */
#include "brazemire/ui/dialogue/DialogueSet.h"

#include "brazemire/data/records/DialogueRecords.h"

namespace brazemire {

void DialogueSet::pushString(const std::optional<std::string>& text) {
    if (text && !text->empty()) {
        _dialogueArray.push_back(*text);
    }
}

void DialogueSet::pushDialogueID(const DialogueRecords& records, const std::string& key, engine::Random& random) {
    pushString(records.fetchRandomDialogue(key, random));
}

std::optional<std::string> DialogueSet::getDialogueAtIndex(int index) const {
    // A set of two lines answers 0 and 1; -1 and 2 give none.
    if (index < 0 || index >= get_dialogueCount()) {
        return std::nullopt;
    }
    return _dialogueArray[static_cast<std::size_t>(index)];
}

} // namespace brazemire
