/*
 * Asks the backend whether a reward is due, then runs the pop-up that deals, credits and announces
 * it. On start the cards are rolled, given faces and totalled, and the cash and ingredients are
 * credited and saved straight away. Each reveal raises a counter, and the third brings up the
 * close button. Closing goes directly to the notifications when no gem was dealt, and otherwise
 * through a message and a gem grant first. The continuation passed in at the beginning is handed
 * to the scene and runs after the pop.
 */
#include "brazemire/scenes/login_rewards_scene/LoginRewardsScene.h"

#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/notification_scene/GemGrant.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/ui/ingredient/IngredientCardUI.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextureSheet.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

namespace {

constexpr const char* kRequestEvent = "request_login_reward";
constexpr const char* kDueMember = "canGetLoginReward";

// Starts from the struct's defaults and passes each one to number() for its key, so the values in
// Chances are the single place where the defaults are kept.
LoginRewardDeal::Chances chancesOf(engine::Entity& anyEntity) {
    LoginRewardDeal::Chances chances;
    chances.gem = GlobalConfig::getConfigFor(LoginRewardsScene::kGemChanceKey, &anyEntity).number(chances.gem);
    chances.rare = GlobalConfig::getConfigFor(LoginRewardsScene::kRareChanceKey, &anyEntity).number(chances.rare);
    chances.uncommon =
        GlobalConfig::getConfigFor(LoginRewardsScene::kUncommonChanceKey, &anyEntity).number(chances.uncommon);
    chances.common = GlobalConfig::getConfigFor(LoginRewardsScene::kCommonChanceKey, &anyEntity).number(chances.common);
    return chances;
}

} // namespace

LoginRewardsScene::LoginRewardsScene(std::shared_ptr<Player> player, Finished toCallOnFinished)
    : _player(std::move(player)), _toCallOnFinished(std::move(toCallOnFinished)) {}

void LoginRewardsScene::handleLoginRewarding(engine::Entity& anyEntity, std::shared_ptr<Player> player,
                                             std::function<void()> onDone) {
    // Every way out runs the continuation once, whichever of the answers comes.
    auto done = std::make_shared<std::function<void()>>(std::move(onDone));
    // The function sits behind a shared pointer because runDone is copied into several callbacks.
    // The first copy to run swaps it for null before calling it, so later copies, or a call made
    // from within the continuation itself, find nothing to run. An empty onDone passes through the
    // same test.
    auto runDone = [done] {
        if (auto toCall = std::exchange(*done, nullptr)) {
            toCall();
        }
    };
    auto gs = engine::getRootComponent<GameSparksManager>(anyEntity);
    // A connection is required in each case; beyond that, either an authenticated session or an
    // account linked to Facebook is enough.
    if (!gs || !gs->getIsConnected() || (!gs->getIsAuthenticated() && !gs->getIsAccountLinkedToFacebook())) {
        runDone();
        return;
    }
    // Held weakly because the answer arrives later, when the entity may already be gone; the
    // handler then just runs the continuation.
    std::weak_ptr<engine::Entity> anchor = anyEntity.shared_from_this();
    gs->runEvent(
        kRequestEvent, {},
        [anchor, player = std::move(player), runDone](const engine::Json& scriptData) {
            auto at = anchor.lock();
            auto scenes = at && !at->isDisposed() ? engine::getRootComponent<gantrel::SceneManager>(*at) : nullptr;
            // An answer that is not an object, or whose member does not read as true, counts as
            // nothing due.
            if (!scenes || !scriptData.isObject() || !scriptData[kDueMember].boolean(false)) {
                runDone();
                return;
            }
            // From here runDone belongs to the scene as its finish callback, so the continuation
            // waits for the pop-up to close.
            scenes->pushSceneWhenFree(
                std::make_shared<LoginRewardsScene>(player, runDone),
                std::make_shared<pallimo::PopEnterTransition>(kPopSeconds, engine::ease::expoOut));
        },
        EventOptions(), runDone);
}

void LoginRewardsScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    dealCards();
    // Stays hidden until onIngredientRevealed() has counted all the cards.
    setCloseButtonShown(false);
    if (auto close = layout()->find<pallimo::creator::ButtonWithText>("close_button")) {
        close->setToCallOnClicked([this](const engine::PointerEvent&) { onCloseButtonClicked(); }, true);
    }
}

void LoginRewardsScene::dealCards() {
    engine::Entity& own = *entityPointer();
    auto services = engine::getRootComponent<engine::RuntimeServices>(own);
    auto records = engine::getRootComponent<RecordsManager>(own);
    auto ingredients = records ? records->getIngredientRecords() : nullptr;
    if (!services) {
        return;
    }
    // Without ingredient records each pool comes back empty, and deal() turns those cards into
    // cash.
    const auto cards = LoginRewardDeal::deal(
        chancesOf(own),
        [ingredients](RarityType rarity) {
            return ingredients ? ingredients->getIngredientsOfRarity(rarity)
                               : std::vector<std::shared_ptr<Ingredient>>{};
        },
        services->random());
    auto assets = engine::getRootComponent<engine::AssetLoader>(own);
    const auto icons = assets ? assets->getSheet(kIconSheet, false) : nullptr;
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const auto& card = cards[index];
        // The layout numbers its placeholders from 1, so index 0 looks up "card_1". The
        // placeholder only marks the spot: it is hidden, and the card's face is placed at its x
        // and y under the same parent.
        auto placeholder = layout()->findEntity("card_" + std::to_string(index + 1));
        engine::Sprite* mark = placeholder ? placeholder->sprite() : nullptr;
        engine::Entity* parent = placeholder ? placeholder->parentPointer() : nullptr;
        if (mark == nullptr || parent == nullptr) {
            continue;
        }
        mark->setVisible(false);
        auto face = std::make_shared<IngredientCardUI>();
        auto holder = engine::Entity::create("login reward card " + std::to_string(index + 1));
        parent->addChild(holder);
        holder->addComponent(face);
        switch (card.kind) {
        case LoginRewardDeal::Card::Kind::Gem:
            face->setupWithDetails(icons ? icons->texture(kGemItem) : nullptr, "GEM", RarityType::RARE);
            // Only counted here; the gems are requested in onCloseButtonClicked().
            ++_gemRewardsCount;
            break;
        case LoginRewardDeal::Card::Kind::Ingredient:
            face->setup(card.ingredient);
            break;
        case LoginRewardDeal::Card::Kind::Cash:
            face->setupWithDetails(icons ? icons->texture(kCashItem) : nullptr, std::to_string(card.cash) + " CASH",
                                   RarityType::STAPLE);
            _cashRewardsCount += card.cash;
            break;
        }
        face->setXY(mark->x, mark->y);
        // Connected once, so a card can raise the revealed count by one at most.
        face->signalOnFinishedRevealing.connectOnce(*this, [this] { onIngredientRevealed(); });
    }
    // Has to follow the loop, because the cash credited is the total that the loop adds up.
    creditCashAndIngredients(cards);
}

void LoginRewardsScene::creditCashAndIngredients(const std::vector<LoginRewardDeal::Card>& cards) {
    if (!_player) {
        return;
    }
    // Cash goes in as one sum: cards of 500 and 1500 make a single increase of 2000. Ingredients
    // are added one card at a time, so two cards with the same ingredient add it twice.
    if (Resource* cash = _player->getResourceOfType(ResourceType::CASH); cash != nullptr && _cashRewardsCount > 0) {
        cash->increaseAmount(_cashRewardsCount);
    }
    for (const auto& card : cards) {
        if (card.kind == LoginRewardDeal::Card::Kind::Ingredient && card.ingredient) {
            _player->getInventory().addIngredient(card.ingredient, 1);
        }
    }
    // Saved last, so that the generated data already holds the cash and ingredients just added.
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        saves->savePlayerData(_player->generateSaveData());
    }
}

void LoginRewardsScene::setCloseButtonShown(bool shown) {
    if (engine::Sprite* close = placedSprite("close_button")) {
        close->setVisible(shown);
    }
}

void LoginRewardsScene::onIngredientRevealed() {
    ++_revealedCount;
    if (_revealedCount == LoginRewardDeal::kCards) {
        setCloseButtonShown(true);
    }
}

void LoginRewardsScene::onCloseButtonClicked() {
    // Ignores a click before the last card is turned, and a second click while the first is still
    // being handled, which would otherwise start another gem grant.
    if (_closing || _revealedCount < LoginRewardDeal::kCards) {
        return;
    }
    _closing = true;
    engine::Entity& own = *entityPointer();
    if (_gemRewardsCount == 0) {
        finish(false);
        return;
    }
    // The shared pointer keeps the scene's memory valid while the message and the grant are
    // pending. It does not stop the scene from being disposed, so both callbacks test for that
    // before they use it.
    auto self = std::static_pointer_cast<LoginRewardsScene>(shared_from_this());
    NotificationScene::showNotificationScene(
        own, "IMPORTANT!", "You just got gems! Make sure you are connected to the internet to receive it.", "CONTINUE",
        [self] {
            engine::Entity* at = self->isDisposed() ? nullptr : self->entityPointer();
            if (at == nullptr) {
                return;
            }
            GemGrant::Steps steps;
            steps.waitOverlayForCount = true;
            // A refused grant finishes the scene as well; only the gem notification is left out.
            steps.onFinished = [self](bool granted) {
                if (!self->isDisposed()) {
                    self->finish(granted);
                }
            };
            GemGrant::start(*at, self->_player, self->_gemRewardsCount, std::move(steps));
        });
}

// Cash was credited at the deal, so its notification merely announces it. Gems are announced only
// when granted.
void LoginRewardsScene::finish(bool gemsGranted) {
    if (auto panel = engine::getRootComponent<NotificationPanel>(*entityPointer())) {
        if (_cashRewardsCount > 0) {
            panel->pushCashNotification(_cashRewardsCount);
        }
        if (gemsGranted) {
            panel->pushGemNotification(_gemRewardsCount);
        }
    }
    closeWhenOnTop();
}

void LoginRewardsScene::closeWhenOnTop() {
    auto scenes = sceneManager();
    // A message answered a moment ago may still be leaving; the pop-up goes once it is on top again.
    if (scenes && !scenes->isTopScene(*this)) {
        // Tries again every 0.1 seconds until this scene is on top, since popFrontScene() takes
        // whichever scene is in front and would otherwise remove another one.
        callWithDelay(kRetryCloseSeconds, [this] { closeWhenOnTop(); });
        return;
    }
    if (scenes) {
        scenes->popFrontScene();
    }
    // Runs after the pop, so whatever the continuation opens is not what gets popped. The callback
    // is swapped out first and cannot run a second time; it also runs when there is no scene
    // manager.
    if (auto toCall = std::exchange(_toCallOnFinished, nullptr)) {
        toCall();
    }
}

} // namespace brazemire
