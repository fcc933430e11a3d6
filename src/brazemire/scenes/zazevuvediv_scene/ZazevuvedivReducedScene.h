#pragma once

#include "brazemire/scenes/zazevuvediv_scene/VillainPopUpScene.h"

namespace brazemire {

/// Tells the player that a battle set the villain back. It shows no numbers: the meter itself shows the
/// tick it lost, with its toast and its news.
class ZazevuvedivReducedScene final : public VillainPopUpScene {
protected:
    void onStart() override;
};

} // namespace brazemire
