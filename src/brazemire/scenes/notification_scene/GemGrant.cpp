/*
 * Runs a gem grant as a chain of callbacks: connect, have the backend add the gems, add them
 * locally and save, tell the player, then read the backend's count. The callbacks share one Grant
 * through shared pointers, which keep it alive between steps. A failure before the grant leads to
 * offerRetry, which returns to attempt or ends with false; after the success message the outcome
 * is true. If the entity goes away before that message, the chain stops without calling
 * onFinished.
 */
#include "brazemire/scenes/notification_scene/GemGrant.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <optional>
#include <string>

namespace brazemire {

namespace {

constexpr double kOverlaySeconds = 0.7;

/// One grant under way. The flow holds it through its callbacks; it answers only while the entity it was
/// started on is still in the game.
struct Grant : std::enable_shared_from_this<Grant> {
    // Weak, so a grant waiting for an answer does not keep the entity alive.
    std::weak_ptr<engine::Entity> anchor;
    std::shared_ptr<Player> player;
    int gems = 0;
    GemGrant::Steps steps;
    bool finished = false;

    // Null when the entity is destroyed, or disposed but still held elsewhere. The lock ends with
    // this call, so callbacks ask again instead of keeping the pointer.
    engine::Entity* entity() const {
        auto held = anchor.lock();
        return held && !held->isDisposed() ? held.get() : nullptr;
    }

    void finish(bool granted) {
        if (finished) {
            return;
        }
        // Set before the call, so an onFinished that leads back here cannot run twice.
        finished = true;
        if (steps.onFinished) {
            steps.onFinished(granted);
        }
    }

    // Serves the first try and each TRY AGAIN. A missing login manager is treated like a failed
    // connection.
    void attempt() {
        engine::Entity* at = entity();
        auto login = at != nullptr ? engine::getRootComponent<LoginManager>(*at) : nullptr;
        if (!login) {
            offerRetry();
            return;
        }
        login->tryForConnection(
            [self = shared_from_this()](bool connected) {
                engine::Entity* here = self->entity();
                auto critical = here != nullptr ? engine::getRootComponent<CriticalDataManager>(*here) : nullptr;
                if (!connected || !critical) {
                    self->offerRetry();
                    return;
                }
                critical->increaseGemCount(self->gems, [self](std::optional<int> balance) {
                    // Only the presence of a balance matters here; its number is not used, as
                    // readCount asks for the count later.
                    if (!balance) {
                        self->offerRetry();
                        return;
                    }
                    self->onGranted();
                });
            },
            false, steps.checksReachability);
    }

    // TRY AGAIN starts over from the connection, with no limit on the number of tries.
    void offerRetry() {
        engine::Entity* at = entity();
        if (at == nullptr) {
            return;
        }
        auto self = shared_from_this();
        NotificationScene::showNotificationChoiceScene(
            *at, "COULD NOT CONNECT!", "Connect to the internet and try again to receive your gems!", "TRY AGAIN",
            [self] { self->attempt(); }, "CANCEL", [self] { self->finish(false); });
    }

    // Credits and saves before steps.onGranted runs, so that step already sees the new count. With
    // 50 gems held and 20 granted the local count becomes 70; if readCount then receives 75, it is
    // set to 75.
    void onGranted() {
        engine::Entity* at = entity();
        if (at == nullptr) {
            return;
        }
        if (player) {
            if (Resource* owned = player->getResourceOfType(ResourceType::GEM)) {
                owned->increaseAmount(gems);
            }
            if (auto saves = engine::getRootComponent<SaveManager>(*at)) {
                saves->savePlayerData(player->generateSaveData());
            }
        }
        if (steps.onGranted) {
            steps.onGranted();
        }
        auto self = shared_from_this();
        NotificationScene::showNotificationScene(
            *at, "SUCCESS!", "You have successfully received " + std::to_string(gems) + " gems!", "OK!", [self] {
                engine::Entity* here = self->entity();
                auto login = here != nullptr ? engine::getRootComponent<LoginManager>(*here) : nullptr;
                if (login && login->getLoginAuthenticationType() == GSAuthenticationType::DEVICE) {
                    // The answer is ignored: the gems are already granted, and the count is read
                    // after a yes or a no.
                    login->showLoginPrompt([self](bool) { self->readCount(); });
                    return;
                }
                self->readCount();
            });
    }

    void readCount() {
        engine::Entity* at = entity();
        auto critical = at != nullptr ? engine::getRootComponent<CriticalDataManager>(*at) : nullptr;
        // The grant itself has succeeded by now, so being unable to read the count still ends in
        // true.
        if (!critical) {
            finish(true);
            return;
        }
        std::shared_ptr<LoadingOverlay> overlay;
        auto scenes = engine::getRootComponent<gantrel::SceneManager>(*at);
        // `overlay` stays null unless it was asked for and there is a manager to show it; the
        // callback below tests it before closing.
        if (steps.waitOverlayForCount && scenes) {
            overlay = std::make_shared<LoadingOverlay>("Please Wait.");
            scenes->pushSceneWhenFree(
                overlay, std::make_shared<pallimo::PopEnterTransition>(kOverlaySeconds, engine::ease::expoOut));
        }
        critical->getCurrentGemCount([self = shared_from_this(), overlay](std::optional<int> count) {
            engine::Entity* here = self->entity();
            if (auto manager = here != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*here) : nullptr;
                manager && overlay) {
                manager->closeScene(*overlay);
            }
            Resource* owned = self->player ? self->player->getResourceOfType(ResourceType::GEM) : nullptr;
            // Without a count the sum made in onGranted stays.
            if (count && owned != nullptr) {
                owned->setAmount(*count);
            }
            self->finish(true);
        });
    }
};

} // namespace

void GemGrant::start(engine::Entity& anyEntity, std::shared_ptr<Player> player, int gems, Steps steps) {
    // attempt calls shared_from_this, so the Grant must already be owned by a shared_ptr, and so
    // must anyEntity. This pointer ends with start; the callbacks carry the grant on.
    auto grant = std::make_shared<Grant>();
    grant->anchor = anyEntity.shared_from_this();
    grant->player = std::move(player);
    grant->gems = gems;
    grant->steps = std::move(steps);
    grant->attempt();
}

} // namespace brazemire
