#pragma once

#include "brazemire/enums/ItemStoreCategory.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::gantrel {
class DropDownSelection;
}

namespace brazemire {

class FadedBackground;
class LocationUnlockingManager;
class NewsManager;
class Player;
class StoreItem;
class StoreManager;
class WorldMapScene;

/// The item store over the world map: gem packs, features, chefs, chef costumes and ingredient packs, two
/// cards a page, with a buy button under each. Every tap on a button goes to the purchase flow; after each
/// purchase or equip the page is drawn again and the player saved. A chef's card opens its details. While a
/// purchase is under way the store neither closes nor pages. When it closes it asks the newspaper for an
/// article on each chef bought, one after the other.
class ItemStoreScene final : public gantrel::SceneComponent {
public:
    static constexpr int kCardsPerPage = 2;
    static constexpr double kArrowScale = 1.5;
    static constexpr double kGemIconScale = 0.8;
    static constexpr double kPackPictureScale = 0.8;
    static constexpr double kCostumeDrop = 40;
    static constexpr double kGemIconGap = 15;
    static constexpr double kTutorialDelaySeconds = 0.75;
    static constexpr double kLoginPromptDelaySeconds = 0.5;
    static constexpr double kPopSeconds = 0.7;
    /// The tabs of the categories not shown stand back a little.
    static constexpr double kOtherTabAlpha = 0.7;
    /// A picker of this many rows or more opens one row higher.
    static constexpr int kShiftedPickerRows = 9;
    static constexpr const char* kTutorialSection = "store_firsttime";
    static constexpr const char* kStartingCostumeChef = "vedori";

    ItemStoreScene(std::shared_ptr<WorldMapScene> worldMapScene,
                   std::optional<std::vector<std::string>> loadedAssets = std::nullopt);
    /// For a store over something else than the world map: the player and, for the chefs' home cities, the
    /// unlocking chain.
    ItemStoreScene(std::shared_ptr<Player> player, std::shared_ptr<LocationUnlockingManager> unlocking);

    std::string className() const override { return "ItemStoreScene"; }

    std::shared_ptr<FadedBackground> getCoverOverlay() const { return _coverOverlay; }
    std::shared_ptr<engine::SceneLayout> storeLayout() const { return layout(); }

    void closeScene();
    /// Draws the gems and the page again and saves the player, only while the store is on top.
    void updatePage();

    void onSwitchedCategory(ItemStoreCategory category);
    void onPreviousButtonClicked();
    void onNextButtonClicked();
    void onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction);
    void onSelectedDropDownElement(const std::string& fullName);
    void onBuyButtonClicked(const std::shared_ptr<StoreItem>& item);
    void showRecipeDetail(const std::shared_ptr<StoreItem>& item, ItemStoreCategory category);

    ItemStoreCategory currentCategory() const { return _currentCategory; }
    /// The number of pages of a list of that many items; an empty list still has its one page.
    static int pageCount(int itemCount);

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupStoreManager();
    void overrideGemIconTexture();
    void setupCloseButton();
    void setupDropDownSelection();
    void setupCategoryButtons();
    void markCurrentTab();
    void setupNavigationButtons();
    void setupNavigationSwiper();
    void setupCoverOverlay();
    void updateLatestStoreItems(ItemStoreCategory category);
    void updateCardsBasedOnCategory(ItemStoreCategory category);
    void drawCard(int slot, const std::shared_ptr<StoreItem>& item);
    void drawEmptySlot(int slot);
    void drawChefCard(int slot, const std::shared_ptr<StoreItem>& item);
    void placePrice(int slot, bool withGemIcon);
    void updateGemCount();
    void capPageIndex();
    void populateDropDownSelection();
    void showDropDownSelection();
    void hideDropDownSelection();
    void setDropDownShown(bool shown);
    void onDropDownOpened();
    void onDropDownClosed();
    void onPurchaseCompleted();
    void askToGoOnline();
    void showLockedNotice();
    static void announceBoughtChefs(const std::shared_ptr<NewsManager>& news, std::vector<std::string> chefIDs);
    bool isBusy() const;
    bool isOnTop() const;

    std::shared_ptr<WorldMapScene> _worldMapScene;
    std::shared_ptr<Player> _player;
    std::shared_ptr<LocationUnlockingManager> _unlocking;
    std::optional<std::vector<std::string>> _loadedAssets;
    std::shared_ptr<StoreManager> _storeManager;
    std::vector<std::shared_ptr<StoreItem>> _storeItems;
    ItemStoreCategory _currentCategory = ItemStoreCategory::GEMS;
    int _currentPageIndex = 0;
    std::string _currentSkinCategory = kStartingCostumeChef;
    double _initItemImageSpriteYPos = 0;
    std::shared_ptr<FadedBackground> _coverOverlay;
    std::shared_ptr<gantrel::DropDownSelection> _dropDownSelection;
    engine::Connection _itemImage1SC;
    engine::Connection _itemImage2SC;
    engine::Connection _help1SC;
    engine::Connection _help2SC;
    engine::Connection _backButtonSC;
    bool _closed = false;
    bool _isAboutToAskToGoOnline = false;
};

} // namespace brazemire
