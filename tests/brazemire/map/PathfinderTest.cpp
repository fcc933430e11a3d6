/*
 * Draws small maps as text and checks the walks that Pathfinder finds on them: their length, their
 * ends and the cells they pass. DrawnMap implements the interface the finder reads, and search()
 * builds a new finder for each call. The tests on when the map is read keep their own finder and
 * change the map after building it. Lengths count cells with both ends included, so a walk of n
 * steps has n + 1 entries.
 */
#include "brazemire/map/pathfinding/Pathfinder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using pathfinder::Coordinate;
using pathfinder::EHeuristic;

/// A map drawn as text: '#' cannot be walked, a digit is a cell of that cost, anything else costs 1.
class DrawnMap final : public pathfinder::IMap {
public:
    // Needs at least one row, since cols() reads the first, and rows of equal length, since at()
    // does not check its indices.
    explicit DrawnMap(std::vector<std::string> rows) : _rows(std::move(rows)) {}
    int cols() const override { return static_cast<int>(_rows[0].size()); }
    int rows() const override { return static_cast<int>(_rows.size()); }
    bool isWalkable(int col, int row) const override { return at(col, row) != '#'; }
    int getMovementCost(int col, int row) const override {
        const char cell = at(col, row);
        // '5' gives 5 and '0' gives 0, while '.' gives 1.
        return cell >= '0' && cell <= '9' ? cell - '0' : 1;
    }
    void set(int col, int row, char cell) {
        _rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = cell;
    }

private:
    char at(int col, int row) const { return _rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
    std::vector<std::string> _rows;
};

std::optional<std::vector<Coordinate>> search(const DrawnMap& map, Coordinate from, Coordinate to,
                                              bool diagonals = false, bool costMode = false) {
    Pathfinder finder(map);
    return finder.createPathfinderPath(from, to, EHeuristic::MANHATTAN, diagonals, false, costMode);
}

// Tests each step after the first cell, so the start's own walkability is not looked at and a path
// of one cell passes. From (2,2) to (3,3) dx + dy is 2, which is accepted only with diagonals; a
// repeated cell gives 0 and fails.
bool isConnectedWalk(const std::vector<Coordinate>& path, const DrawnMap& map, bool diagonals) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int dx = std::abs(path[i].x - path[i - 1].x);
        const int dy = std::abs(path[i].y - path[i - 1].y);
        if (dx > 1 || dy > 1 || dx + dy == 0 || (!diagonals && dx + dy != 1) || !map.isWalkable(path[i].x, path[i].y)) {
            return false;
        }
    }
    return true;
}

TEST(Pathfinder, FindsShortestFourWayWalksOrNone) {
    const std::vector<std::string> open(6, "........");
    const std::vector<std::string> walled{"........", "..###...", "..#.#...", "..###...", "........", "........"};
    const std::vector<std::string> corridor{".#......", ".#.####.", ".#.#..#.", ".#.#.##.", "...#....", "####...."};
    // Absent entries mean that no path is expected, which includes starting on the goal itself. In
    // the corridor the walk goes down column 0 (5 cells), across row 4 (2 more) and up column 2 (4
    // more), which makes 11.
    const struct {
        const char* what;
        std::vector<std::string> rows;
        Coordinate from;
        Coordinate to;
        std::optional<std::size_t> entries;
    } cases[] = {
        {"same cell", open, {2, 2}, {2, 2}, std::nullopt},
        {"next door", open, {2, 2}, {3, 2}, 2},
        {"diagonal neighbour goes round a side", open, {2, 2}, {3, 3}, 3},
        {"open window is |dx| + |dy| + 1 long", open, {0, 5}, {7, 0}, 13},
        {"walled in", walled, {0, 0}, {3, 2}, std::nullopt},
        {"onto a wall", walled, {0, 0}, {2, 1}, std::nullopt},
        {"from a wall", walled, {2, 1}, {0, 0}, std::nullopt},
        {"outside the window", open, {0, 0}, {8, 0}, std::nullopt},
        {"round the corridor", corridor, {0, 0}, {2, 0}, 11},
    };
    for (const auto& [what, rows, from, to, entries] : cases) {
        const DrawnMap map(rows);
        const auto path = search(map, from, to);
        // A mismatch ends the test here, so past the check on path below both optionals hold a
        // value.
        ASSERT_EQ(path.has_value(), entries.has_value()) << what;
        if (!path) {
            continue;
        }
        EXPECT_EQ(path->size(), *entries) << what;
        EXPECT_EQ(path->front(), from) << what;
        EXPECT_EQ(path->back(), to) << what;
        EXPECT_TRUE(isConnectedWalk(*path, map, false)) << what;
    }
}

TEST(Pathfinder, DiagonalsCutCornersWhenAllowed) {
    const DrawnMap map(std::vector<std::string>(5, "....."));
    const auto path = search(map, {0, 0}, {4, 4}, true);
    ASSERT_TRUE(path);
    // Four diagonal steps make 5 entries, where a four-way walk would need 9.
    EXPECT_EQ(path->size(), 5u);
    EXPECT_TRUE(isConnectedWalk(*path, map, true));
}

TEST(Pathfinder, CostModeMultipliesTheCostSoFarByTheCellEntered) {
    // With every cost 1, g' = g x 1 + 10: the plain search's costs plus the start's own cost of 1.
    const DrawnMap even(std::vector<std::string>(1, "1111"));
    const auto plain = search(even, {0, 0}, {3, 0}, false, true);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), 4u);

    // Entering a cell of cost 0 forgets the cost so far, so the longer way through it wins in cost mode.
    const DrawnMap zero({"15551", "11011"});
    // The start counts 1. Straight along the top the cost grows 15, 85, 435, 445. Through the
    // bottom row it goes 11, 21, then 21 x 0 + 10 = 10 at the zero, then 20, 30, 40, so the walk
    // of 7 cells wins.
    const auto through = search(zero, {0, 0}, {4, 0}, false, true);
    ASSERT_TRUE(through);
    EXPECT_EQ(through->size(), 7u);
    EXPECT_NE(std::find(through->begin(), through->end(), Coordinate{2, 1}), through->end());
    const auto notCostMode = search(zero, {0, 0}, {4, 0});
    ASSERT_TRUE(notCostMode);
    EXPECT_EQ(notCostMode->size(), 5u) << "without cost mode only steps count";
}

TEST(Pathfinder, TheGridIsASnapshotButTheEndsAreAskedAfresh) {
    DrawnMap map(std::vector<std::string>(3, "....."));
    Pathfinder finder(map);
    // The three calls close column 2 from top to bottom, so a finder that read the map again would
    // find no way across.
    map.set(2, 0, '#');
    map.set(2, 1, '#');
    map.set(2, 2, '#');
    const auto path = finder.createPathfinderPath({0, 1}, {4, 1}, EHeuristic::MANHATTAN, false);
    ASSERT_TRUE(path) << "the wall came after the grid was built";
    EXPECT_EQ(path->size(), 5u);

    DrawnMap walledEnd(std::vector<std::string>(3, "....."));
    Pathfinder asked(walledEnd);
    walledEnd.set(4, 1, '#');
    EXPECT_FALSE(asked.createPathfinderPath({0, 1}, {4, 1}, EHeuristic::MANHATTAN, false))
        << "the destination is asked of the map itself";
}

TEST(Pathfinder, HeuristicsAgreeOnOpenGround) {
    const DrawnMap map(std::vector<std::string>(7, "......."));
    for (const auto heuristic :
         {EHeuristic::DIAGONAL, EHeuristic::PRODUCT, EHeuristic::EUCLIDIAN, EHeuristic::MANHATTAN}) {
        Pathfinder finder(map);
        const auto path = finder.createPathfinderPath({1, 5}, {6, 0}, heuristic, false);
        ASSERT_TRUE(path);
        // Five columns and five rows away gives 5 + 5 + 1 = 11. Many staircases have that length,
        // so only the length is compared and not the cells.
        EXPECT_EQ(path->size(), 11u) << static_cast<int>(heuristic);
    }
}

} // namespace
} // namespace brazemire
