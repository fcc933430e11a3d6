#pragma once

#include "brazemire/scenes/social_scene/SocialRankingScene.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class Player;

/// Asks a player whose backend account is not linked to the social network to log in there. A login links
/// the account (a device account becomes a social one), refreshes the server-held purchases, sends the
/// board scores and makes way for the rankings.
///
/// One connect at a time: from the tap until the backend has answered, further taps and close do nothing;
/// after its answer, only close does. A login that the player cancels or that fails leaves nothing listening
/// for a token. The login is kept only in the protected store, as the token with no password.
class SocialConnectScene final : public gantrel::SceneComponent {
public:
    static constexpr double kAfterConnectSeconds = 0.25;
    static constexpr double kTransitionSeconds = 0.7;
    static constexpr const char* kSavedUser = "FB";
    static constexpr const char* kFailureHeader = "Could not connect!";

    SocialConnectScene(std::shared_ptr<Player> player, std::function<void()> toCallOnRankingClosed = {},
                       SocialRankingScene::CityRankingsMaker makeCityRankings = {});

    std::string className() const override { return "SocialConnectScene"; }

    void onClickedFBButton();
    void onConnectedToFacebook(const std::string& accessToken, bool success, const std::string& message = {});
    void onCloseButtonClicked();

    /// Whether a login or the backend's answer to it is awaited.
    bool isConnecting() const { return _connecting; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupConnectButtons();
    void setupCloseButton();
    void onTokenReceived(const std::string& token);
    void onLoginAbandoned();
    void stopListeningForLogin();
    void openRankings();
    void closeWithFailure(const std::string& message);

    std::shared_ptr<Player> _player;
    std::function<void()> _toCallOnRankingClosed;
    SocialRankingScene::CityRankingsMaker _makeCityRankings;
    engine::Connection _tokenSC;
    engine::Connection _abandonedSC;
    engine::Connection _backButtonSC;
    bool _connecting = false;
    /// The backend has answered this pop-up's connect; it makes way for the rankings or the failure notice.
    bool _answered = false;
    bool _closed = false;
};

} // namespace brazemire
