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

/// One follow-up under way, held by its own callbacks.
struct FollowUp : std::enable_shared_from_this<FollowUp> {
    std::weak_ptr<engine::Component> owner;
    std::shared_ptr<Player> player;
    int gemBalance = 0;
    int gemsTaken = 0;
    std::function<void()> then;

    engine::Entity* entity() const {
        auto held = owner.lock();
        return held && !held->isDisposed() ? held->entityPointer() : nullptr;
    }

    void begin(double delayBeforePrompt) {
        engine::Entity* at = entity();
        if (at == nullptr) {
            return;
        }
        auto login = engine::getRootComponent<LoginManager>(*at);
        if (!login || login->getLoginAuthenticationType() != GSAuthenticationType::DEVICE) {
            refresh();
            return;
        }
        if (delayBeforePrompt <= 0) {
            askToRegister();
            return;
        }
        gantrel::MiscUtils::callWithDelay(
            at, [self = shared_from_this()] { self->askToRegister(); }, delayBeforePrompt);
    }

    void askToRegister() {
        engine::Entity* at = entity();
        if (at == nullptr) {
            return;
        }
        auto login = engine::getRootComponent<LoginManager>(*at);
        if (!login) {
            refresh();
            return;
        }
        login->showLoginPrompt([self = shared_from_this()](bool) {
            if (engine::Entity* here = self->entity()) {
                gantrel::MiscUtils::callWithDelay(
                    here, [self] { self->refresh(); }, kPause);
            }
        });
    }

    void refresh() {
        engine::Entity* at = entity();
        if (at == nullptr) {
            return;
        }
        auto onRecord = [self = shared_from_this()](const engine::Json& record) {
            engine::Entity* here = self->entity();
            if (here == nullptr) {
                return;
            }
            if (self->player) {
                if (record.isMissing()) {
                    self->player->getGemResource().setAmount(self->gemBalance);
                } else {
                    self->player->loadCriticalData(record);
                }
            }
            if (auto panel = engine::getRootComponent<NotificationPanel>(*here)) {
                panel->pushGemNotification(-self->gemsTaken);
            }
            if (self->then) {
                self->then();
            }
        };
        auto critical = engine::getRootComponent<CriticalDataManager>(*at);
        if (!critical) {
            onRecord(engine::Json());
            return;
        }
        critical->getUpdatedCriticalData(onRecord);
    }

    static constexpr double kPause = GemPurchaseFollowUp::kLoginPromptPauseSeconds;
};

} // namespace

void GemPurchaseFollowUp::start(const std::shared_ptr<engine::Component>& owner, std::shared_ptr<Player> player,
                                int gemBalance, int gemsTaken, std::function<void()> then, double delayBeforePrompt) {
    auto followUp = std::make_shared<FollowUp>();
    followUp->owner = owner;
    followUp->player = std::move(player);
    followUp->gemBalance = gemBalance;
    followUp->gemsTaken = gemsTaken;
    followUp->then = std::move(then);
    followUp->begin(delayBeforePrompt);
}

} // namespace brazemire
