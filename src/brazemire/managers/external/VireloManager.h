#pragma once

#include "device/social/LocalSocialNetwork.h"
#include "engine/Component.h"
#include "engine/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class GameDialogs;

/// The game's side of the social network: logs the player in and hands out the access token, fetches the
/// player's own profile for an e-mail address, and opens the invite dialog. On this build the network is the
/// game's own: an identity of a chosen name and a secret kept on this device, made with the player's consent.
class VireloManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 75;
    engine::ComponentKind kind() const override { return kKind; }

    void setDialogs(std::shared_ptr<GameDialogs> dialogs) { _dialogs = std::move(dialogs); }

    void initialize();
    /// The token arrives on `signalToCallOnLoggedIn`: at once when already logged in, else after the login.
    void loginToFacebook();
    void getAssociatedEmail(std::function<void(std::optional<std::string>)> toCallOnGotEmail);
    void requestFacebookProfile(const std::function<void(std::optional<device::SocialProfile>)>& toCallOnGotProfile);
    /// Tells how friends find each other here; its outcome changes nothing in the game.
    void showAppInviteDialog();

    engine::Signal<const std::string&> signalToCallOnLoggedIn;
    /// A login that the player cancelled or that failed: no token will come of it.
    engine::Signal<> signalOnLoginAbandoned;

private:
    void onFacebookEvent(device::LocalSocialNetwork::Event event, const std::string& message);
    void askConsent(const std::function<void(std::optional<std::string>)>& answer);
    void log(const std::string& message) const;

    std::shared_ptr<device::LocalSocialNetwork> _network;
    std::optional<device::SocialProfile> _facebookProfile;
    std::shared_ptr<GameDialogs> _dialogs;
};

} // namespace brazemire
