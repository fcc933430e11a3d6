#pragma once

namespace brazemire {

/// Whether a message dialog offers one button or a choice of two.
enum class NotificationSceneType { SINGLE_BUTTON, DOUBLE_BUTTONS };

} // namespace brazemire
