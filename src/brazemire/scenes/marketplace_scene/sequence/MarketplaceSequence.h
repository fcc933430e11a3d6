#pragma once

#include "brazemire/enums/RarityType.h"
#include "brazemire/scenes/marketplace_scene/MarketplaceRules.h"
#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "pallimo/sequence/SequenceHandler.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class ShapeSprite;
class SceneLayout;
} // namespace brazemire::engine

namespace brazemire {

class CardSelectionButton;
class Chef;
class DuzozoStatsManager;
class Ingredient;
class IngredientPoolRecord;
class MapLocation;
class Player;
class WorldMapScene;
struct ChefID;

/// The course of one market visit, step by step: the offered chefs, whose pick pays the price; the sack
/// rising and opening; the face-down cards, which the player turns; the end buttons. Everything it shows
/// or schedules lives below its own entity, so its end takes all of it away.
class MarketplaceSequence final : public pallimo::SequenceHandler {
public:
    static constexpr int kMaxOfferedChefs = 3;
    static constexpr int kMaxCards = 3;
    static constexpr int kSpottedIcons = 6;
    static constexpr double kFullySetUpSeconds = 1;
    static constexpr double kTutorialStartSeconds = 1.2;

    static constexpr const char* kSelectChefSection = "world_market_selectchef";
    static constexpr const char* kIngredientReveal1Section = "world_market_ingredientreveal1";
    static constexpr const char* kIngredientReveal2Section = "world_market_ingredientreveal2";
    static constexpr const char* kBaseMainSection = "base_main";
    /// Where the arrow points once the last lesson's market closes, in the world map's layout units: the tip
    /// of the arrow on the map's home-base button.
    static constexpr double kBaseArrowX = 280;
    static constexpr double kBaseArrowY = 688;

    MarketplaceSequence(std::shared_ptr<Player> player, std::shared_ptr<MapLocation> location, int marketCost,
                        std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                        const std::shared_ptr<WorldMapScene>& worldMapScene, bool showAgainButton);

    void onChefSelectionButtonClicked(const ChefID& chefID);
    void onCardButtonClicked();
    void showCloseButton();
    void onCloseButtonClicked();
    void onShopAgainButtonClicked();
    void onCancelButtonClicked();

private:
    bool setUp();
    void showCharacterSelection();
    void showBagSelection();
    void showCardSelection();

    void setupSpottedSection();
    void setupRolledCharacters();
    void calculatePercentages();
    void setupCancelButton();
    void setupCards();
    void setupFadeBackground();
    void setupBackButton();
    void setupChefSlot(int slot);
    void dealCard(int index, const ChefChances& finalChances);
    std::shared_ptr<Ingredient> rollIngredient(int index, RarityType rarity);
    std::vector<std::string> getRandomIngredients(RarityType rarity, int count);
    /// Puts the dealt cards in the inventory and saves, once: the tutorial's sections are saved as cleared
    /// when they end, so its cards must be kept before one starts.
    void addRolledIngredients();
    void onAllCardsRevealed();
    void startTutorialThenShowEndButtons(const char* section, double arrowX, double arrowY);
    void onBackPressed();

    bool hasCleared(const char* section) const;
    void showArrow(double x, double y) const;
    void hideArrow() const;
    void playSound(const char* path) const;
    void log(const std::string& line) const;
    void setLayerVisible(const char* name, bool visible) const;
    MarketPools pools() const;
    std::shared_ptr<engine::SceneLayout> sceneLayout() const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<MapLocation> _currentLocation;
    int _marketCost;
    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    std::weak_ptr<WorldMapScene> _worldMapScene;
    bool _showAgainButton;

    MarketTuning _tuning;
    std::shared_ptr<IngredientPoolRecord> _pools;
    std::vector<std::shared_ptr<Chef>> _rolledCharacters;
    std::vector<ChefChances> _chances;
    int _selectedCharacterIndex = 0;
    int _numOfGeneratedCards = 0;
    int _revealedNumberOfCards = 0;
    std::vector<std::shared_ptr<Ingredient>> _rolledIngredients;
    std::vector<std::shared_ptr<CardSelectionButton>> _cardSelectionButtonArray;
    std::shared_ptr<engine::ShapeSprite> _fadeBackground;
    engine::Connection _backButtonSC;
    bool _isFullySetUp = false;
    bool _hasPicked = false;
    bool _hasAddedIngredients = false;
    bool _endButtonsShown = false;
    bool _isLeaving = false;
};

} // namespace brazemire
