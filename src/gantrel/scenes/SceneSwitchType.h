#pragma once

namespace brazemire::gantrel {

/// How a new scene enters the stack: in place of the whole stack, or on top of it.
enum class SceneSwitchType { UNWIND, PUSH };

} // namespace brazemire::gantrel
