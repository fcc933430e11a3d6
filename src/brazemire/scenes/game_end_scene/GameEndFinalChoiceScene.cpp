/*
 * Offers two ways to go on after a lost run and carries out the one the player picks. Giving up
 * fame is settled at once on this device, while paying with gems runs through a chain of backend
 * answers: connect, refresh the player's record, purchase, notify, follow up. Two flags guard both
 * buttons: one marks a payment in progress, the other a choice that is final. A failed payment
 * clears the first and opens the choice again. Both ways end in the same closing step, which saves
 * the player, tells the listeners and closes the scene.
 */
#include "brazemire/scenes/game_end_scene/GameEndFinalChoiceScene.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/enums/CurrencyType.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/notification_scene/GemPurchaseFollowUp.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/text/HighlightableTextSprite.h"
#include "pallimo/creator/ui/ButtonWithText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brazemire {

namespace {

constexpr const char* kButtons[] = {"gems_button", "fame_button"};

// Works only from what it is handed, never from the scene, so it can run after the screen has
// gone. The order matters: the new balance and the granted effect come first, so that the save
// holds both.
void grantPaidSecondWind(const std::shared_ptr<Player>& player, const GameEndFinalChoiceScene::Action& grant,
                         const std::weak_ptr<SaveManager>& saves, int gemBalance) {
    if (player) {
        player->getGemResource().setAmount(gemBalance);
    }
    if (grant) {
        grant();
    }
    if (auto store = saves.lock(); store && player) {
        store->savePlayerData(player->generateSaveData());
    }
}

} // namespace

GameEndFinalChoiceScene::GameEndFinalChoiceScene(std::shared_ptr<Player> player, Action onGemsPaid,
                                                 Action onFameGivenUp, Action grantOnGemsAccepted)
    : _player(std::move(player)), _toCallOnClickedGemsButton(std::move(onGemsPaid)),
      _toCallOnClickedFameButton(std::move(onFameGivenUp)), _toCallOnGemsAccepted(std::move(grantOnGemsAccepted)) {}

std::weak_ptr<GameEndFinalChoiceScene> GameEndFinalChoiceScene::weakSelf() {
    return std::static_pointer_cast<GameEndFinalChoiceScene>(shared_from_this());
}

std::string GameEndFinalChoiceScene::offerText(int gems, int famePercentage) {
    return "You can buy yourself some time and reduce the Zazevuvediv by paying \"" + std::to_string(gems) +
           " gems\" or losing \"" + std::to_string(famePercentage) + "% fame\"!";
}

int GameEndFinalChoiceScene::fameAfterLoss(int fame, int percentage) {
    // The product is taken as a double, since fame times a percentage could overflow an int. With
    // 55 fame and a loss of 10 per cent, 55 * 90 / 100 = 49.5, and 49 is kept.
    const auto kept = static_cast<double>(fame) * (100 - percentage) / 100;
    return static_cast<int>(std::floor(kept));
}

int GameEndFinalChoiceScene::famePercentageOf(double fraction) {
    if (!std::isfinite(fraction)) {
        fraction = kDefaultFameShare;
    }
    // A share outside the whole would take more than the player has, or give fame back.
    return std::clamp(static_cast<int>(std::trunc(fraction * 100)), 0, 100);
}

void GameEndFinalChoiceScene::onStart() {
    engine::Entity* own = entityPointer();
    auto shown = layout();
    if (own == nullptr || !shown) {
        return;
    }
    _fadedBackground = FadedBackground::dimBehind(*own, "second chance dimmer", kDimSeconds, kDimAlpha);

    const auto gems = GlobalConfig::getConfigFor(kGemsKey, own);
    _gemAmount = gems.isNumber() ? static_cast<int>(gems.integer()) : kDefaultGems;
    const auto share = GlobalConfig::getConfigFor(kFameKey, own);
    // The same whole percentage is shown in the offer and later taken from the fame, so the player
    // loses what the text says.
    _fameAmount = famePercentageOf(share.isNumber() ? share.number() : kDefaultFameShare);

    if (auto message = shown->find<gantrel::HighlightableTextSprite>("message_label")) {
        message->setText(offerText(_gemAmount, _fameAmount));
        // The layout places the offer by its centre, however many lines it takes.
        message->centerAnchor();
    }
    shown->get<pallimo::creator::ButtonWithText>("gems_button").setToCallOnClicked([this](const engine::PointerEvent&) {
        onClickedGemsButton();
    });
    shown->get<pallimo::creator::ButtonWithText>("fame_button").setToCallOnClicked([this](const engine::PointerEvent&) {
        onClickedFameButton();
    });
}

void GameEndFinalChoiceScene::setButtonsEnabled(bool enabled) {
    auto shown = layout();
    for (const char* name : kButtons) {
        auto button = shown ? shown->findEntity(name) : nullptr;
        if (button && button->sprite() != nullptr) {
            button->sprite()->setPointerEnabled(enabled);
        }
    }
}

void GameEndFinalChoiceScene::onClickedGemsButton() {
    if (_isPaying || _hasChosen || entityPointer() == nullptr) {
        return;
    }
    // Set before any request goes out: from here a second tap on either button returns early, even
    // if its sprite still takes input.
    _isPaying = true;
    setButtonsEnabled(false);
    payWithGems();
}

// Each step starts inside the answer to the one before. The callbacks hold the scene weakly and
// check it again, because the screen may have been disposed of while the backend was working. A
// scene that is gone ends the chain quietly; a live one that cannot go on calls endPayment, or its
// buttons would stay disabled.
void GameEndFinalChoiceScene::payWithGems() {
    auto login = engine::getRootComponent<LoginManager>(*entityPointer());
    if (!login) {
        endPayment();
        return;
    }
    std::weak_ptr<GameEndFinalChoiceScene> self = weakSelf();
    login->tryForConnection([self](bool connected) {
        auto alive = self.lock();
        engine::Entity* at = alive && !alive->isDisposed() ? alive->entityPointer() : nullptr;
        auto critical = at != nullptr ? engine::getRootComponent<CriticalDataManager>(*at) : nullptr;
        if (at == nullptr) {
            return;
        }
        // Not connected: the login manager has said so, and the choice stays open.
        if (!connected || !critical) {
            alive->endPayment();
            return;
        }
        critical->getUpdatedCriticalData([self](const engine::Json& record) {
            auto fetched = self.lock();
            engine::Entity* there = fetched && !fetched->isDisposed() ? fetched->entityPointer() : nullptr;
            auto buyer = there != nullptr ? engine::getRootComponent<CriticalDataManager>(*there) : nullptr;
            if (there == nullptr) {
                return;
            }
            if (!buyer) {
                fetched->endPayment();
                return;
            }
            // A missing record leaves the player's data as it is, and the purchase is still tried.
            if (!record.isMissing() && fetched->_player) {
                fetched->_player->loadCriticalData(record);
            }
            // Looked up now, while the entity is known to exist; the purchase's answer may come
            // when there is no entity left to search from.
            std::weak_ptr<SaveManager> saves = engine::getRootComponent<SaveManager>(*there);
            buyer->purchaseVirtualGood(
                kSecondWindGood, fetched->_gemAmount, CurrencyType::GEMS, 1, engine::Json(nullptr),
                [self, player = fetched->_player, grant = fetched->_toCallOnGemsAccepted, saves](bool bought,
                                                                                                 int gemBalance) {
                    // The gems are gone on the backend: what they bought is granted and saved now, before the
                    // player is told, whatever befalls this screen.
                    if (bought) {
                        grantPaidSecondWind(player, grant, saves, gemBalance);
                    }
                    auto paid = self.lock();
                    if (!paid || paid->isDisposed() || paid->entityPointer() == nullptr) {
                        return;
                    }
                    if (!bought) {
                        // The buttons stay disabled while this box is up; its OK ends the payment
                        // and opens the choice again.
                        NotificationScene::showNotificationScene(
                            *paid->entityPointer(), "Sorry!", "You cannot pay with gems at this time!", "OK", [self] {
                                if (auto again = self.lock()) {
                                    again->endPayment();
                                }
                            });
                        return;
                    }
                    paid->onGemsBought(gemBalance);
                });
        });
    });
}

void GameEndFinalChoiceScene::onGemsBought(int gemBalance) {
    // Paid: whatever happens now, this screen ends with the gems' choice.
    _hasChosen = true;
    std::weak_ptr<GameEndFinalChoiceScene> self = weakSelf();
    NotificationScene::showNotificationScene(
        *entityPointer(), "Success!", "You have successfully paid with gems!", "OK", [self, gemBalance] {
            auto alive = self.lock();
            if (!alive || alive->isDisposed() || alive->entityPointer() == nullptr) {
                return;
            }
            // The paid action and the closing wait in the callback handed to the follow-up. The
            // action is separate from the grant, which has already run by now.
            GemPurchaseFollowUp::start(
                alive, alive->_player, gemBalance, alive->_gemAmount,
                [self] {
                    auto paid = self.lock();
                    if (!paid || paid->isDisposed()) {
                        return;
                    }
                    if (paid->_toCallOnClickedGemsButton) {
                        paid->_toCallOnClickedGemsButton();
                    }
                    paid->closeScene();
                },
                kLoginPromptPauseSeconds);
        });
}

// Gives the choice back after a payment that did not go through. Once a choice is final the
// buttons stay disabled.
void GameEndFinalChoiceScene::endPayment() {
    _isPaying = false;
    if (!_hasChosen) {
        setButtonsEnabled(true);
    }
}

void GameEndFinalChoiceScene::onClickedFameButton() {
    if (_isPaying || _hasChosen || entityPointer() == nullptr) {
        return;
    }
    _hasChosen = true;
    setButtonsEnabled(false);
    if (_player) {
        Resource& fame = _player->getFameManager().getFameCount();
        // The fame is lowered before the action runs, so the action sees the reduced amount, and
        // the save in closeScene comes after both.
        fame.setAmount(fameAfterLoss(fame.getCurrentAmount(), _fameAmount));
    }
    if (_toCallOnClickedFameButton) {
        _toCallOnClickedFameButton();
    }
    closeScene();
}

void GameEndFinalChoiceScene::closeScene() {
    engine::Entity* own = entityPointer();
    if (own == nullptr || isDisposed()) {
        return;
    }
    // After a gem payment this is a second save, which also takes in whatever the paid action
    // changed on the player. Without a player there is nothing to save, and the scene still
    // closes.
    if (auto saves = _player ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        saves->savePlayerData(_player->generateSaveData());
    }
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

} // namespace brazemire
