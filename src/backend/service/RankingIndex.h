#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace brazemire::backend {

/// The order of a leaderboard, kept in memory so that a player's rank and the rows around it cost a logarithm
/// of the board's size rather than a count of everyone ahead. Built from the database when the service opens.
class RankingIndex {
public:
    /// One player's place: higher score first, then higher fame, then whoever got there first.
    struct Entry {
        std::int64_t score = 0;
        std::int64_t fame = 0;
        std::int64_t updatedMilliseconds = 0;
        std::int64_t playerId = 0;
    };

    RankingIndex();
    ~RankingIndex();
    RankingIndex(const RankingIndex&) = delete;
    RankingIndex& operator=(const RankingIndex&) = delete;

    /// Adds the player or moves them to their new place.
    void put(const Entry& entry);
    void remove(std::int64_t playerId);
    void clear();

    /// The player's rank, 1 for the first; none when the player is not on the board.
    std::optional<int> rankOf(std::int64_t playerId) const;
    /// Up to `count` entries starting at rank `firstRank` (1-based).
    std::vector<Entry> range(int firstRank, int count) const;
    std::size_t size() const;

private:
    struct Tree;
    std::unique_ptr<Tree> _tree;
};

} // namespace brazemire::backend
