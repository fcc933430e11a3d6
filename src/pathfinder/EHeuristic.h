#pragma once

namespace brazemire::pathfinder {

/// How a search estimates the rest of the way to its destination.
enum class EHeuristic { DIAGONAL, PRODUCT, EUCLIDIAN, MANHATTAN };

} // namespace brazemire::pathfinder
