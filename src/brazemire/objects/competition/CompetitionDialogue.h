/*
 * Holds the optional texts spoken before and after a battle, with the ids of the characters for
 * the intro and the victory outro. The constructor normalises them once, so a getter returns
 * either a text with at least one character or nullopt, and callers need only test for presence.
 */
#pragma once

#include <optional>
#include <string>

namespace brazemire {

/// The lines spoken around a battle; a line that is empty in the table is no line.
class CompetitionDialogue {
public:
    // All parameters share one type, so the compiler does not notice two swapped arguments; keep
    // to this order.
    CompetitionDialogue(std::optional<std::string> introCharacterID, std::optional<std::string> introDialogue,
                        std::optional<std::string> opponentIntroDialogue,
                        std::optional<std::string> opponentPostResultVictoryDialogue,
                        std::optional<std::string> opponentPostResultDefeatDialogue,
                        std::optional<std::string> outroVictoryCharacterID,
                        std::optional<std::string> outroVictoryDialogue);

    static std::optional<std::string> returnNullIfEmpty(std::optional<std::string> text) {
        // Presence is tested before the text is read, as an empty optional must not be
        // dereferenced. A text of blanks alone counts as a line and is kept.
        return text && !text->empty() ? std::move(text) : std::nullopt;
    }

    const std::optional<std::string>& get_introCharacterID() const { return _introCharacterID; }
    const std::optional<std::string>& get_introDialogue() const { return _introDialogue; }
    const std::optional<std::string>& get_opponontIntroDialogue() const { return _opponontIntroDialogue; }
    const std::optional<std::string>& get_opponentPostResultVictoryDialogue() const {
        return _opponentPostResultVictoryDialogue;
    }
    const std::optional<std::string>& get_opponentPostResultDefeatDialogue() const {
        return _opponentPostResultDefeatDialogue;
    }
    const std::optional<std::string>& get_outroVictoryCharacterID() const { return _outroVictoryCharacterID; }
    const std::optional<std::string>& get_outroVictoryDialogue() const { return _outroVictoryDialogue; }

private:
    // No method changes these after construction, and the getters hand out references that last
    // only as long as this object.
    std::optional<std::string> _introCharacterID;
    std::optional<std::string> _introDialogue;
    std::optional<std::string> _opponontIntroDialogue;
    std::optional<std::string> _opponentPostResultVictoryDialogue;
    std::optional<std::string> _opponentPostResultDefeatDialogue;
    std::optional<std::string> _outroVictoryCharacterID;
    std::optional<std::string> _outroVictoryDialogue;
};

} // namespace brazemire
