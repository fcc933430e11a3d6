#pragma once

#include "gantrel/scenes/SceneComponent.h"

#include <string>

namespace brazemire::gantrel {

/// A screen that stands in front of everything while a switch loads the next scene's packs. When a load
/// fails it stays, and tells the player which file could not be read.
class LoadingScreen : public SceneComponent {
public:
    virtual void showLoadFailure(const std::string& message) = 0;
};

} // namespace brazemire::gantrel
