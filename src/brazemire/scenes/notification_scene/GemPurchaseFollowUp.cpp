/*
 * Takes a finished gem purchase through a login question, a fresh read of the critical data and a
 * notification. start chains askToRegister and reloadCriticalData, which also work alone. The
 * callbacks hold the owner weakly and look it up again as they go, so once it has left the game
 * the chain stops and `then` is not called.
 */
#include "brazemire/scenes/notification_scene/GemPurchaseFollowUp.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/enums/GSAuthenticationType.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

namespace {

using Owner = std::weak_ptr<engine::Component>;

// Null when the owner is destroyed, is disposed or has no entity, so one test covers all three.
engine::Entity* entityOf(const Owner& owner) {
    auto held = owner.lock();
    return held && !held->isDisposed() ? held->entityPointer() : nullptr;
}

/// Runs `step` after `seconds`, or now when there is nothing to wait for, while the owner is in the game.
void after(const Owner& owner, double seconds, std::function<void()> step) {
    engine::Entity* at = entityOf(owner);
    if (at == nullptr) {
        return;
    }
    if (seconds <= 0) {
        // Runs before `after` returns, so callers cannot count on the step being deferred.
        step();
        return;
    }
    gantrel::MiscUtils::callWithDelay(
        at,
        [owner, step = std::move(step)] {
            // Tested again because the owner may have left during the wait.
            if (entityOf(owner) != nullptr) {
                step();
            }
        },
        seconds);
}

} // namespace

void GemPurchaseFollowUp::start(const std::shared_ptr<engine::Component>& owner, std::shared_ptr<Player> player,
                                int gemBalance, int gemsTaken, std::function<void()> then, double delayBeforePrompt) {
    const Owner weak = owner;
    Pauses pauses;
    // Only the first pause is replaced; the 0.5 second pauses after either answer keep their
    // defaults.
    pauses.beforePrompt = delayBeforePrompt;
    askToRegister(
        owner, pauses, [weak, player = std::move(player), gemBalance, gemsTaken, then = std::move(then)](bool) {
            auto held = weak.lock();
            if (!held) {
                return;
            }
            reloadCriticalData(held, player, [weak, player, gemBalance, gemsTaken, then](const engine::Json& record) {
                // A record that came is already loaded by reloadCriticalData, and writing
                // gemBalance over it would undo that. Only without one is the purchase's balance
                // used.
                if (record.isMissing() && player) {
                    player->getGemResource().setAmount(gemBalance);
                }
                if (engine::Entity* here = entityOf(weak)) {
                    if (auto panel = engine::getRootComponent<NotificationPanel>(*here)) {
                        // Negated because the gems were spent: 30 taken is pushed as -30.
                        panel->pushGemNotification(-gemsTaken);
                    }
                }
                if (then) {
                    then();
                }
            });
        });
}

void GemPurchaseFollowUp::askToRegister(const std::shared_ptr<engine::Component>& owner, Pauses pauses,
                                        std::function<void(bool wentOnline)> then) {
    const Owner weak = owner;
    engine::Entity* at = entityOf(weak);
    if (at == nullptr) {
        return;
    }
    auto login = engine::getRootComponent<LoginManager>(*at);
    if (!login || login->getLoginAuthenticationType() != GSAuthenticationType::DEVICE) {
        then(false);
        return;
    }
    after(weak, pauses.beforePrompt, [weak, pauses, then = std::move(then)] {
        // Dereferenced without a test because `after` has just found the entity before running
        // this step. The manager is looked up afresh, since time may have passed.
        auto prompt = engine::getRootComponent<LoginManager>(*entityOf(weak));
        if (!prompt) {
            then(false);
            return;
        }
        prompt->showLoginPrompt([weak, pauses, then](bool wentOnline) {
            after(weak, wentOnline ? pauses.afterLogin : pauses.afterDecline, [then, wentOnline] { then(wentOnline); });
        });
    });
}

void GemPurchaseFollowUp::reloadCriticalData(const std::shared_ptr<engine::Component>& owner,
                                             std::shared_ptr<Player> player,
                                             std::function<void(const engine::Json& record)> then) {
    const Owner weak = owner;
    engine::Entity* at = entityOf(weak);
    if (at == nullptr) {
        return;
    }
    // Loads the record before calling `then`, so `then` finds the player up to date.
    auto onRecord = [weak, player = std::move(player), then = std::move(then)](const engine::Json& record) {
        if (entityOf(weak) == nullptr) {
            return;
        }
        if (player && !record.isMissing()) {
            player->loadCriticalData(record);
        }
        then(record);
    };
    auto critical = engine::getRootComponent<CriticalDataManager>(*at);
    if (!critical) {
        // Takes the same path as an answer, so `then` still runs without a critical data manager.
        onRecord(engine::Json());
        return;
    }
    critical->getUpdatedCriticalData(onRecord);
}

} // namespace brazemire
