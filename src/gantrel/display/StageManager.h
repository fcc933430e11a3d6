#pragma once

#include "engine/Component.h"

#include <string_view>

namespace brazemire::gantrel {

/// How finely the stage is drawn. The game asks for the lower quality while the screen is not its own (in
/// the background, under a text-input dialog, during a resize) and restores the higher one after.
enum class StageQuality { HIGH, MEDIUM };

/// The name of a quality as the debug log shows it ("HIGH", "MEDIUM").
std::string_view stageQualityName(StageQuality quality);

/// Keeps the stage's quality across leaving and coming back to the foreground, and across resizes.
class StageManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 73;
    engine::ComponentKind kind() const override { return kKind; }

    /// Lowers the quality while something else has the screen.
    void deactivate();
    /// Restores the quality to keep.
    void activate();

    StageQuality quality() const { return _quality; }

protected:
    void onStart() override;

private:
    void onResized();
    void setQuality(StageQuality quality) { _quality = quality; }
    void logToOverlay(std::string_view prefix);

    StageQuality _currentStageQuality = StageQuality::HIGH;
    StageQuality _quality = StageQuality::HIGH;
};

} // namespace brazemire::gantrel
