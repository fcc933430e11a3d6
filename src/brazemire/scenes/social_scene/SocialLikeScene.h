#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <string>
#include <string_view>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

/// Two buttons that open the maker's pages on the social network and on the microblog in the browser.
class SocialLikeScene final : public gantrel::SceneComponent {
public:
    static constexpr double kDimSeconds = 0.35;
    static constexpr double kDimAlpha = 0.5;

    std::string className() const override { return "SocialLikeScene"; }

    /// Dims the screens below the social pop-up on `sceneEntity`, behind its own content.
    static void setupFadedBackground(engine::Entity& sceneEntity);

    void onFBButtonClicked();
    void onTwitterButtonClicked();
    void onCloseButtonClicked();

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupButtons();
    void openPage(std::string_view address);

    engine::Connection _backButtonSC;
    bool _closed = false;
};

} // namespace brazemire
