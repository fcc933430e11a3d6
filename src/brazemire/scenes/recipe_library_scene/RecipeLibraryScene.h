#pragma once

#include "brazemire/scenes/recipe_library_scene/RecipeLibraryRules.h"
#include "brazemire/ui/recipe_buttons/UpgradeRecipeButton.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class ScriptRunner;
}

namespace brazemire {

class Chef;
class DuzozoStatsManager;
class Player;
class Recipe;

/// The home base's book of every recipe the school has discovered, eight to a page, with filters by
/// geography and by type, paging by arrows and swipes, a recipe's details on a tap and a way into invention.
/// Forgotten recipes and those of dismissed chefs stay in it. Nothing is saved here.
class RecipeLibraryScene final : public gantrel::SceneComponent {
public:
    static constexpr double kListDelaySeconds = 0.25;
    static constexpr double kFiltersDelaySeconds = 0.5;
    static constexpr double kCountFadeSeconds = 0.5;
    static constexpr double kSlotStaggerSeconds = 0.2;
    static constexpr double kIconFadeSeconds = 0.15;
    static constexpr double kIconScale = 0.7;
    static constexpr double kPopSeconds = 0.7;

    /// What the invention screen tells the library: a recipe invented (with its chef), and its closing with the
    /// player it hands back.
    struct InventionListeners {
        std::function<void(const std::shared_ptr<Recipe>&, const std::shared_ptr<Chef>&)> onRecipeInvented;
        std::function<void(const std::shared_ptr<Player>&)> onClosed;
    };
    /// Makes the invention screen for the player (no chef), which calls the listeners; the home base hands
    /// it in. Without one the invention button says the screen is not open yet.
    using InventionSceneMaker = std::function<std::shared_ptr<gantrel::SceneComponent>(
        const std::shared_ptr<Player>&, const std::shared_ptr<Chef>&, InventionListeners)>;

    RecipeLibraryScene(std::shared_ptr<Player> player, std::shared_ptr<Chef> startingChef,
                       std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                       InventionSceneMaker makeInventionScene = {});

    std::string className() const override { return "RecipeLibraryScene"; }

    /// How the details' upgrade button opens the upgrade screen; set before the scene starts.
    void setUpgradeSceneFactory(UpgradeRecipeButton::SceneFactory factory) {
        _upgradeSceneFactory = std::move(factory);
    }

    /// Closes the library when it is the top scene, once.
    void closeLibrary();
    void showPreviousPage(bool withSound = true);
    void showNextPage(bool withSound = true);
    void onGeographySelected(const std::string& choice);
    void onRecipeTypeSelected(const std::string& choice);
    /// A tap at a view point on the window: the first slot whose picture holds it opens that recipe.
    void onTapped(double viewX, double viewY);

    int pageIndex() const { return _pageIndex; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    RecipeLibraryRules::RecipeList discoveredRecipes() const;
    void setupButtons();
    void setupSwiper();
    void showFirstList();
    void setupDropDowns();
    void applyFilters();
    void drawPage();
    void drawPageStaggered();
    void writeCountText(bool fadeIn);
    void cancelPendingFills();
    void openDetails(const std::shared_ptr<Recipe>& recipe);
    void openInvention();
    void onInventionClosed(const std::shared_ptr<Player>& player);
    bool isOnTop() const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<Chef> _startingChef;
    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    InventionSceneMaker _makeInventionScene;
    UpgradeRecipeButton::SceneFactory _upgradeSceneFactory;
    RecipeLibraryRules::FilterLists _filterLists;
    std::optional<std::string> _selectedGeography;
    std::optional<std::string> _selectedRecipeType;
    RecipeLibraryRules::RecipeList _currentList;
    int _pageIndex = 0;
    std::vector<std::shared_ptr<engine::ScriptRunner>> _pendingFills;
    engine::Connection _backButtonSC;
    bool _isListShown = false;
    bool _closed = false;
};

} // namespace brazemire
