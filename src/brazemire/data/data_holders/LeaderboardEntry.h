/*
 * Carries one ranking row from its construction to the screen. The constructor sets the identity
 * and the numbers, while the portrait fields start empty and are filled later through the setters.
 */
#pragma once

#include "brazemire/data/typedefs/TexturePackPath.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace brazemire::engine {
// A declaration is enough here because the entry only holds a shared pointer to the texture.
class Texture;
}

namespace brazemire {

/// One row of an online leaderboard, with the picture the rankings screen puts beside it.
struct LeaderboardEntry {
    LeaderboardEntry(std::string userID, std::string userName, int finalScore = 0, int fameCount = 0,
                     int rankOnBoard = 0, std::optional<std::string> socialID = std::nullopt)
        : id(std::move(userID)), name(std::move(userName)), score(finalScore), fame(fameCount), rank(rankOnBoard),
          facebookID(std::move(socialID)) {}

    // Path and texture are independent: setting one leaves the other as it was.
    void setPortraitTexture(std::shared_ptr<engine::Texture> texture) { portraitTexture = std::move(texture); }
    void setPortraitPath(std::optional<TexturePackPath> path) { portraitPath = std::move(path); }

    std::string id;
    std::string name;
    int score;
    int fame;
    int rank;
    std::optional<std::string> facebookID;
    std::optional<TexturePackPath> portraitPath;
    std::shared_ptr<engine::Texture> portraitTexture;
};

} // namespace brazemire
