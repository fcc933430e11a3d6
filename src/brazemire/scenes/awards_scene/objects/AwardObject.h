#pragma once

#include "engine/ImageSprite.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire {

class Award;
class AwardDetails;

/// One won trophy standing on the trophy room's strip, with its card beneath it. It stands at full size near
/// the middle of the screen and shrinks and fades as it is dragged away from it, so the player's eye rests on
/// one trophy at a time.
class AwardObject final : public engine::ImageSprite {
public:
    static constexpr const char* kAwardsSheet = "objects/awards/awards";
    static constexpr double kCardGap = 30;
    /// Within this distance of the middle a trophy is at full size; beyond it the size falls towards kFarScale.
    static constexpr double kFullSizeDistance = 200;
    static constexpr double kFarScale = 0.5;
    static constexpr double kFalloff = 50;

    AwardObject(std::shared_ptr<Award> award, engine::AssetLoader& assets);

    /// The size and opacity of a trophy whose middle is `distance` layout units from the screen's middle.
    static double scaleForDistance(double distance);
    /// The item of the awards sheet that pictures the award; every place's own hero shares one picture.
    static std::string pictureItemFor(const Award& award);
    /// "Vedori - Year 2", or the year alone for a winner the tables no longer know.
    static std::string ownershipLine(const Award& award);

    const std::shared_ptr<Award>& award() const { return _award; }
    const std::shared_ptr<AwardDetails>& details() const { return _details; }

protected:
    void onStart() override;
    void onUpdate(double elapsedSeconds) override;

private:
    void attachDetails();
    void followDistanceFromMiddle();

    std::shared_ptr<Award> _award;
    std::shared_ptr<AwardDetails> _details;
};

} // namespace brazemire
