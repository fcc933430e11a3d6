/*
 * Fills the dialogue record, passing each text through returnNullIfEmpty so that an empty table
 * cell and a missing one look the same to readers.
 */
#include "brazemire/objects/competition/CompetitionDialogue.h"

namespace brazemire {

// The texts are taken by value and moved on, so a caller that passes temporaries pays for no
// string copy. The initialisers follow the declaration order of the fields, and a new line of
// dialogue needs the same returnNullIfEmpty call to keep the rule.
CompetitionDialogue::CompetitionDialogue(std::optional<std::string> introCharacterID,
                                         std::optional<std::string> introDialogue,
                                         std::optional<std::string> opponentIntroDialogue,
                                         std::optional<std::string> opponentPostResultVictoryDialogue,
                                         std::optional<std::string> opponentPostResultDefeatDialogue,
                                         std::optional<std::string> outroVictoryCharacterID,
                                         std::optional<std::string> outroVictoryDialogue)
    : _introCharacterID(returnNullIfEmpty(std::move(introCharacterID))),
      _introDialogue(returnNullIfEmpty(std::move(introDialogue))),
      _opponontIntroDialogue(returnNullIfEmpty(std::move(opponentIntroDialogue))),
      _opponentPostResultVictoryDialogue(returnNullIfEmpty(std::move(opponentPostResultVictoryDialogue))),
      _opponentPostResultDefeatDialogue(returnNullIfEmpty(std::move(opponentPostResultDefeatDialogue))),
      _outroVictoryCharacterID(returnNullIfEmpty(std::move(outroVictoryCharacterID))),
      _outroVictoryDialogue(returnNullIfEmpty(std::move(outroVictoryDialogue))) {}

} // namespace brazemire
