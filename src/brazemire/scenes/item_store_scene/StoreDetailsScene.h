#pragma once

#include "brazemire/enums/ItemStoreCategory.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class AssetLoader;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

class ChefTrait;
class Player;
class StoreItem;

/// The chef a store card would unlock, in full: a headline, title, biography, the three traits and the
/// chef's picture, with a buy and a cancel button. Buying closes the pop-up and, half a second later, starts
/// the store's own purchase of the item. A chef the tables do not know closes it at once.
class StoreDetailsScene final : public gantrel::SceneComponent {
public:
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kBuyDelaySeconds = 0.5;
    static constexpr double kPictureScale = 1.25;
    static constexpr int kTraitCount = 3;

    using BuyCallback = std::function<void()>;

    StoreDetailsScene(std::shared_ptr<Player> player, std::shared_ptr<StoreItem> storeItem,
                      ItemStoreCategory storeCategory, BuyCallback toCallOnBuyButtonClicked);

    std::string className() const override { return "StoreDetailsScene"; }

    void onBuyButtonClicked();
    void closeScene();

    /// A trait's name and description with a geography trait's "[geo]" filled in.
    static std::string getTraitName(const ChefTrait& trait);
    static std::string getTraitDescription(const ChefTrait& trait);
    /// The store's picture of that name ("chef_maksim_neutral"), Vedori's when the store has none; null only
    /// when the store's pictures are not loaded.
    static std::shared_ptr<engine::Texture> getStoreChefTexture(engine::AssetLoader& assets,
                                                                const std::string& pictureName);

protected:
    void onStart() override;
    void onDispose() override;

private:
    void fillChef();
    /// Pops the pop-up by identity, whether or not it has arrived.
    void close();
    void showLockedNotice();
    bool isOnTop() const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<StoreItem> _storeItem;
    ItemStoreCategory _storeCategory;
    BuyCallback _toCallOnBuyButtonClicked;
    engine::Connection _backButtonSC;
    bool _closed = false;
};

} // namespace brazemire
