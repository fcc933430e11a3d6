#pragma once

#include "engine/Disposable.h"

namespace brazemire::engine {

/// A running script: disposing it stops the script before its end. It is disposed by its runner, too, when
/// the script finishes or the runner stops.
class ScriptHandle final : public Disposable {};

} // namespace brazemire::engine
