#pragma once

#include "engine/Sprite.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
}

namespace brazemire {

/// The round-number banner: it waits just above the top edge, slides down when a round's themes are revealed
/// and slides back up a few seconds later.
class RoundLabel final : public engine::Sprite {
public:
    static constexpr const char* kPicturePrefix = "images/ui/round_labels/round_";
    /// Banners are drawn for these rounds; a later round shows the last of them.
    static constexpr int kHighestDrawnRound = 3;
    static constexpr double kShownY = 20;
    static constexpr double kSlideSeconds = 0.25;
    static constexpr double kShownSeconds = 4;

    /// Shows the banner of that round, then hides it again.
    void show(int roundNumber);

    /// The picture shown for a round.
    static std::string picturePath(int roundNumber);

    double hiddenYPosition() const { return _hiddenYPosition; }
    const std::shared_ptr<engine::ImageSprite>& labelSprite() const { return _labelSprite; }

protected:
    void onStart() override;

private:
    void setPicture(int roundNumber);

    std::shared_ptr<engine::ImageSprite> _labelSprite;
    double _hiddenYPosition = 0;
};

} // namespace brazemire
