#pragma once

namespace brazemire::pallimo {

/// The axis of a swipe: what a swipe detector reports, and the tag of each swipe it sees.
enum class NavigationSwipeType { VERTICAL, HORIZONTAL, BOTH };

} // namespace brazemire::pallimo
