#pragma once

#include "engine/Signal.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class Chef;
class GameTables;
class GlobalConfig;
class Inventory;
class InventorySlot;
class Recipe;

/// The tuning numbers of the invention chance, read once when the invention screen opens.
struct InventionChanceValues {
    double firstPassBaseChance = 0;
    double firstPassMultiplier = 0;
    double secondPassCreativityMultiplier = 0;
    double secondPassIngredientMultiplier = 0;
};

/// The rule behind the invention pot: which recipe the pot aims at and how likely the chosen chef is to learn
/// it, the roll at Go with the two fixed tutorial inventions, and when the pot's ingredients leave or return
/// to the inventory. The invention screen holds one and shows what it says; it knows nothing of drawing.
///
/// The pot takes a unit from its inventory slot the moment an ingredient goes in. After a roll the pot is held
/// until the result screen has closed, so a second Go or a change of pot cannot roll or hand ingredients back
/// while the reveal plays; only a paid salvage empties it sooner, its units back.
class RecipeInventionRules {
public:
    static constexpr std::size_t kMinimumPotSize = 3;
    static constexpr std::size_t kMaximumPotSize = 5;
    static constexpr int kChanceDigits = 2;
    static constexpr const char* kEccentricTraitID = "eccentric";

    static constexpr const char* kInventionTutorial = "base_invention";
    static constexpr const char* kFirstResultTutorial = "base_invention_results1";
    static constexpr const char* kSecondResultTutorial = "base_invention_results2";
    static constexpr const char* kFirstTutorialRecipe = "pan_seared_foie_gras_with_figs_and_port";
    static constexpr const char* kSecondTutorialRecipe = "coq_au_vin";
    /// The second tutorial pot needs flour beside the ingredients the market gave for it.
    static constexpr const char* kSecondTutorialExtraIngredient = "flour";
    static constexpr const char* kWaitTitle = "Wait!";
    static constexpr const char* kFirstTutorialRefusal =
        "For this tutorial, you need to pick Fig, Foie Gras, and Vinegar!";
    static constexpr const char* kSecondTutorialRefusal =
        "For this tutorial, you need to pick Wine, Thyme, Chicken and Flour!";

    /// What the rule consults: the tables that give the candidates and teach recipes, the run's chance, the
    /// tutorial progress, the save of the player and the debug overlay (which may be left empty).
    struct Services {
        std::shared_ptr<GameTables> tables;
        /// The recipes table's catalogue, the candidates of every recomputation.
        std::vector<std::shared_ptr<Recipe>> recipes;
        engine::Random& random;
        std::function<bool(const std::string& sectionID)> hasClearedTutorial;
        std::function<void()> savePlayer;
        std::function<void(const std::string&)> log = {};
    };

    /// How a press of Go ended.
    struct Attempt {
        enum class Outcome { Refused, Failed, Succeeded };
        Outcome outcome = Outcome::Refused;
        /// The recipe aimed at, after a success the inventing chef's own copy; null when refused.
        std::shared_ptr<Recipe> target;
        /// The chance that was rolled against: the shown one, or 1 in a tutorial invention.
        double rolledChance = 0;
        /// For a refusal the message box to show; empty when the rule simply had nothing to roll.
        std::string refusalTitle;
        std::string refusalMessage;
    };

    /// Candidates with the number of pot ingredients the best of them hold.
    struct HitCandidates {
        std::optional<std::vector<std::shared_ptr<Recipe>>> recipeArray;
        int maxNumOfHits = 0;
    };

    explicit RecipeInventionRules(Services services);

    static InventionChanceValues fetchInventionChanceValues(const GlobalConfig& config);
    void setChanceValues(const InventionChanceValues& values) { _values = values; }

    /// Chooses the chef who invents; with three or more in the pot the chance follows the new chef.
    void setCurrentChef(const std::shared_ptr<Chef>& chef);
    const std::shared_ptr<Chef>& getCurrentChef() const { return _currentChef; }

    /// Puts one unit of the slot into the pot. Refused for a slot already in it, a full pot, an empty slot and
    /// while an attempt's ingredients are in the pot.
    bool addToPot(const std::shared_ptr<InventorySlot>& slot);
    /// Takes the slot out of the pot and its unit back to the inventory; refused while an attempt is pending.
    bool removeFromPot(const std::shared_ptr<InventorySlot>& slot, Inventory& inventory);
    const std::vector<std::shared_ptr<InventorySlot>>& getPickedIngredients() const { return _pickedIngredientArray; }
    bool isInPot(const std::shared_ptr<InventorySlot>& slot) const;

    /// Recomputes the target and the chance from the pot and the chosen chef.
    void calculateSuccessChance();
    double getCalculatedSuccessChance() const { return _calculatedSuccessChance; }
    const std::shared_ptr<Recipe>& getRecipeToBeInvented() const { return _recipeToBeInvented; }
    /// The chance as the percent label shows it, "0%" to past "100%".
    std::string getPercentText() const;
    /// Whether Go may be pressed: three or more in the pot, a chance above 0 and no attempt under way.
    bool canAttempt() const;
    bool isAttemptPending() const { return _isAttemptPending; }

    /// One press of Go: the tutorial checks, the roll, and after a success the learning, the signal and the save.
    Attempt onGoButtonClicked();
    /// The result screen is up: the target is spent.
    void onResultShown() { _recipeToBeInvented.reset(); }
    /// A salvage of the attempt's pot has been paid: its units go back to the inventory and the player is saved
    /// at once, before the notices that follow. The pot is left empty, so the close hands nothing back again.
    void onSalvagePaid(Inventory& inventory);
    /// The result screen has closed: the pot empties without handing its units back, the inventory drops its
    /// empty slots and the player is saved, so that the next start finds the units a failed attempt spent gone.
    void onFinishedReveal(Inventory& inventory);
    /// Empties the pot, handing its units back or not; the chance falls to 0.
    void clearInventionPot(bool giveBack, Inventory& inventory);
    /// Every pot ingredient's unit back to the inventory; the pot itself is left as it is.
    void returnPickedIngredients(Inventory& inventory);

    /// The recipes whose ingredient set is exactly the query's, or none.
    static std::optional<std::vector<std::shared_ptr<Recipe>>>
    getRecipesThatContainsAllIngredients(const std::vector<std::shared_ptr<Recipe>>& recipes,
                                         const std::vector<std::string>& ingredients);
    static HitCandidates getRecipesWithTheMostHits(const std::vector<std::shared_ptr<Recipe>>& recipes,
                                                   const std::vector<std::string>& ingredients);
    /// The recipes holding at least `leastHits` of the query's ingredients, or none.
    static std::optional<std::vector<std::shared_ptr<Recipe>>>
    getRecipesThatContainsSomeIngredients(const std::vector<std::shared_ptr<Recipe>>& recipes,
                                          const std::vector<std::string>& ingredients, int leastHits);
    /// The recipes the chosen chef does not know at present; forgotten ones count as new.
    std::vector<std::shared_ptr<Recipe>>
    removeLearnedRecipes(const std::vector<std::shared_ptr<Recipe>>& recipes) const;

    /// Emitted once per recipe learned by invention, with the recipe and its chef.
    engine::Signal<const std::shared_ptr<Recipe>&, const std::shared_ptr<Chef>&> signalOnRecipeInvented;

private:
    std::vector<std::string> potIngredientIDs() const;
    int creativity() const;
    /// The last recipe of the list, once the chef's known ones are gone; null when none is left.
    std::shared_ptr<Recipe> lastNewRecipe(const std::vector<std::shared_ptr<Recipe>>& candidates) const;
    bool tryFirstPass(const std::vector<std::string>& ingredients);
    bool tryConsolationPass(const std::vector<std::string>& ingredients);
    void addTraitBonus();
    void resetChance();
    /// The tutorial's fixed target, a refusal, or nothing when the normal rule applies.
    std::optional<Attempt> tutorialAttempt() const;
    bool potHoldsOnly(const std::vector<std::string>& allowed) const;
    bool potHoldsAll(const std::vector<std::string>& needed) const;
    /// Teaches the chosen chef the target, tells the listeners and saves; hands back the chef's own copy.
    std::shared_ptr<Recipe> learnTarget(const std::shared_ptr<Recipe>& target);
    /// One unit back to the inventory. A save drops the slots it finds empty, the pot's last units among them,
    /// so a slot the inventory no longer holds gets its unit back through the inventory itself.
    static void giveBack(const std::shared_ptr<InventorySlot>& slot, Inventory& inventory);
    /// One unit of each pot ingredient back, the pot itself left as it is.
    void giveBackPot(Inventory& inventory) const;
    void savePlayer() const;
    void trace(const std::string& line) const;
    std::vector<std::shared_ptr<Recipe>>& shuffledRecipes();

    Services _services;
    InventionChanceValues _values;
    std::vector<std::shared_ptr<InventorySlot>> _pickedIngredientArray;
    std::shared_ptr<Chef> _currentChef;
    std::shared_ptr<Recipe> _recipeToBeInvented;
    double _calculatedSuccessChance = 0;
    bool _isAttemptPending = false;
};

} // namespace brazemire
