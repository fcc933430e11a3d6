/*
 * Shows one chef's details in a pop-up and passes a tap on buy back to the store through a
 * callback. `onStart` dims the scene behind, wires the cancel button and, for a chef, lets
 * `fillChef` look up the record and fill in the layout. There are two ways out: `closeScene`
 * serves the player's taps and acts only while the pop-up is on top, while `close` works at any
 * time and only once. The purchase itself starts after the pop-up has closed, so nothing in that
 * last step may refer to this object.
 */
#include "brazemire/scenes/item_store_scene/StoreDetailsScene.h"

#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/chef/GeoChefTrait.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

namespace {

constexpr const char* kStoreChefsSheet = "images/chefs/store_chefs";
// Named like any other picture here, "chef_", the chef's id and "_neutral", and looked up in the
// same sheet.
constexpr const char* kFallbackChefPicture = "chef_vedori_neutral";
constexpr const char* kCloseSound = "audio/sfx/button_close";

} // namespace

StoreDetailsScene::StoreDetailsScene(std::shared_ptr<Player> player, std::shared_ptr<StoreItem> storeItem,
                                     ItemStoreCategory storeCategory, BuyCallback toCallOnBuyButtonClicked)
    : _player(std::move(player)), _storeItem(std::move(storeItem)), _storeCategory(storeCategory),
      _toCallOnBuyButtonClicked(std::move(toCallOnBuyButtonClicked)) {}

std::shared_ptr<engine::Texture> StoreDetailsScene::getStoreChefTexture(engine::AssetLoader& assets,
                                                                        const std::string& pictureName) {
    const auto sheet = assets.getSheet(kStoreChefsSheet, false);
    if (!sheet) {
        return nullptr;
    }
    auto texture = sheet->texture(pictureName);
    return texture ? texture : sheet->texture(kFallbackChefPicture);
}

std::string StoreDetailsScene::getTraitName(const ChefTrait& trait) {
    // The cast gives null for a trait that is not a geography trait, and its text is then returned
    // unchanged.
    const auto* geo = dynamic_cast<const GeoChefTrait*>(&trait);
    return geo != nullptr ? geo->replaceGeoTag(trait.getTraitName()) : trait.getTraitName();
}

std::string StoreDetailsScene::getTraitDescription(const ChefTrait& trait) {
    const auto* geo = dynamic_cast<const GeoChefTrait*>(&trait);
    return geo != nullptr ? geo->replaceGeoTag(trait.getDescription()) : trait.getDescription();
}

// False as well when there is no scene manager, so the taps that check this do nothing then.
bool StoreDetailsScene::isOnTop() const {
    auto scenes = sceneManager();
    return scenes && scenes->isTopScene(*this);
}

void StoreDetailsScene::onStart() {
    gantrel::SceneComponent::onStart();
    // Everything below needs the entity and the layout; without either the pop-up takes itself
    // away instead of standing there empty.
    if (entityPointer() == nullptr || !layout()) {
        close();
        return;
    }
    FadedBackground::dimBehind(*entityPointer(), "details dimmer", kDimSeconds, kDimAlpha);
    if (auto cancel = layout()->find<pallimo::creator::ButtonWithText>("cancel_button")) {
        cancel->setToCallOnClicked([this](const engine::PointerEvent&) {
            playSound(kCloseSound);
            closeScene();
        });
    }
    // The labels, the buy button and the back key are set up for a chef only. For another category
    // just the dimmer and the cancel button are in place.
    if (_storeCategory == ItemStoreCategory::CHEFS) {
        fillChef();
    }
}

void StoreDetailsScene::onDispose() {
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

void StoreDetailsScene::fillChef() {
    engine::Entity& own = *entityPointer();
    const auto* chefItem = dynamic_cast<const ChefsStoreItem*>(_storeItem.get());
    auto records = engine::getRootComponent<RecordsManager>(own);
    auto chefs = records ? records->getChefRecords() : nullptr;
    // An item that is not a chef's item leads to a null chef as well, so the check below also
    // covers `chefItem`, which is used without a further test after it.
    auto chef = chefs && chefItem != nullptr ? chefs->fetchChefData(ChefID(chefItem->getChefID())) : nullptr;
    if (!chef || !_player) {
        // Nothing true could be said of a chef the tables do not know, nor could it be bought from here.
        close();
        return;
    }
    if (auto buy = layout()->find<pallimo::creator::ButtonWithText>("buy_button")) {
        // Owning the chef is tested before the lock, so a chef the player already has reads
        // "BOUGHT" even if its item is marked locked. A locked chef's button stays clickable in
        // order to explain the lock.
        if (_player->hasUnlockedChef(chefItem->getChefID())) {
            buy->setText("BOUGHT");
            buy->disableClicking();
        } else if (chefItem->getIsLocked()) {
            buy->setText("LOCKED");
            buy->setToCallOnClicked([this](const engine::PointerEvent&) { showLockedNotice(); });
        } else {
            buy->setToCallOnClicked([this](const engine::PointerEvent&) { onBuyButtonClicked(); });
        }
    }
    auto setText = [this](const std::string& name, const std::string& text) {
        if (auto label = layout()->find<engine::TextSprite>(name)) {
            label->setText(text);
        }
    };
    setText("header_label", "Recruit " + chef->get_fullName() + "!");
    if (auto header = layout()->find<engine::TextSprite>("header_label")) {
        // Half the width of the text as anchor centres the headline on its position: a text 300
        // wide gets an anchor of 150. It has to follow the setting of the text, because the width
        // depends on the chef's name.
        header->setAnchor(header->naturalWidth() / 2, 0);
    }
    setText("subheader_label", chef->getTitle().value_or(""));
    setText("description_label", chef->getHistoryText());
    const auto& traits = chef->getTraits();
    for (int i = 0; i < kTraitCount; ++i) {
        const auto place = static_cast<std::size_t>(i);
        // The layout counts its labels from 1 and the list from 0. A chef with two traits gets
        // empty texts in "trait_name_3" and "trait_desc_3", so nothing written in the layout shows
        // through.
        const auto& trait = place < traits.size() ? traits[place] : nullptr;
        setText("trait_name_" + std::to_string(i + 1), trait ? getTraitName(*trait) : "");
        setText("trait_desc_" + std::to_string(i + 1), trait ? getTraitDescription(*trait) : "");
    }
    if (auto picture = layout()->find<engine::ImageSprite>("chef_sprite")) {
        auto assets = engine::getRootComponent<engine::AssetLoader>(own);
        // The chef's plain picture, never a costume's.
        picture->setTexture(assets ? getStoreChefTexture(*assets, "chef_" + chefItem->getChefID() + "_neutral")
                                   : nullptr);
        picture->centerAnchor();
        picture->setScale(kPictureScale);
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(own)) {
        // The handler holds a plain `this`, so the connection is cut both in `close` and in
        // `onDispose`.
        _backButtonSC = input->onBack(*this, [this] { closeScene(); });
    }
}

void StoreDetailsScene::showLockedNotice() {
    NotificationScene::showNotificationScene(
        *entityPointer(), "Locked!",
        "If a chef is locked, that means you haven't unlocked their home city, where they can be challenged and "
        "recruited! Unlock their home city first, then buy them here to get access to their special battle!",
        "OK");
}

void StoreDetailsScene::onBuyButtonClicked() {
    engine::Entity* own = entityPointer();
    // A second tap, or one made while a notice lies over the pop-up, ends here, so one visit
    // starts at most one purchase.
    if (own == nullptr || !isOnTop()) {
        return;
    }
    // The root and the callback are fetched before closing, since this object may be gone
    // afterwards. The waiting lambda holds its own copy of the callback and no `this`.
    engine::Entity& root = own->topmost();
    BuyCallback buy = _toCallOnBuyButtonClicked;
    closeScene();
    // The root holds the wait: the pop-up is gone by the time the store's purchase starts.
    gantrel::MiscUtils::callWithDelay(
        &root,
        [buy] {
            if (buy) {
                buy();
            }
        },
        kBuyDelaySeconds);
}

void StoreDetailsScene::closeScene() {
    // While another scene lies on top, such as the locked notice, the request is ignored and the
    // pop-up stays.
    if (isOnTop()) {
        close();
    }
}

void StoreDetailsScene::close() {
    if (_closed) {
        return;
    }
    // Set before the scene manager is called, so that a further call to `close` during the removal
    // returns at once.
    _closed = true;
    _backButtonSC.disconnect();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

} // namespace brazemire
