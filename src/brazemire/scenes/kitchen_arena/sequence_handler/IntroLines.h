#pragma once

#include "brazemire/enums/CharacterType.h"
#include "brazemire/enums/CompetitionType.h"

#include <optional>
#include <string>

namespace brazemire {

/// The choices of the opening that depend on who speaks and what kind of fight it is.
struct IntroLines {
    /// The face beside a competition's own opening line: a judge's, an enemy's or the host's own, and a
    /// chef's face for anyone else.
    static std::string speakerPortraitItem(std::optional<CharacterType> type, const std::string& id) {
        std::string kind = "chef_";
        if (type == CharacterType::JUDGES) {
            kind = "judge_";
        } else if (type == CharacterType::ENEMY) {
            kind = "enemy_";
        } else if (type == CharacterType::ANNOUNCER) {
            kind = "announcer_";
        }
        return kind + id + "_portrait";
    }

    /// Boss and recruit fights open with the versus splash; no other kind does.
    static bool showsVersusSplash(std::optional<CompetitionType> type) {
        return type == CompetitionType::BOSS || type == CompetitionType::RECRUIT;
    }
};

} // namespace brazemire
