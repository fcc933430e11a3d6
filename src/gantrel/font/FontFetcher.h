#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class Font;
}

namespace brazemire::gantrel {

/// Hands every text of the game its vector font from the loaded packs. It lives on the root beside the asset
/// store; a later one added there takes the earlier one's place.
class FontFetcher final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 10;
    engine::ComponentKind kind() const override { return kKind; }

    /// The font at `path` ("fonts/roboto"), or null when no loaded pack holds it. `required` tells the asset
    /// store whether a miss is worth reporting.
    std::shared_ptr<engine::Font> getVectorFont(const std::string& path, bool required = true) const;
};

} // namespace brazemire::gantrel
