#pragma once

namespace brazemire {

/// The three tabs of chef management, in their order on screen.
enum class ChefManagementSceneTab { STATS_TAB = 0, RECIPE_LIBRARY_TAB = 1, TRAINING_TAB = 2 };

} // namespace brazemire
