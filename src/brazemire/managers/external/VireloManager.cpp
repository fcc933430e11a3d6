/*
 * Logs the player in through a network object that receives its surroundings as functions: the
 * consent dialog, a secret, and the reading and writing of the stored name. After initialize, a
 * login request is either answered at once or started, and its event then comes back through one
 * listener; both ways end in the token signal or the abandoned signal. The functions hold this
 * manager and the save manager weakly, so the network keeps neither alive. The player's own
 * profile is kept after the first successful fetch for the e-mail question.
 */
#include "brazemire/managers/external/VireloManager.h"

#include "brazemire/managers/GameDialogs.h"
#include "brazemire/managers/SaveManager.h"
#include "engine/Entity.h"
#include "gantrel/debug/DebugOverlay.h"
#include "platform/KeyValueStore.h"

namespace brazemire {

void VireloManager::log(const std::string& message) const {
    if (engine::Entity* owner = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*owner)) {
            overlay->log(message);
        }
    }
}

// Asks in two steps, first for consent and then for the name. Having no dialogs counts as a
// refusal, so the asker gets an empty answer instead of waiting.
void VireloManager::askConsent(const std::function<void(std::optional<std::string>)>& answer) {
    if (!_dialogs) {
        answer(std::nullopt);
        return;
    }
    // The button's callback runs later and opens the second dialog through this copy, without
    // touching the manager, which may be gone by then.
    auto dialogs = _dialogs;
    dialogs->showChoice(
        "Link a player name?",
        "Brazemire reaches no outside social network. Choose a name that other players of this game will see; "
        "it is linked to a secret kept on this computer, so only you can log in with it.",
        "CONTINUE", "CANCEL",
        [dialogs, answer] {
            dialogs->askText("Player name", "Choose your player name.", "Type your name here", answer);
        },
        [answer] { answer(std::nullopt); });
}

void VireloManager::initialize() {
    if (!device::LocalSocialNetwork::isSupported()) {
        log("Facebook is not supported");
        return;
    }
    log("Facebook is supported");
    engine::Entity* owner = entityPointer();
    // Stays empty when there is no owner or no save manager; the functions below then find no
    // stored name and write none.
    std::weak_ptr<SaveManager> weakSaves =
        owner != nullptr ? engine::getRootComponent<SaveManager>(*owner) : std::shared_ptr<SaveManager>();
    std::weak_ptr<VireloManager> self = std::static_pointer_cast<VireloManager>(shared_from_this());
    device::LocalSocialNetwork::NameStore names{[weakSaves]() -> std::optional<std::string> {
                                                    const auto saves = weakSaves.lock();
                                                    return saves ? saves->socialIdentityName() : std::nullopt;
                                                },
                                                [weakSaves](const std::string& name) {
                                                    if (const auto saves = weakSaves.lock()) {
                                                        saves->saveSocialIdentityName(name);
                                                    }
                                                }};
    auto secret = [weakSaves](const std::string& key) {
        const auto saves = weakSaves.lock();
        return saves ? saves->deviceSecret(key) : std::string();
    };
    // If the manager is gone, the answer is still given, as a refusal, so the network isn't left
    // waiting for one.
    auto consent = [self](const std::function<void(std::optional<std::string>)>& answer) {
        if (const auto alive = self.lock()) {
            alive->askConsent(answer);
        } else {
            answer(std::nullopt);
        }
    };
    // A new visit to the title sets the network up again, with one handler for its events.
    _network = std::make_shared<device::LocalSocialNetwork>(consent, secret, names);
    _network->setListener([self](device::LocalSocialNetwork::Event event, const std::string& message) {
        // Locking alone isn't enough: a disposed manager can still be alive because someone holds
        // it, and it must not emit signals any more.
        if (const auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->onFacebookEvent(event, message);
        }
    });
    log(_network->isLoggedIn() ? "User already authenticated with facebook"
                               : "User has not athenticated with facebook yet.");
}

// Each event ends in exactly one signal. Cancelling and failing differ only in the log, so
// listeners can't tell them apart.
void VireloManager::onFacebookEvent(device::LocalSocialNetwork::Event event, const std::string& message) {
    switch (event) {
    case device::LocalSocialNetwork::Event::LoggedIn:
        log("ONFACEBOOKEVENT! LOGGED_IN");
        log("Successfully logged in.");
        signalToCallOnLoggedIn.emit(_network->accessToken());
        break;
    case device::LocalSocialNetwork::Event::LoginCancelled:
        log("ONFACEBOOKEVENT! LOGIN_CANCELLED");
        signalOnLoginAbandoned.emit();
        break;
    case device::LocalSocialNetwork::Event::LoginFailed:
        log("ONFACEBOOKEVENT! LOGIN_FAILED");
        log("Log in failed. " + message);
        signalOnLoginAbandoned.emit();
        break;
    }
}

// Listeners have to be connected before this call, because two of its three paths emit their
// signal before it returns.
void VireloManager::loginToFacebook() {
    // There is no network before initialize or where it isn't supported; the signal tells whoever
    // waits for the token that none will come.
    if (!_network) {
        signalOnLoginAbandoned.emit();
        return;
    }
    if (_network->isLoggedIn()) {
        log("User already authenticated with facebook");
        signalToCallOnLoggedIn.emit(_network->accessToken());
        return;
    }
    log("Not authenticated with Facebook");
    log("Logging in to Facebook...");
    _network->logIn();
}

void VireloManager::requestFacebookProfile(
    const std::function<void(std::optional<device::SocialProfile>)>& toCallOnGotProfile) {
    log("Requesting the facebook profile...");
    // A missing network and a player who isn't logged in give the same empty profile.
    const auto profile = _network ? _network->ownProfile() : std::nullopt;
    if (profile) {
        // The player's e-mail address and gender stay out of the log, which anyone at the screen can read.
        log("My Profile: " + profile->id + ", name='" + profile->name + "'");
    } else {
        log("profile failed:not logged in");
    }
    // The callback runs before this method returns, on success and on failure alike;
    // getAssociatedEmail relies on that.
    toCallOnGotProfile(profile);
}

void VireloManager::getAssociatedEmail(std::function<void(std::optional<std::string>)> toCallOnGotEmail) {
    // An empty address is turned into no value, so callers have a single case for "no e-mail".
    auto emailOf = [](const device::SocialProfile& profile) {
        return profile.email.empty() ? std::nullopt : std::optional<std::string>(profile.email);
    };
    if (_facebookProfile) {
        log("Already have the facebook profile.");
        toCallOnGotEmail(emailOf(*_facebookProfile));
        return;
    }
    log("Requesting facebook profile...");
    // The callback captures `this` directly, which holds because the profile request answers
    // before it returns. If the answer ever came later, a weak pointer would be needed, as in
    // initialize.
    requestFacebookProfile(
        [this, emailOf, toCallOnGotEmail = std::move(toCallOnGotEmail)](std::optional<device::SocialProfile> profile) {
            if (!profile) {
                log("Was not able to request the facebook profile");
                toCallOnGotEmail(std::nullopt);
                return;
            }
            log("Successfully requested the facebook profile!");
            // Only a successful fetch is kept; after a failure the next question asks the network
            // again.
            _facebookProfile = profile;
            toCallOnGotEmail(emailOf(*profile));
        });
}

void VireloManager::showAppInviteDialog() {
    if (_dialogs) {
        _dialogs->showNotification("Invite friends",
                                   "Your friends are the other players of this game's server who linked a name. "
                                   "Ask them to link theirs!",
                                   "OK", [] {});
    }
}

} // namespace brazemire
