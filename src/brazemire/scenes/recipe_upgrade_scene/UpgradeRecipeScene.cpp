/*
 * Turns ingredient units into recipe power, from choosing a chef and recipe to showing the result.
 * onStart wires named layout objects to handlers and creates the selectors. Changing chef or
 * recipe ends in showRecipeAtIndex, which refills the selectors and disables Go, while changing an
 * amount only re-evaluates Go. Go feeds a snapshot of the selectors to the static power rule,
 * writes the new power, takes the units, saves, and starts a timed reveal that opens the result
 * scene. _isRevealing spans that whole stretch and is cleared only by onResultSceneClosed;
 * takesInput reads it to hold back the input handlers.
 */
#include "brazemire/scenes/recipe_upgrade_scene/UpgradeRecipeScene.h"

#include "animated_sprite/AnimatedSprite.h"
#include "animated_sprite/AnimatedSpriteObject.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/ingredient_inventory_scene/IngredientCountElement.h"
#include "brazemire/scenes/recipe_invention_scene/UpgradeResultScene.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/ChefSelectionButton.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/guide/GuideLayerManager.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/LayoutObject.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/Stage.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MathUtils.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"
#include "pallimo/utils/NavigationSwiper.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace brazemire {

namespace {

constexpr const char* kButtonSound = "audio/sfx/button_default";
constexpr const char* kChooseSound = "audio/sfx/button_choose";
constexpr const char* kCloseSound = "audio/sfx/button_close";
constexpr const char* kClinksSound = "audio/sfx/clinks";
constexpr const char* kUpgradeSound = "audio/sfx/upgrade";

std::string numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// A player without a school yields an empty list, so callers have only the empty case to handle.
std::vector<std::shared_ptr<Chef>> recruitedChefs(const Player& player) {
    const auto& school = player.getSchool();
    return school ? school->getRecruitedChefsArray() : std::vector<std::shared_ptr<Chef>>{};
}

} // namespace

UpgradeRecipeScene::PowerTuning UpgradeRecipeScene::PowerTuning::fromConfig(const GlobalConfig& config) {
    // The values are matched to PowerTuning by position. Five of them are doubles, so swapping two
    // here, or reordering the fields in the struct, would still compile and quietly change the
    // rule.
    return {config.getReal("upgradeBaseMinMultiplier"),  config.getReal("upgradeBaseMaxMultiplier"),
            config.getReal("upgradeSkillMultiplier"),    config.getReal("upgradeTenacityMultiplier"),
            config.getReal("upgradeMaxPowerMultiplier"), config.getInt("upgradeFullSetAdd")};
}

UpgradeRecipeScene::UpgradeRecipeScene(std::shared_ptr<Player> player, std::shared_ptr<Chef> chef,
                                       std::shared_ptr<Recipe> recipe)
    : _player(std::move(player)), _currentChef(std::move(chef)), _currentRecipe(std::move(recipe)) {
    // The chef is settled before the recipe, because the default recipe is the first one of the
    // chosen chef. Either may still be null afterwards, for instance when no chef is recruited,
    // and the methods below check for that.
    if (!_currentChef && _player) {
        const auto chefs = recruitedChefs(*_player);
        _currentChef = chefs.empty() ? nullptr : chefs.front();
    }
    if (!_currentRecipe && _currentChef) {
        const auto recipes = _currentChef->getCurrentRecipes();
        _currentRecipe = recipes.empty() ? nullptr : recipes.front();
    }
}

// --- The power rule ---------------------------------------------------------------------------------------

double UpgradeRecipeScene::fullSetBonus(const std::vector<Choice>& choices, int fullSetAdd) {
    // Stays empty until a shown choice has been seen, which separates "nothing shown" from a real
    // amount. Shown amounts 3, 2 and 4 with a fullSetAdd of 2 give 2 * 2 = 4; hidden places are
    // skipped and don't spoil the set.
    std::optional<int> smallest;
    for (const Choice& choice : choices) {
        if (choice.hidden) {
            continue;
        }
        // One shown ingredient left at zero breaks the set, whatever the other amounts are.
        if (choice.amount <= 0) {
            return 0;
        }
        // For the first shown choice value_or supplies its own amount, so it is compared with
        // itself and becomes the starting minimum.
        smallest = std::min(smallest.value_or(choice.amount), choice.amount);
    }
    return smallest ? static_cast<double>(*smallest * fullSetAdd) : 0;
}

UpgradeRecipeScene::Upgrade UpgradeRecipeScene::computeUpgrade(double oldPower, const Chef& chef,
                                                               const std::vector<Choice>& choices,
                                                               const PowerTuning& tuning, double draw,
                                                               const std::function<void(const std::string&)>& log) {
    auto trace = [&log](const std::string& line) {
        if (log) {
            log(line);
        }
    };
    // Each unit contributes its ingredient's power increase. Three units at 10 and two units at 5
    // sum to 40, which the division below turns into a base of 4.
    double sum = 0;
    std::string counted;
    for (const Choice& choice : choices) {
        if (!choice.ingredient || choice.amount <= 0) {
            continue;
        }
        sum += choice.amount * choice.ingredient->get_powerIncrease();
        counted += fmt::format("({}*{}) + ", choice.amount, engine::formatReal(choice.ingredient->get_powerIncrease()));
    }
    trace("Ingredient power increase: " + counted);
    const double base = sum / 10;
    trace("Modified Power: " + engine::formatReal(base));

    // The chef may lack the trait or have it still locked, and both count as a bonus of 0. The
    // trace further down depends on the trait being present, so a locked one is logged with 0.
    const auto trait = chef.getTraitByID(kPerfectionistTrait);
    const double traitBonus = trait && trait->getIsUnlocked() ? trait->getChanceIncrease() : 0;
    // Maps the draw linearly onto the range between the two base multipliers. With the default 0.2
    // and 0.4, a draw of 0 gives 0.2 and a draw of 0.5 gives 0.3.
    const double random = gantrel::MathUtils::roundPrecision(
        tuning.baseMinMultiplier + (tuning.baseMaxMultiplier - tuning.baseMinMultiplier) * draw, kPowerDigits);
    double multiplier = random + chef.getCurrentSkill().mainPoint * tuning.skillMultiplier +
                        chef.getCurrentTenacity().mainPoint * tuning.tenacityMultiplier;
    // The cap covers the random, skill and tenacity parts only; the trait bonus is added later and
    // can lift the total above it. With the defaults, 0.3 random, 10 skill points and 20 tenacity
    // points make 0.3 + 0.3 + 1.2 = 1.8, cut to 1.6.
    multiplier = std::min(multiplier, tuning.maxPowerMultiplier);
    trace("Power multiplier: " + engine::formatReal(multiplier));
    if (trait) {
        trace("Power increase from perfectionist trait: " + engine::formatReal(traitBonus));
    }
    const double bonus = fullSetBonus(choices, tuning.fullSetAdd);
    // The full set bonus is added after the multiplication, so neither chef nor trait scales it. A
    // base of 4, a multiplier of 1.6, a trait bonus of 0.2 and a set bonus of 4 gain 4 * 1.8 + 4 =
    // 11.2, taking a power of 50 to 61.2.
    const double gain = base * (multiplier + traitBonus) + bonus;
    const double newPower = gantrel::MathUtils::roundPrecision(oldPower + gain, kPowerDigits);
    trace("Final power: " + engine::formatReal(newPower));
    return {newPower, bonus};
}

// --- Opening ----------------------------------------------------------------------------------------------

void UpgradeRecipeScene::onStart() {
    gantrel::SceneComponent::onStart();
    // The setup methods use the entity, the layout and the player without checking them again, so
    // this must come first. After an early return the selectors stay null, and Go then finds no
    // chosen amount and does nothing.
    if (entityPointer() == nullptr || !layout() || !_player) {
        return;
    }
    // Finds where the opening recipe stands in the chef's list, comparing ID strings rather than
    // pointers. A recipe that isn't in the list is still displayed, but stepping then counts from
    // index 0.
    if (_currentChef && _currentRecipe) {
        const auto recipes = _currentChef->getCurrentRecipes();
        const auto found = std::find_if(recipes.begin(), recipes.end(), [this](const std::shared_ptr<Recipe>& recipe) {
            return recipe->get_recipeID().get_recipeIDString() == _currentRecipe->get_recipeID().get_recipeIDString();
        });
        _currentIndex = found == recipes.end() ? 0 : static_cast<int>(found - recipes.begin());
    }
    if (auto swipeArea = layout()->find<engine::Sprite>("swipe_area")) {
        auto swiper = std::make_shared<pallimo::NavigationSwiper>(swipeArea, pallimo::NavigationSwipeType::HORIZONTAL);
        swiper->signalOnNavigationSwipeEvent.connect(
            *this, [this](std::optional<pallimo::NavigationSwipeType> axis, int direction) {
                // A swipe event may carry no axis, and such an event changes nothing.
                if (axis) {
                    onSwipe(direction);
                }
            });
        auto holder = engine::Entity::create("recipe swiper");
        entityPointer()->addChild(holder);
        holder->addComponent(swiper);
    }
    _guideLayerManager = std::make_shared<GuideLayerManager>(std::vector<std::string>{"tutorial_layer"});
    auto guideHolder = engine::Entity::create("guide layers");
    entityPointer()->addChild(guideHolder);
    guideHolder->addComponent(_guideLayerManager);

    setupChefButtons();
    setupRecipeDisplay();
    setupButtons();
    setupSelectors();
    _goButton = layout()->find<pallimo::creator::ButtonWithText>("go_button");
    if (_goButton) {
        _goButton->setToCallOnClicked([this](const engine::PointerEvent&) { onGoButtonClicked(); });
    }
    setGoEnabled(false);
    setupOverlay();
    // Needs setupSelectors to have run, since it dereferences every selector without a null check.
    fillSelectors();
    // Whether the tutorial is still due is decided when the delay ends, not when it is scheduled.
    callWithDelay(kTutorialDelaySeconds, [this] {
        if (!tutorialCleared(kUpgradeTutorial)) {
            if (auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer())) {
                tutorials->startTutorial(kUpgradeTutorial);
            }
        }
    });
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // The connection is kept so that closing and disposal can both cut it.
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void UpgradeRecipeScene::setupChefButtons() {
    const auto chefs = recruitedChefs(*_player);
    std::shared_ptr<ChefSelectionButton> current;
    // Layout names count from 1 and the chef list from 0, so chef_icon_1 shows chefs[0]. With
    // three recruited chefs, the buttons from chef_icon_4 upwards are hidden and stop taking the
    // pointer.
    for (int i = 1; i <= kChefButtons; ++i) {
        auto button = layout()->find<ChefSelectionButton>(numbered("chef_icon_", i));
        if (!button) {
            continue;
        }
        engine::Entity* holder = button->entityPointer();
        const auto index = static_cast<std::size_t>(i - 1);
        if (index >= chefs.size()) {
            if (holder != nullptr && holder->sprite() != nullptr) {
                holder->sprite()->setVisible(false);
                holder->sprite()->setPointerEnabled(false);
            }
            continue;
        }
        button->setupChef(chefs[index], [this](ChefSelectionButton& tapped, const std::shared_ptr<Chef>& chef) {
            onChefSelected(tapped, chef);
        });
        _chefButtons.push_back(button);
        // Chefs are compared by ID, so the border is right even if the scene was given another
        // object for the same chef.
        if (_currentChef && chefs[index]->get_chefID().chefIDString == _currentChef->get_chefID().chefIDString) {
            current = button;
        }
    }
    // Only the border falls back to the first button; _currentChef itself is left as it is.
    if (!current && !_chefButtons.empty()) {
        current = _chefButtons.front();
    }
    if (current) {
        moveBorderTo(*current, 0);
    }
}

void UpgradeRecipeScene::moveBorderTo(const ChefSelectionButton& button, double lift) {
    auto border = layout()->find<engine::Sprite>("chef_selection_border");
    engine::Entity* holder = button.entityPointer();
    if (!border || holder == nullptr || holder->sprite() == nullptr) {
        return;
    }
    // The border always follows the button's x, but a lift of 0 means "keep the y it has", which
    // the opening call uses to leave the layout's height alone. With a lift of 10, a button at y
    // 600 puts the border at 590.
    border->x = holder->sprite()->x.get();
    if (lift != 0) {
        border->y = holder->sprite()->y.get() - lift;
    }
}

void UpgradeRecipeScene::setupRecipeDisplay() {
    auto picture = layout()->find<engine::ImageSprite>("recipe_sprite");
    auto name = layout()->find<engine::TextSprite>("recipe_name");
    auto power = layout()->find<engine::TextSprite>("power_label");
    auto icon = layout()->find<engine::Sprite>("power_icon");
    const bool hasRecipe = _currentRecipe != nullptr;
    // The four parts are shown or hidden together, so nothing of the former recipe remains when
    // there is none now. The casts give the braced list a single element type, and objects absent
    // from the layout come through as null and are skipped.
    for (engine::Sprite* part : {static_cast<engine::Sprite*>(picture.get()), static_cast<engine::Sprite*>(name.get()),
                                 static_cast<engine::Sprite*>(power.get()), icon.get()}) {
        if (part != nullptr) {
            part->setVisible(hasRecipe);
        }
    }
    if (!hasRecipe) {
        return;
    }
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (picture && assets) {
        // The texture callback can run later, so it holds the picture and the scene weakly and
        // keeps neither alive. It also takes its own copy of the recipe ID, to compare with
        // whichever recipe is current by then.
        std::weak_ptr<engine::ImageSprite> weakPicture = picture;
        const std::string shownID = _currentRecipe->get_recipeID().get_recipeIDString();
        std::weak_ptr<UpgradeRecipeScene> self = std::static_pointer_cast<UpgradeRecipeScene>(shared_from_this());
        auto texture = RecipeAssetsManager::getRecipeTexture(
            shownID, *assets, *this, [weakPicture, self, shownID](const std::shared_ptr<engine::Texture>& arrived) {
                auto shown = weakPicture.lock();
                auto alive = self.lock();
                // A picture that arrives after the player moved on to another recipe is not this one's.
                if (!shown || !alive || !arrived || !alive->_currentRecipe ||
                    alive->_currentRecipe->get_recipeID().get_recipeIDString() != shownID) {
                    return;
                }
                shown->setTexture(arrived);
                shown->centerAnchor();
            });
        // A null result leaves the former texture in place until the callback delivers one.
        if (texture) {
            picture->setTexture(texture);
        }
        picture->centerAnchor();
    }
    if (name) {
        name->setText(_currentRecipe->get_recipeName());
        // Read after setText so that it measures the new name. A height of 130 selects size 22, 60
        // selects 28 and 40 selects 32.
        const double height = name->naturalHeight();
        name->setFontSize(height >= 120 ? 22 : height >= 50 ? 28 : 32);
        name->centerAnchor();
    }
    // Comes last because the power label is placed from the name's height, which the font size
    // above has just settled.
    showPower();
}

void UpgradeRecipeScene::showPower() {
    auto name = layout()->find<engine::TextSprite>("recipe_name");
    auto power = layout()->find<engine::TextSprite>("power_label");
    auto icon = layout()->find<engine::Sprite>("power_icon");
    if (!power || !_currentRecipe) {
        return;
    }
    // Rounded down for display only, so 61.99 reads as 61 while the recipe keeps its fraction.
    power->setText(std::to_string(static_cast<long long>(std::floor(_currentRecipe->currentPower))));
    if (name) {
        // Half the height is added because the name is anchored at its centre. A name at y 200
        // with a height of 40 puts the power at 200 + 20 + 30 = 250, and the icon takes the same
        // y.
        power->y = name->y.get() + name->naturalHeight() / 2 + kPowerBelowName;
        if (icon) {
            icon->y = power->y.get();
        }
    }
}

void UpgradeRecipeScene::setupButtons() {
    // Ties an action to a layout object by name; a name the layout doesn't hold is passed over.
    auto connect = [this](const char* objectName, std::function<void()> action) {
        if (auto button = layout()->find<engine::Sprite>(objectName)) {
            button->signalPointerUp.connect(*this,
                                            [action = std::move(action)](const engine::PointerEvent&) { action(); });
        }
    };
    // No input check here, because onCloseButtonClicked makes its own and the back action shares
    // it.
    connect("close_button", [this] { onCloseButtonClicked(); });
    connect("help_button", [this] {
        if (takesInput() && _guideLayerManager) {
            _guideLayerManager->show();
        }
    });
    // Stepping through recipes, by button or by swipe, stays locked until the upgrade result
    // tutorial is cleared, which keeps the player on the recipe being taught.
    connect("next_button", [this] {
        if (takesInput() && tutorialCleared(kUpgradeResultTutorial)) {
            playSound(kButtonSound);
            changeRecipe(1);
        }
    });
    connect("previous_button", [this] {
        if (takesInput() && tutorialCleared(kUpgradeResultTutorial)) {
            playSound(kButtonSound);
            changeRecipe(-1);
        }
    });
    if (auto clear = layout()->find<pallimo::creator::ButtonWithText>("clear_button")) {
        clear->setToCallOnClicked([this](const engine::PointerEvent&) {
            if (takesInput()) {
                clearSelectors();
                // Go is disabled directly, so this doesn't depend on clearing a selector to report
                // an amount change.
                setGoEnabled(false);
            }
        });
    }
}

void UpgradeRecipeScene::setupSelectors() {
    // The array index is also the position handed to the selector, and fillSelectors uses the same
    // number as the index into the recipe's ingredients.
    for (int position = 0; position < kSelectors; ++position) {
        auto selector = std::make_shared<IngredientCountElement>();
        selector->setup(_player, position);
        auto holder = engine::Entity::create(numbered("ingredient selector ", position + 1));
        entityPointer()->addChild(holder);
        holder->addComponent(selector);
        selector->setupIncreaseDecreaseButtons();
        selector->signalOnAmountChanged.connect(*this, [this] { onAmountChanged(); });
        _selectors[static_cast<std::size_t>(position)] = selector;
    }
}

void UpgradeRecipeScene::setupOverlay() {
    auto potObject = layout()->find<animated_sprite::AnimatedSpriteObject>("pot_animation");
    _pot = potObject ? potObject->get_animatedSprite() : nullptr;
    auto stage = engine::getRootComponent<engine::Stage>(*entityPointer());
    engine::Entity* potEntity = _pot ? _pot->entityPointer() : nullptr;
    auto potParent = potEntity != nullptr ? potEntity->parent() : nullptr;
    // Without these the overlay stays null, and playReveal then runs without darkening the screen.
    if (!_pot || !stage || !potParent) {
        return;
    }
    _pot->setPointerEnabled(false);
    // The flipbook takes the place of its placeholder but not its size.
    if (const auto* placed = layout()->record("pot_animation")) {
        _pot->setScale(placed->scaleX);
    }
    // The fill reaches past each edge of the visible area by the margin: a visible width of 1000
    // becomes 1050, starting 25 to the left.
    const engine::Rect visible = stage->visibleArea();
    _overlay = std::make_shared<engine::FillSprite>(engine::Rgba{0, 0, 0, 255}, visible.width + 2 * kOverlayMargin,
                                                    visible.height + 2 * kOverlayMargin);
    auto holder = engine::Entity::create("reveal overlay");
    // Inserting at the pot's own index pushes the pot one place up, so the overlay comes directly
    // before it among the siblings and darkens what lies behind without covering the pot.
    potParent->addChildAt(holder, potEntity->indexInParent());
    holder->addComponent(_overlay);
    _overlay->setXY(visible.x - kOverlayMargin, visible.y - kOverlayMargin);
    _overlay->setVisible(false);
}

// --- Selectors and amounts --------------------------------------------------------------------------------

void UpgradeRecipeScene::clearSelectors() {
    for (const auto& selector : _selectors) {
        if (selector && selector->getCurrentIngredient()) {
            selector->clear();
        }
    }
}

void UpgradeRecipeScene::fillSelectors() {
    // Clears first, so amounts chosen for the former recipe can't carry over to the new one.
    clearSelectors();
    auto tables = engine::getRootComponent<GameTables>(*entityPointer());
    const std::vector<IngredientID> ids =
        _currentRecipe ? _currentRecipe->get_ingredientsArray() : std::vector<IngredientID>{};
    for (int position = 0; position < kSelectors; ++position) {
        const auto& selector = _selectors[static_cast<std::size_t>(position)];
        const auto index = static_cast<std::size_t>(position);
        // A selector stays hidden if the recipe has no ingredient at its position, if the tables
        // are absent, or if the lookup finds nothing. A recipe with three ingredients uses
        // positions 0 to 2 and hides 3 and 4.
        auto ingredient = index < ids.size() && tables
                              ? tables->fetchIngredient(ids[index].get_ingredientIDString(), false)
                              : nullptr;
        if (!ingredient) {
            selector->hide();
            continue;
        }
        selector->setCurrentIngredient(ingredient);
        selector->clear();
        selector->show();
    }
}

// Copies the selectors' state into plain values, so the power rule can stay static and know
// nothing of the interface. Hidden places are included with their flag, which fullSetBonus needs.
std::vector<UpgradeRecipeScene::Choice> UpgradeRecipeScene::choices() const {
    std::vector<Choice> all;
    for (const auto& selector : _selectors) {
        if (selector) {
            all.push_back({selector->getCurrentIngredient(), selector->getCurrentAmount(), selector->getIsHidden()});
        }
    }
    return all;
}

bool UpgradeRecipeScene::anyAmountChosen() const {
    return std::any_of(_selectors.begin(), _selectors.end(), [](const auto& selector) {
        return selector && !selector->getIsHidden() && selector->getCurrentAmount() > 0;
    });
}

void UpgradeRecipeScene::onAmountChanged() {
    const bool chosen = anyAmountChosen();
    // The reveal is checked here as well, so an amount change in the middle of it can't enable Go
    // again.
    setGoEnabled(chosen && !_isRevealing);
    // Until the result tutorial is cleared, the arrow appears as soon as an amount is chosen and
    // goes away when none is left.
    if (!tutorialCleared(kUpgradeResultTutorial)) {
        showTutorialArrow(chosen);
    }
}

void UpgradeRecipeScene::setGoEnabled(bool enabled) {
    if (!_goButton) {
        return;
    }
    if (enabled) {
        _goButton->enableClicking();
    } else {
        _goButton->disableClicking();
    }
}

void UpgradeRecipeScene::showTutorialArrow(bool visible) const {
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    const auto& arrow = tutorials ? tutorials->getTutorialArrow() : nullptr;
    if (!arrow) {
        return;
    }
    if (visible) {
        arrow->show(kArrowX, kArrowY);
    } else {
        arrow->hide();
    }
}

// --- Chef and recipe --------------------------------------------------------------------------------------

void UpgradeRecipeScene::onChefSelected(ChefSelectionButton& button, const std::shared_ptr<Chef>& chef) {
    if (!takesInput() || !chef) {
        return;
    }
    // Tapping the current chef still gives the sound, but the return below leaves the recipe and
    // the chosen amounts untouched.
    playSound(kChooseSound);
    if (_currentChef && chef->get_chefID().chefIDString == _currentChef->get_chefID().chefIDString) {
        return;
    }
    _currentChef = chef;
    moveBorderTo(button, kBorderLift);
    // The old index belonged to the former chef's list and could lie beyond the end of this one.
    _currentIndex = 0;
    showRecipeAtIndex();
}

void UpgradeRecipeScene::changeRecipe(int step) {
    const auto recipes = _currentChef ? _currentChef->getCurrentRecipes() : std::vector<std::shared_ptr<Recipe>>{};
    const int count = static_cast<int>(recipes.size());
    // Handled apart because the wrap below would otherwise divide by zero.
    if (count == 0) {
        _currentIndex = 0;
    } else {
        // In C++ the remainder of a negative number is not positive, hence the added count. With
        // three recipes, stepping back from index 0 gives -1 % 3 = -1, then 2, so the last recipe
        // follows the first.
        _currentIndex = ((_currentIndex + step) % count + count) % count;
    }
    showRecipeAtIndex();
}

void UpgradeRecipeScene::showRecipeAtIndex() {
    const auto recipes = _currentChef ? _currentChef->getCurrentRecipes() : std::vector<std::shared_ptr<Recipe>>{};
    const auto index = static_cast<std::size_t>(_currentIndex);
    // An index outside the list gives no recipe, which hides the display and all the selectors. It
    // must be set before the two calls below, as both read _currentRecipe.
    _currentRecipe = index < recipes.size() ? recipes[index] : nullptr;
    setupRecipeDisplay();
    fillSelectors();
    setGoEnabled(false);
}

void UpgradeRecipeScene::onSwipe(int direction) {
    if (!takesInput() || !tutorialCleared(kUpgradeResultTutorial) || direction == 0) {
        return;
    }
    // A swipe to the right brings the previous recipe, as turning a page back.
    changeRecipe(direction > 0 ? -1 : 1);
}

// --- Go and the reveal ------------------------------------------------------------------------------------

void UpgradeRecipeScene::onGoButtonClicked() {
    // Checked here and not left to the disabled button, since this method is public and can be
    // called directly.
    if (!takesInput() || !anyAmountChosen()) {
        return;
    }
    if (!tutorialCleared(kUpgradeResultTutorial)) {
        showTutorialArrow(false);
    }
    if (!_currentRecipe || !_currentChef) {
        return;
    }
    auto services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
    auto config = engine::getRootComponent<GlobalConfig>(*entityPointer());
    // Without a configuration the struct's default values apply, and without the services the draw
    // is 0, the lowest random multiplier.
    const PowerTuning tuning = config ? PowerTuning::fromConfig(*config) : PowerTuning{};
    const double draw = services ? services->random().next() : 0;
    const Upgrade upgrade = computeUpgrade(_currentRecipe->currentPower, *_currentChef, choices(), tuning, draw,
                                           [this](const std::string& line) { log(line); });
    // Kept before the recipe is overwritten, because the result scene shows both the old and the
    // new power and is built only after the reveal.
    _previousPower = _currentRecipe->currentPower;
    _fullSetBonus = upgrade.fullSetBonus;
    _currentRecipe->currentPower = upgrade.newPower;
    // The units go before the save, so the saved power never stands without the units it cost.
    takeChosenUnits();
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        saves->savePlayerData(_player->generateSaveData());
    }
    // Raised before the timers start and lowered only in onResultSceneClosed, so a second Go can't
    // begin in between.
    _isRevealing = true;
    setGoEnabled(false);
    playReveal();
}

// Reads the amounts still standing in the selectors, so it has to run before they are cleared in
// showResult. Choosing 3 units from a slot of 10 leaves 7; an ingredient without a slot is passed
// over.
void UpgradeRecipeScene::takeChosenUnits() {
    Inventory& inventory = _player->getInventory();
    for (const auto& selector : _selectors) {
        const auto& ingredient = selector ? selector->getCurrentIngredient() : nullptr;
        if (!ingredient || selector->getIsHidden() || selector->getCurrentAmount() <= 0) {
            continue;
        }
        if (auto slot = inventory.getIngredientSlot(*ingredient)) {
            slot->setQuantity(slot->getQuantity() - selector->getCurrentAmount());
        }
    }
}

void UpgradeRecipeScene::playReveal() {
    if (_pot) {
        _pot->loopAnimation("bounce");
        // Saved before the animation begins to move the pot, so that onResultSceneClosed can put
        // it back at this height.
        _potY = _pot->y.get();
        _pot->x.animateTo(layout()->naturalWidth() / 2, kPotMoveSeconds);
        _pot->y.animateTo(layout()->naturalHeight() / 2, kPotMoveSeconds);
    }
    if (_overlay) {
        _overlay->setVisible(true);
        _overlay->alpha.animateTo(kOverlayAlpha, kOverlayFadeSeconds);
    }
    playSound(kClinksSound);
    // The three delays all count from this moment, not from one another: the pot opens at 1
    // second, the sound follows at 1.3 and the result at 2.5. The pot's move takes 0.5 seconds and
    // is over before it opens.
    callWithDelay(kOpenAtSeconds, [this] {
        if (_pot) {
            _pot->loopAnimation("success_loop");
            _pot->playAnimation("success_open");
        }
    });
    callWithDelay(kSoundAtSeconds, [this] { playSound(kUpgradeSound); });
    callWithDelay(kResultAtSeconds, [this] { showResult(); });
}

void UpgradeRecipeScene::showResult() {
    auto result = std::make_shared<UpgradeResultScene>(_player, _currentRecipe, _currentChef, _previousPower,
                                                       _currentRecipe->currentPower, _fullSetBonus);
    // Connected before the scene is pushed, so its closing can't be missed; this is what gives the
    // screen its input back.
    result->signalOnSceneClosed.connectOnce(*this, [this] { onResultSceneClosed(); });
    if (auto scenes = sceneManager()) {
        scenes->pushSceneWhenFree(result,
                                  std::make_shared<pallimo::PopEnterTransition>(kEnterSeconds, engine::ease::expoOut),
                                  nullptr, {}, "RecipeResultScene");
    }
    // The units are already paid for, so the amounts are dropped here and can't be charged again
    // by a later Go. The signal is emitted last, when listeners find both selectors and power text
    // up to date.
    clearSelectors();
    showPower();
    signalOnUpgradeSuccessful.emit();
}

void UpgradeRecipeScene::onResultSceneClosed() {
    if (_pot) {
        _pot->y = _potY;
    }
    if (_overlay) {
        _overlay->setVisible(false);
    }
    _isRevealing = false;
    // Worked out afresh from the selectors, which showResult has cleared, so Go stays disabled
    // until a new amount is chosen.
    setGoEnabled(anyAmountChosen());
    // The run state is created on first need and attached to the topmost entity rather than this
    // scene, so it outlives the screen and is found again by the next one.
    engine::Entity& top = entityPointer()->topmost();
    auto runState = top.getComponent<RecipeUpgradeRunState>();
    if (!runState) {
        runState = std::make_shared<RecipeUpgradeRunState>();
        top.addComponent(runState);
    }
    // Applies only between two tutorials: the upgrade result is cleared and the second battle is
    // not. Without a tutorial manager every section counts as cleared, so the switch to the map
    // never happens.
    if (!runState->hasGoneThroughTutorial && tutorialCleared(kUpgradeResultTutorial) &&
        !tutorialCleared(kSecondBattleTutorial)) {
        // Set before the delayed call, so closing another result can't schedule a second switch.
        runState->hasGoneThroughTutorial = true;
        // The result reports before it has popped; the way back to the map starts once this screen is on top.
        callWithDelay(0, [this] {
            if (auto scenes = sceneManager()) {
                ModuleSwitchManager::switchFromBaseToWorld(*scenes, _player);
            }
        });
    }
}

// --- Closing ----------------------------------------------------------------------------------------------

bool UpgradeRecipeScene::takesInput() const {
    auto scenes = sceneManager();
    // A missing scene manager counts as not being on top, so the handlers then ignore input.
    return !_closed && !_isRevealing && scenes && scenes->isTopScene(*this);
}

void UpgradeRecipeScene::onCloseButtonClicked() {
    if (!takesInput() || !tutorialCleared(kUpgradeResultTutorial)) {
        return;
    }
    // Set before listeners are told, so a tap or back action arriving during the close fails
    // takesInput and can't close the screen twice.
    _closed = true;
    _backButtonSC.disconnect();
    playSound(kCloseSound);
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

void UpgradeRecipeScene::onDispose() {
    // Covers a scene disposed without passing through onCloseButtonClicked, which otherwise has
    // already cut the connection.
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

// --- Helpers ----------------------------------------------------------------------------------------------

bool UpgradeRecipeScene::tutorialCleared(const std::string& sectionID) const {
    engine::Entity* own = entityPointer();
    auto tutorials = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    // With no entity or no tutorial manager a section counts as cleared, so the checks that wait
    // for a tutorial don't lock the screen.
    return !tutorials || tutorials->hasClearedTutorial(sectionID);
}

void UpgradeRecipeScene::log(const std::string& line) const {
    engine::Entity* own = entityPointer();
    // Without a debug overlay the lines of the power reckoning are simply dropped.
    if (auto overlay = own != nullptr ? engine::getRootComponent<gantrel::DebugOverlay>(*own) : nullptr) {
        overlay->log(line);
    }
}

} // namespace brazemire
