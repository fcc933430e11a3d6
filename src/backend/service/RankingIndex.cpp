#include "backend/service/RankingIndex.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <tuple>
#include <unordered_map>

namespace brazemire::backend {

namespace {
// Ascending order of this key is the board's order.
using Key = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;

Key keyOf(const RankingIndex::Entry& e) {
    return {-e.score, -e.fame, e.updatedMilliseconds, e.playerId};
}

RankingIndex::Entry entryOf(const Key& k) {
    return {-std::get<0>(k), -std::get<1>(k), std::get<2>(k), std::get<3>(k)};
}
} // namespace

struct RankingIndex::Tree {
    __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                     __gnu_pbds::tree_order_statistics_node_update>
        ordered;
    std::unordered_map<std::int64_t, Key> byPlayer;
};

RankingIndex::RankingIndex() : _tree(std::make_unique<Tree>()) {}
RankingIndex::~RankingIndex() = default;

void RankingIndex::put(const Entry& entry) {
    remove(entry.playerId);
    Key key = keyOf(entry);
    _tree->ordered.insert(key);
    _tree->byPlayer[entry.playerId] = key;
}

void RankingIndex::remove(std::int64_t playerId) {
    auto found = _tree->byPlayer.find(playerId);
    if (found != _tree->byPlayer.end()) {
        _tree->ordered.erase(found->second);
        _tree->byPlayer.erase(found);
    }
}

void RankingIndex::clear() {
    _tree->ordered.clear();
    _tree->byPlayer.clear();
}

std::optional<int> RankingIndex::rankOf(std::int64_t playerId) const {
    auto found = _tree->byPlayer.find(playerId);
    if (found == _tree->byPlayer.end()) {
        return std::nullopt;
    }
    return static_cast<int>(_tree->ordered.order_of_key(found->second)) + 1;
}

std::vector<RankingIndex::Entry> RankingIndex::range(int firstRank, int count) const {
    std::vector<Entry> entries;
    if (firstRank < 1 || count <= 0) {
        return entries;
    }
    auto it = _tree->ordered.find_by_order(static_cast<std::size_t>(firstRank - 1));
    for (; it != _tree->ordered.end() && static_cast<int>(entries.size()) < count; ++it) {
        entries.push_back(entryOf(*it));
    }
    return entries;
}

std::size_t RankingIndex::size() const {
    return _tree->ordered.size();
}

} // namespace brazemire::backend
