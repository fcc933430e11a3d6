#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

class Chef;
class Recipe;

/// Asks whether a chef should learn a recipe at once for gems. Yes answers true; no and back answer false.
/// The answer is given once, and only while the question is the top scene.
class InstaLearnScene final : public gantrel::SceneComponent {
public:
    static constexpr double kFadeSeconds = 0.7;
    static constexpr double kFadeAlpha = 0.5;
    static constexpr const char* kGemIcon = "reward_gem_icon";
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr double kIconScale = 0.5;
    static constexpr double kIconOffsetX = 19;
    static constexpr double kIconOffsetY = -3;
    static constexpr int kDefaultPrice = 10;

    using Answer = std::function<void(bool yes)>;

    InstaLearnScene(std::shared_ptr<Chef> chef, std::shared_ptr<Recipe> recipe, Answer answer);

    std::string className() const override { return "InstaLearnScene"; }

    void answer(bool yes);

    static constexpr const char* kPriceKey = "instalearnGems";

    /// The price shown on the yes button, from the tuning table; the backend decides what is taken.
    static int price(engine::Entity& anyEntity);
    /// "YES!", five blanks and the price.
    static std::string yesText(int price);

protected:
    void onStart() override;
    void onDispose() override;

private:
    std::shared_ptr<Chef> _chef;
    std::shared_ptr<Recipe> _recipe;
    Answer _answer;
    engine::Connection _backButtonSC;
};

} // namespace brazemire
