/*
 * Runs the connection and login flows as chains of callbacks. A flow wraps its caller's callback
 * with once, subscribes to a signal of the session, starts the request and carries on when the
 * signal fires. Connecting goes through connectBehindOverlay, after which tryForConnection
 * continues to the saved or device login and ensureUserIsConnectedAndLogged to the login scene.
 * The flows share the current login's kind and a counted overlay. Callbacks hold the manager
 * weakly, so each has to check that it is still there before using it.
 */
#include "brazemire/managers/LoginManager.h"

#include "brazemire/backend/BackendHost.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/managers/GameDialogs.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/RuntimeServices.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <utility>

namespace brazemire {

namespace {

/// Calls through once: a flow's caller hears one answer whatever path the flow takes.
LoginManager::ResultCallback once(LoginManager::ResultCallback callback) {
    // The callback sits in one shared slot because std::function is copied into several lambdas:
    // whichever copy is called first empties the slot for them all. It is emptied before the call,
    // so an answer that comes back in here finds nothing to call. An empty callback is simply
    // skipped.
    auto shared = std::make_shared<LoginManager::ResultCallback>(std::move(callback));
    return [shared](bool success) {
        if (auto pending = std::exchange(*shared, {})) {
            pending(success);
        }
    };
}

constexpr const char* kConnectingText = "Connecting...";

} // namespace

// The same four fields are written for every kind of login, with a JSON null where there is no
// token. logInWith reads them back by these names, and the kind is stored as the text that
// EnumUtil parses again, so a renamed field or kind would no longer match records already saved.
engine::Json LoginManager::makeCredentials(const std::string& user, const std::string& pass,
                                           const std::optional<std::string>& accessToken, GSAuthenticationType type) {
    engine::Json record = engine::Json::object();
    record.set("user", user);
    record.set("pass", pass);
    record.set("accessToken", accessToken ? engine::Json(*accessToken) : engine::Json(nullptr));
    record.set("authenticationType", EnumUtil::toString(type));
    return record;
}

// For callbacks that may outlive the manager: capturing a shared pointer there would keep it
// alive. It works only while the manager itself is owned by a shared pointer.
std::weak_ptr<LoginManager> LoginManager::weakSelf() {
    return std::static_pointer_cast<LoginManager>(shared_from_this());
}

// Looked up on each call rather than kept, and null when the manager is off the tree or the root
// has no session. Callers treat null as a failed login or connection.
std::shared_ptr<GameSparksManager> LoginManager::session() const {
    engine::Entity* owner = entityPointer();
    return owner != nullptr ? engine::getRootComponent<GameSparksManager>(*owner) : nullptr;
}

std::shared_ptr<SaveManager> LoginManager::saves() const {
    engine::Entity* owner = entityPointer();
    return owner != nullptr ? engine::getRootComponent<SaveManager>(*owner) : nullptr;
}

bool LoginManager::canReach(engine::Entity* anyEntity, const platform::Reachability* handedIn,
                            platform::Reachability::Where where) {
    const platform::Reachability* test = handedIn;
    if (test == nullptr && anyEntity != nullptr) {
        if (const auto run = engine::getRootComponent<engine::RuntimeServices>(*anyEntity)) {
            test = &run->reachability();
        }
    }
    return test == nullptr || test->canReach(where);
}

bool LoginManager::isNetworkReachable() const {
    engine::Entity* owner = entityPointer();
    const auto host = owner != nullptr ? engine::getRootComponent<BackendHost>(*owner) : nullptr;
    return canReach(owner, _reachability, host ? host->location() : platform::Reachability::Where::ThisMachine);
}

void LoginManager::debugLog(const std::string& message) const {
    if (engine::Entity* owner = entityPointer()) {
        // Without a debug overlay on the root the message is dropped.
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*owner)) {
            overlay->log(message);
        }
    }
}

// Screens.

std::shared_ptr<gantrel::SceneComponent> LoginManager::showOverlay(const std::string& text) {
    engine::Entity* owner = entityPointer();
    auto scenes = owner != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*owner) : nullptr;
    // With no scene manager there is nothing to show. The null travels on to closeOverlay, which
    // accepts it, so the flows run the same without screens.
    if (!scenes) {
        return nullptr;
    }
    auto overlay = std::make_shared<LoadingOverlay>(text);
    scenes->pushSceneWhenFree(
        overlay, std::make_shared<pallimo::PopEnterTransition>(kOverlayTransitionSeconds, engine::ease::expoOut));
    return overlay;
}

void LoginManager::closeOverlay(const std::shared_ptr<gantrel::SceneComponent>& overlay) {
    engine::Entity* owner = entityPointer();
    auto scenes = owner != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*owner) : nullptr;
    if (scenes && overlay) {
        scenes->closeScene(*overlay);
    }
}

void LoginManager::notify(const std::string& header, const std::string& body, const std::string& button,
                          std::function<void()> onClosed) {
    if (_dialogs) {
        _dialogs->showNotification(header, body, button, std::move(onClosed));
    } else {
        // With no dialogs there is nothing to wait for, so the flow goes on at once; otherwise its
        // caller would never be answered.
        onClosed();
    }
}

void LoginManager::choose(const std::string& header, const std::string& body, const std::string& left,
                          const std::string& right, std::function<void()> onLeft, std::function<void()> onRight) {
    if (_dialogs) {
        _dialogs->showChoice(header, body, left, right, std::move(onLeft), std::move(onRight));
    } else {
        // With nobody to ask, the right-hand button is taken. Callers must therefore put the
        // declining choice on the right, as both present ones do.
        onRight();
    }
}

void LoginManager::connectBehindOverlay(const std::string& overlayText, std::function<void(bool)> onAnswer) {
    const auto gs = session();
    // No session means no outcome to wait for. This path leaves before a hold is taken, so there
    // is none to give back.
    if (!gs) {
        gantrel::MiscUtils::callWithDelay(
            entityPointer(), [onAnswer = std::move(onAnswer)] { onAnswer(false); }, 0);
        return;
    }
    holdOverlay(overlayText);
    auto self = weakSelf();
    // Subscribed before connect is called, so an outcome that arrives during that call is heard
    // too. The hold is released before the answer, which lets the next step open its own screen.
    // The answer is passed on even if the manager has gone, so each flow checks for that itself.
    gs->signalOnConnected().connectOnce(*this, [self, onAnswer = std::move(onAnswer)](bool connected) {
        if (const auto alive = self.lock()) {
            alive->releaseOverlay();
        }
        onAnswer(connected);
    });
    gs->connect(kConnectTimeoutSeconds);
}

void LoginManager::holdOverlay(const std::string& overlayText) {
    // Only the first hold shows an overlay, so the text of later holds is not seen. In
    // tryForConnection the count goes to 1, then to 2 while connecting, back to 1 on the outcome,
    // and to 0 when the login has finished, which closes the overlay.
    if (_overlayHolds++ == 0) {
        _connectingOverlay = showOverlay(overlayText);
    }
}

void LoginManager::releaseOverlay() {
    // The count never drops below zero, so a surplus release does nothing. The pointer is cleared
    // before the scene is closed, leaving the next first hold to make a new overlay.
    if (_overlayHolds > 0 && --_overlayHolds == 0) {
        closeOverlay(std::exchange(_connectingOverlay, nullptr));
    }
}

// Flows.

void LoginManager::tryForConnection(ResultCallback toCallOnConnected, bool showWarningNotif, bool checkReachability) {
    auto answer = once(std::move(toCallOnConnected));
    // Comes before the connected test, so a caller that asks for the check hears no from an
    // unreachable network even if the session still counts as connected.
    if (checkReachability && !isNetworkReachable()) {
        answer(false);
        return;
    }
    const auto gs = session();
    // An open connection is enough here; whether anyone is logged in on it is not looked at.
    if (gs && gs->getIsConnected()) {
        answer(true);
        return;
    }
    auto self = weakSelf();
    // The overlay stays up through the login that follows the connection, so the screen below waits for it.
    holdOverlay(kConnectingText);
    // This second hold belongs to the connection alone. The one taken above is released on either
    // path below: after the login, or at once when the connection fails.
    connectBehindOverlay(kConnectingText, [self, answer, showWarningNotif](bool connected) {
        const auto alive = self.lock();
        if (!alive || alive->isDisposed()) {
            answer(false);
            return;
        }
        if (connected) {
            alive->debugLog("Successfully connected to GameSparks!");
            // The caller hears the result of the login, not of the connection: connected but
            // turned away still answers false.
            alive->logInUsingSavedLoginCredentials([self, answer](bool loggedIn) {
                if (const auto later = self.lock()) {
                    later->releaseOverlay();
                }
                answer(loggedIn);
            });
            return;
        }
        alive->releaseOverlay();
        alive->debugLog("Could not connect to GameSparks!");
        if (showWarningNotif) {
            // The answer waits until the notification is closed, so the caller does not move on
            // beneath it.
            alive->notify("Not connected!", "You need to be online to proceed. Connect to the internet and try again.",
                          "OK", [answer] { answer(false); });
        } else {
            answer(false);
        }
    });
}

void LoginManager::ensureUserIsConnectedAndLogged(ResultCallback toCallOnLoggedOrRegistered, bool skipNotifications) {
    auto answer = once(std::move(toCallOnLoggedOrRegistered));
    if (!isNetworkReachable()) {
        answer(false);
        return;
    }
    debugLog("Ensuring that the user is connected and logged...");
    auto self = weakSelf();
    // Unlike tryForConnection, this does not stop at a session that is already connected: it asks
    // for a connection each time and judges the login afterwards.
    connectBehindOverlay(kConnectingText, [self, answer, skipNotifications](bool connected) {
        const auto alive = self.lock();
        if (!alive || alive->isDisposed()) {
            answer(false);
            return;
        }
        if (connected) {
            const auto gs = alive->session();
            // The device account counts as no login here, so a player on it is sent to the login
            // scene although the session may be authenticated.
            if (alive->_loginAuthenticationType == GSAuthenticationType::DEVICE || !gs || !gs->getIsAuthenticated()) {
                alive->debugLog("Connecting successful. But there is no login user. Showing login scene.");
                alive->showLoginScene(answer);
            } else {
                answer(true);
            }
            return;
        }
        alive->debugLog("Connecting unsuccessful. Reconnecting...");
        if (skipNotifications) {
            gantrel::MiscUtils::callWithDelay(
                alive->entityPointer(),
                [self, answer] {
                    if (const auto later = self.lock()) {
                        later->reconnectThenLogin(answer);
                    }
                },
                kQuietReconnectDelaySeconds);
            return;
        }
        // OK tries once more and goes on to the login scene; CANCEL answers false. Without dialogs
        // this counts as CANCEL.
        alive->choose(
            "Not connected!", "You need to be online to proceed!", "OK", "CANCEL",
            [self, answer] {
                if (const auto later = self.lock()) {
                    later->reconnectThenLogin(answer);
                } else {
                    answer(false);
                }
            },
            [answer] { answer(false); });
    });
}

// Makes a single further attempt, with no loop behind it. Once connected, it shows the login scene
// without asking whether the session is already authenticated, and a failure goes straight back as
// false.
void LoginManager::reconnectThenLogin(ResultCallback toCallOnLoggedOrRegistered) {
    auto self = weakSelf();
    onClickedConnect([self, toCallOnLoggedOrRegistered = std::move(toCallOnLoggedOrRegistered)](bool connected) {
        const auto alive = self.lock();
        if (connected && alive) {
            alive->showLoginScene(toCallOnLoggedOrRegistered);
        } else {
            toCallOnLoggedOrRegistered(false);
        }
    });
}

void LoginManager::onClickedConnect(ResultCallback toCallOnConnected) {
    auto answer = once(std::move(toCallOnConnected));
    if (!isNetworkReachable()) {
        answer(false);
        return;
    }
    const auto gs = session();
    if (gs && gs->getIsConnected()) {
        answer(true);
        return;
    }
    auto self = weakSelf();
    connectBehindOverlay("Reconnecting.", [self, answer](bool connected) {
        const auto alive = self.lock();
        // A notification needs a live manager and a failure to report. In the other cases the
        // outcome is passed on as it is: true for a connection, false when the manager went away
        // before one was made.
        if (connected || !alive) {
            answer(connected);
            return;
        }
        alive->notify("Error connecting!",
                      "Could not connect to our servers. Are you sure you are connected to the internet?", "OK",
                      [answer] { answer(false); });
    });
}

void LoginManager::showLoginPrompt(ResultCallback toCallOnLoggedOrRegistered) {
    // The callback may be left out, as the default argument does; once then swallows the answer.
    auto answer = once(std::move(toCallOnLoggedOrRegistered));
    auto self = weakSelf();
    choose(
        "Go online?",
        "By registering an account and logging in, you can sync purchases across devices and access other features!",
        "OK", "NO",
        [self, answer] {
            if (const auto alive = self.lock()) {
                alive->ensureUserIsConnectedAndLogged(answer);
            } else {
                answer(false);
            }
        },
        [answer] { answer(false); });
}

void LoginManager::showLoginScene(ResultCallback toCallOnLoggedOrRegistered) {
    auto answer = once(std::move(toCallOnLoggedOrRegistered));
    // Logging in by hand needs a screen, so without dialogs the flow ends here with false.
    if (!_dialogs) {
        answer(false);
        return;
    }
    auto self = weakSelf();
    // Given to the scene as both of its callbacks, so either one can finish the flow. Anything but
    // a JSON object means that no login was made and answers false. The credentials are saved and
    // the kind updated before the answer, so the caller already sees the new login.
    auto report = [self, answer](const engine::Json& credentials) {
        const auto alive = self.lock();
        if (!alive || !credentials.isObject()) {
            answer(false);
            return;
        }
        alive->onSuccessfullyLoggedOrRegistered(credentials);
        answer(true);
    };
    _dialogs->showLoginScene(*this, report, report);
}

void LoginManager::logInUsingSavedLoginCredentials(ResultCallback toCallOnFinished) {
    auto answer = once(std::move(toCallOnFinished));
    const auto store = saves();
    if (!store) {
        answer(false);
        return;
    }
    debugLog("Loading local save login credentials...");
    auto self = weakSelf();
    store->loadLoginCredentials(*this, [self, answer](const engine::Json& credentials) {
        const auto alive = self.lock();
        if (!alive || alive->isDisposed()) {
            answer(false);
            return;
        }
        const auto type =
            EnumUtil::getEnumConstructorFromString<GSAuthenticationType>(credentials["authenticationType"].asText());
        // A missing record and one whose kind cannot be read are treated alike: both fall through
        // to the device account, so the player is not left without a login.
        if (!credentials.isObject() || !type) {
            alive->debugLog("No login credentials was found! Logging in using device authentication.");
            alive->loginUsingDeviceAuthentication(answer);
            return;
        }
        alive->_loginAuthenticationType = type;
        alive->debugLog("Login credentials found!");
        gantrel::MiscUtils::callWithDelay(
            alive->entityPointer(),
            [self, credentials, answer] {
                // The manager may have gone during the delay, so it is looked up anew, and the
                // caller is answered even then.
                if (const auto later = self.lock()) {
                    later->logInWith(credentials, answer);
                } else {
                    answer(false);
                }
            },
            kSavedLoginDelaySeconds);
    });
}

void LoginManager::logInWith(const engine::Json& credentials, ResultCallback toCallOnFinished) {
    const auto gs = session();
    if (!gs) {
        toCallOnFinished(false);
        return;
    }
    const auto type =
        EnumUtil::getEnumConstructorFromString<GSAuthenticationType>(credentials["authenticationType"].asText());
    // Whatever is neither NORMAL nor DEVICE logs in by token. An empty kind would land here too,
    // since an empty optional differs from both; logInUsingSavedLoginCredentials rejects such
    // records before calling.
    const bool social = type != GSAuthenticationType::NORMAL && type != GSAuthenticationType::DEVICE;
    const std::string token = credentials["accessToken"].text();
    auto self = weakSelf();
    // Drops the saved record. It is shared by the two cases that show the record to be useless: a
    // social login with no token, and a refusal by the backend.
    auto forget = [self] {
        if (const auto alive = self.lock()) {
            alive->debugLog("Found a login credential but could not connect with it. Removing it.");
            if (const auto store = alive->saves()) {
                store->clearSave(SaveManager::kLoginCredentials);
            }
        }
    };
    if (social && token.empty()) {
        // A social login without its token can never succeed: it is as good as refused.
        forget();
        gantrel::MiscUtils::callWithDelay(
            entityPointer(), [toCallOnFinished = std::move(toCallOnFinished)] { toCallOnFinished(false); }, 0);
        return;
    }
    std::weak_ptr<GameSparksManager> weakSession = gs;
    // Subscribed before either request below is sent, so that an answer arriving during the call
    // is not missed. The session is held weakly because this callback is kept by the session's own
    // signal, where a shared pointer would make the session own itself.
    gs->signalOnAuthenticated().connectOnce(
        *this,
        [self, weakSession, forget, toCallOnFinished = std::move(toCallOnFinished)](bool success, const std::string&) {
            if (success) {
                if (const auto alive = self.lock()) {
                    alive->debugLog("Successfully connected using the local login credentials.");
                }
                toCallOnFinished(true);
                return;
            }
            // Only the backend's refusal says the login is wrong; a silent or unreachable backend says nothing
            // about it, and the player keeps the account for the next try.
            if (const auto gsAlive = weakSession.lock(); gsAlive && gsAlive->getLastLoginWasRefused()) {
                forget();
            }
            toCallOnFinished(false);
        });
    // A token login sends only the token. The other two kinds share one path, since a device
    // record carries its id as both user and password.
    if (social) {
        debugLog("Logging in as a facebook account.");
        gs->connectToFacebook(token, true);
    } else {
        debugLog("Logging in as a normal or device account.");
        gs->authenticate(credentials["user"].text(), credentials["pass"].text());
    }
}

// Tries to log in first and registers only after a refusal. On a new install the login is refused,
// the same id is registered and the record is saved; on later runs that record leads through
// logInUsingSavedLoginCredentials instead. A backend that stays silent ends the flow with false
// and saves nothing.
void LoginManager::loginUsingDeviceAuthentication(ResultCallback onFinished) {
    auto answer = once(std::move(onFinished));
    const auto gs = session();
    const auto store = saves();
    if (!gs || !store) {
        answer(false);
        return;
    }
    const std::string deviceId = store->deviceSecret(store->scopedKey(kDeviceIdKey));
    // Built once and captured by both callbacks, so the record is the same whether the account was
    // found or has just been registered.
    const engine::Json credentials = makeCredentials(deviceId, deviceId, std::nullopt, GSAuthenticationType::DEVICE);
    auto self = weakSelf();
    std::weak_ptr<GameSparksManager> weakSession = gs;
    debugLog("Logging in with the device account...");
    gs->signalOnAuthenticated().connectOnce(
        *this, [self, weakSession, credentials, deviceId, answer](bool success, const std::string&) {
            const auto alive = self.lock();
            const auto gsAlive = weakSession.lock();
            // Both are needed from here on: the manager to save the record, the session to tell a
            // refusal from silence and to register.
            if (!alive || !gsAlive) {
                answer(false);
                return;
            }
            if (success) {
                alive->debugLog("Logged in with the device account.");
                alive->onSuccessfullyLoggedOrRegistered(credentials);
                answer(true);
                return;
            }
            // A backend that did not answer may still know this device: registering now could only fail.
            if (!gsAlive->getLastLoginWasRefused()) {
                alive->debugLog("Could not reach the backend to log in with the device account.");
                answer(false);
                return;
            }
            alive->debugLog("No device account yet. Registering one...");
            // Registration answers on its own signal, subscribed to before the request goes out.
            // True is answered only if the manager is still there, because otherwise the new
            // credentials were not saved.
            gsAlive->signalOnRegistered().connectOnce(*alive,
                                                      [self, credentials, answer](bool registered, const std::string&) {
                                                          const auto later = self.lock();
                                                          if (registered && later) {
                                                              later->debugLog("Registered the device account.");
                                                              later->onSuccessfullyLoggedOrRegistered(credentials);
                                                          }
                                                          answer(registered && later);
                                                      });
            gsAlive->registerAccount(deviceId, deviceId, deviceId);
        });
    gs->authenticate(deviceId, deviceId);
}

void LoginManager::saveLoginCredentials(const engine::Json& credentials) {
    // With no save manager on the root nothing is written, yet the login still holds for this run,
    // because the kind is set separately.
    if (const auto store = saves()) {
        store->saveLoginCredentials(credentials);
    }
}

// The common end of the device and login-scene flows, which keeps the saved record and the kind in
// memory in step. A kind that cannot be parsed leaves the field empty, and isLoggedInWithAccount
// then says no.
void LoginManager::onSuccessfullyLoggedOrRegistered(const engine::Json& credentials) {
    saveLoginCredentials(credentials);
    _loginAuthenticationType =
        EnumUtil::getEnumConstructorFromString<GSAuthenticationType>(credentials["authenticationType"].asText());
}

} // namespace brazemire
