#pragma once

#include "brazemire/scenes/zazevuvediv_scene/VillainPopUpScene.h"

#include <cstdint>
#include <string>

namespace brazemire {

/// Where the villain was last seen, told when a search starts and again after each further won hide-out
/// battle. Continue, or back, closes it.
class VedozLastSeenScene final : public VillainPopUpScene {
public:
    static constexpr std::uint32_t kDescriptionColor = 0xFF0000;

    explicit VedozLastSeenScene(std::string description);

    /// The description as the notice shows it.
    static std::string lastSeenText(const std::string& description) { return description + "!"; }

protected:
    void onStart() override;

private:
    std::string _description;
};

} // namespace brazemire
