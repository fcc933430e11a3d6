/*
 * Searches the map's grid in two ways over the same price function: route() runs A* for the
 * cheapest way, and reachable() floods outwards without regard to cost. A price belongs to the
 * cell being entered, so the starting cell is never paid for, though it must be open. Both keep
 * their working state in local arrays of one entry per cell, so calls share nothing but the price
 * function.
 */
#include "map/RouteFinder.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <queue>

namespace brazemire::bake::map {

namespace {

// The lowest price a step can have, which keeps the estimate of the distance left an underestimate.
constexpr int kCheapestStep = 1;

// An entry in the search queue. A cell may be queued several times, and the cost it was queued
// with shows later whether the entry is still current.
struct Open {
    long long estimate;
    long long cost;
    std::size_t index;
    // Ties are broken by the cell's index so that the same inputs always give the same route.
    bool operator>(const Open& other) const {
        // Used through std::greater, this turns the priority queue round so that the lowest
        // estimate comes out first.
        return estimate != other.estimate ? estimate > other.estimate : index > other.index;
    }
};

} // namespace

std::optional<std::vector<Cell>> RouteFinder::route(Cell from, Cell to) const {
    if (!onMap(from) || !onMap(to) || _price(from) < 0 || _price(to) < 0) {
        return std::nullopt;
    }
    const std::size_t total = static_cast<std::size_t>(kColumns) * kRows;
    std::vector<long long> best(total, std::numeric_limits<long long>::max());
    // A parent of -1 marks the start and ends the walk back from the goal.
    std::vector<std::int32_t> parent(total, -1);
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    auto estimate = [&](Cell cell) {
        // From (0, 0) to (3, 2) this gives 5, the fewest steps possible at the lowest price, so it
        // never exceeds the true cost and the first arrival at the goal is the cheapest.
        return static_cast<long long>(std::abs(cell.col - to.col) + std::abs(cell.row - to.row)) * kCheapestStep;
    };
    best[indexOf(from)] = 0;
    open.push({estimate(from), 0, indexOf(from)});
    while (!open.empty()) {
        Open top = open.top();
        open.pop();
        // A cheaper way to this cell was found after the entry was queued; the better entry does
        // the work instead.
        if (top.cost != best[top.index]) {
            continue;
        }
        Cell cell{static_cast<int>(top.index % kColumns), static_cast<int>(top.index / kColumns)};
        if (cell == to) {
            std::vector<Cell> cells;
            // The parents lead from the goal back to the start, so the cells are reversed before
            // they are returned.
            for (std::int64_t at = static_cast<std::int64_t>(top.index); at >= 0;
                 at = parent[static_cast<std::size_t>(at)]) {
                cells.push_back({static_cast<int>(at % kColumns), static_cast<int>(at / kColumns)});
            }
            return std::vector<Cell>(cells.rbegin(), cells.rend());
        }
        for (Cell step : kSteps) {
            Cell next{cell.col + step.col, cell.row + step.row};
            if (!onMap(next)) {
                continue;
            }
            int price = _price(next);
            if (price < 0) {
                continue;
            }
            // A price of 0 counts as 1, because a cheaper step would break the estimate.
            long long cost = top.cost + std::max(price, kCheapestStep);
            std::size_t index = indexOf(next);
            if (cost < best[index]) {
                best[index] = cost;
                parent[index] = static_cast<std::int32_t>(top.index);
                open.push({cost + estimate(next), cost, index});
            }
        }
    }
    return std::nullopt;
}

std::vector<std::uint8_t> RouteFinder::reachable(Cell from) const {
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(kColumns) * kRows, 0);
    if (!onMap(from) || _price(from) < 0) {
        return seen;
    }
    std::vector<Cell> stack{from};
    seen[indexOf(from)] = 1;
    while (!stack.empty()) {
        Cell cell = stack.back();
        stack.pop_back();
        for (Cell step : kSteps) {
            Cell next{cell.col + step.col, cell.row + step.row};
            if (onMap(next) && seen[indexOf(next)] == 0 && _price(next) >= 0) {
                // Cells are marked when pushed, not when popped, so none enters the stack twice.
                seen[indexOf(next)] = 1;
                stack.push_back(next);
            }
        }
    }
    return seen;
}

} // namespace brazemire::bake::map
