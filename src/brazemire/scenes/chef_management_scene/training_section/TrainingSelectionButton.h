#pragma once

#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

class TrainingData;

/// One training of the list: its title above what it trains, and its price at the left, in cash, or in gems
/// when it costs no cash. The tab asks it whether a tap landed on it.
class TrainingSelectionButton final : public engine::Sprite {
public:
    static constexpr const char* kBackground = "ui/bgs/ui_map_boxsc_01";
    static constexpr double kBackgroundScaleX = 1.25;
    static constexpr double kTitleFontSize = 38;
    static constexpr double kEffectFontSize = 28;
    static constexpr double kCostFontSize = 38;
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kCashIcon = "reward_cash_01";
    static constexpr const char* kGemIcon = "reward_gem_icon";
    static constexpr double kIconScale = 0.6;
    static constexpr const char* kChooseSound = "audio/sfx/button_choose";

    explicit TrainingSelectionButton(std::shared_ptr<TrainingData> training) : _trainingData(std::move(training)) {}

    const std::shared_ptr<TrainingData>& getTrainingData() const { return _trainingData; }
    /// True, with the choice sound, when that point of the view lies on the button's background.
    bool checkForClick(double viewX, double viewY);

    const std::shared_ptr<engine::ImageSprite>& backgroundSprite() const { return _backgroundSprite; }
    const std::shared_ptr<engine::TextSprite>& titleLabel() const { return _titleLabel; }

protected:
    void onStart() override;

private:
    std::shared_ptr<engine::TextSprite> makeLabel(const std::string& text, double size);
    std::shared_ptr<engine::Texture> icon(const char* item) const;
    void add(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite);
    void setupCost(double left);

    std::shared_ptr<TrainingData> _trainingData;
    std::shared_ptr<engine::ImageSprite> _backgroundSprite;
    std::shared_ptr<engine::TextSprite> _titleLabel;
    std::shared_ptr<engine::TextSprite> _effectLabel;
    std::shared_ptr<engine::TextSprite> _costLabel;
};

} // namespace brazemire
