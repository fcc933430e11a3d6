/*
 * Runs the screen where the player picks a chef and one of that chef's recipes for the round.
 * onStart builds the manager, labels, chef tabs and judge icons at once, then fills the cards
 * after a short delay. Pressing another tab refills the same cards for the new chef and drops the
 * recipe chosen so far. The continue button records the chosen chef's battler for the round before
 * the manager hands the recipe back. The battle is held weakly and locked anew at each use, while
 * the selected chef and the tab list are shared by the steps that follow them.
 */
#include "brazemire/scenes/recipe_selection/RecipeSelectionScene.h"

#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/recipe_selection/RecipeSelectionRules.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/ChefSelectionButton.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardUI.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/tools/IDUtils.h"
#include "brazemire/ui/ingredient/IngredientIcon.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/utils/CreatorUtils.h"

#include <string>

namespace brazemire {

namespace {

// Names in the layout count from 1, so a caller with an index from 0 adds one first: card index 0
// asks for "recipe_card_1" and index 19 for "recipe_card_20".
std::string numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

} // namespace

// Only stores its arguments. The setup waits for onStart, because it needs the entity and the
// layout, and shared_from_this cannot be used in a constructor.
RecipeSelectionScene::RecipeSelectionScene(std::weak_ptr<BattleManager> battleManager,
                                           std::shared_ptr<Battler> playerBattler,
                                           RecipeSelectionManager::RecipeChosen toCallOnSelectedRecipe)
    : _battleManager(std::move(battleManager)), _playerBattler(std::move(playerBattler)),
      _toCallOnSelectedRecipe(std::move(toCallOnSelectedRecipe)) {}

void RecipeSelectionScene::onStart() {
    auto battle = _battleManager.lock();
    // The setup steps below dereference the layout, the entity and the battle without asking
    // again, so a scene lacking one of them sets up nothing at all.
    if (entityPointer() == nullptr || !layout() || !battle || !battle->get_playerBattlerGroup() ||
        !battle->getFirstCompetition()) {
        return;
    }
    // The order matters: the manager must exist before setupChefSelectionContainer reports the
    // starting chef to it, and the chef tabs must exist before that same step looks for the one to
    // put the border on.
    setupRecipeSelectionManager();
    setupButtons();
    createChefInstanceDetailObjects();
    setupThemeTagLabels();
    setupChefIconButtons();
    setupJudgeIcons();
    setupChefSelectionContainer();
    hideRecipeCards();
    // The icons are collected before the cards are filled, so that updateIngredientIcons has its
    // list by the time a recipe can be shown. The starting chef is already known by then.
    callWithDelay(kCardsDelaySeconds, [this] {
        setupIngredientIcons();
        setupRecipeCards();
    });
    callWithDelay(kTutorialDelaySeconds, [this] { runTutorialStep(); });
}

// Gives a borrowed pointer for use within the calling method, or null when the layout has no such
// label. The layout itself must exist, since it is not checked here.
engine::TextSprite* RecipeSelectionScene::label(const char* name) const {
    return layout()->find<engine::TextSprite>(name).get();
}

std::shared_ptr<RecipeCardUI> RecipeSelectionScene::card(int index) const {
    return layout() ? layout()->find<RecipeCardUI>(numbered("recipe_card_", index + 1)) : nullptr;
}

void RecipeSelectionScene::setupRecipeSelectionManager() {
    _recipeSelectionManager =
        std::make_shared<RecipeSelectionManager>(std::static_pointer_cast<RecipeSelectionScene>(shared_from_this()),
                                                 _battleManager, std::move(_toCallOnSelectedRecipe));
    // A moved-from std::function is left in an unspecified state, so it is emptied outright. From
    // here on the manager alone holds the callback.
    _toCallOnSelectedRecipe = nullptr;
    entityPointer()->addComponent(_recipeSelectionManager);
}

void RecipeSelectionScene::setupButtons() {
    auto entity = layout()->findEntity("continue_button");
    _useButton = entity ? entity->sprite() : nullptr;
    if (_useButton == nullptr) {
        return;
    }
    // The hand-back starts on the press, before the button rises again.
    _useButton->signalPointerDown.connect(
        *this, [this](const engine::PointerEvent& event) { onContinueButtonClicked(event); });
    // There is nothing to confirm yet; the button stays hidden until enableButton(true) is called.
    _useButton->setVisible(false);
}

// Puts placeholder texts in the detail labels until updateRecipeDetails replaces them. A label the
// layout lacks is skipped and the others are still set.
void RecipeSelectionScene::createChefInstanceDetailObjects() {
    if (engine::TextSprite* header = label("recipe_name_header_label")) {
        header->setText("RECIPE NAME");
        header->centerAnchor();
    }
    if (engine::TextSprite* tags = label("recipe_tags_label")) {
        tags->setText("TAGS: None");
    }
    if (engine::TextSprite* type = label("recipe_type_label")) {
        type->setText("TYPE: None");
    }
    if (engine::TextSprite* geography = label("geography_label")) {
        geography->setText("GEO: None");
    }
    if (engine::TextSprite* heading = label("themes_header_label")) {
        heading->centerAnchor();
    }
}

// Fills up to three theme labels and stacks them by measured height, so a label whose text takes
// more room pushes the next one down. Needs the battle to be alive, which onStart has checked.
void RecipeSelectionScene::setupThemeTagLabels() {
    auto battle = _battleManager.lock();
    const ThemeList& themes = battle->get_competitionThemesArray();
    engine::TextSprite* previous = nullptr;
    for (int position = 1; position <= 3; ++position) {
        engine::TextSprite* themeLabel = label(numbered("theme_label_", position).c_str());
        if (themeLabel == nullptr) {
            // With no label here to measure from, the next one keeps the height the layout gave
            // it.
            previous = nullptr;
            continue;
        }
        const auto place = static_cast<std::size_t>(position - 1);
        if (place >= themes.size() || !themes[place]) {
            themeLabel->setVisible(false);
            previous = themeLabel;
            continue;
        }
        themeLabel->setWrapWidth(0);
        themeLabel->setText(RecipeSelectionRules::abbreviateThemeName(themes[place]->get_themeName()));
        // Measured after the new text is set, since the width depends on it. Half the width and a
        // top of 0 centre the label sideways and make y its upper edge, which the stacking below
        // counts on.
        themeLabel->setAnchor(themeLabel->naturalWidth() / 2, 0);
        if (previous != nullptr) {
            // The natural height is unscaled, so it is multiplied by the scale: a label at y 100,
            // 40 high at scale 0.5, puts the next one at 100 + 20 + 5 = 125.
            themeLabel->y = previous->y + previous->naturalHeight() * previous->scaleY + kThemeLabelGap;
        }
        previous = themeLabel;
    }
}

// Gives each recruited chef a tab, up to kChefTemplateCount, and disables those who cannot cook in
// this battle. Must run before the first card is filled, because it also settles
// _allowUsedRecipes, which fillCard reads.
void RecipeSelectionScene::setupChefIconButtons() {
    auto battle = _battleManager.lock();
    const auto school = battle ? battle->get_playerSchool() : nullptr;
    const auto firstRound = battle ? battle->getFirstCompetition() : nullptr;
    if (!school || !firstRound || !battle->get_playerBattlerGroup()) {
        return;
    }
    // The placed icons are all hidden first, so places without a chef stay empty. With 4 recruited
    // chefs, only the 4 spawned tabs are turned visible again below.
    for (int i = 1; i <= kChefTemplateCount; ++i) {
        if (auto template_ = layout()->findEntity(numbered("chef_icon_", i)); template_ && template_->sprite()) {
            template_->sprite()->setVisible(false);
        }
    }
    const auto chefs = school ? school->getRecruitedChefsArray() : std::vector<std::shared_ptr<Chef>>{};
    for (std::size_t i = 0; i < chefs.size() && i < static_cast<std::size_t>(kChefTemplateCount); ++i) {
        auto spawned =
            pallimo::CreatorUtils::spawnCreatorObject(*layout(), numbered("chef_icon_", static_cast<int>(i) + 1));
        auto tab = spawned ? spawned->getComponent<ChefSelectionButton>() : nullptr;
        if (!tab) {
            continue;
        }
        if (spawned->sprite() != nullptr) {
            spawned->sprite()->setVisible(true);
        }
        tab->setupChef(chefs[i], [this](ChefSelectionButton& pressed, const std::shared_ptr<Chef>& chef) {
            onChefSelected(pressed, chef);
        });
        // The team was made in the first round: a chef who joined in a round since has no place in it and
        // nothing to cook in this battle.
        if (RecipeSelectionRules::isChefRefused(*firstRound, *chefs[i]) || !battlerOf(*chefs[i])) {
            tab->disable();
        }
        // Disabled tabs are kept as well. A place whose tab could not be spawned was skipped, so
        // an index in this list need not match the chef's index in the school.
        _chefTabs.push_back(tab);
    }
    // Worked out once for the whole screen from the group, the first round and the themes;
    // switching chefs does not change it.
    _allowUsedRecipes = RecipeSelectionRules::mustAllowUsedRecipes(*battle->get_playerBattlerGroup(), *firstRound,
                                                                   *school, battle->get_competitionThemesArray());
}

// Fills three seats in the order of the battle's judges. A seat beyond the last judge is hidden,
// so with 2 judges the third icon disappears; without an asset loader all three are.
void RecipeSelectionScene::setupJudgeIcons() {
    auto battle = _battleManager.lock();
    const auto& judges = battle->get_judgesArray();
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto characters = engine::getRootComponent<CharacterUtils>(*entityPointer());
    for (std::size_t seat = 0; seat < 3; ++seat) {
        auto icon = layout()->find<engine::ImageSprite>(numbered("judge_icon_", static_cast<int>(seat) + 1));
        if (!icon) {
            continue;
        }
        if (seat >= judges.size() || !assets) {
            icon->setVisible(false);
            continue;
        }
        const std::string& id = judges[seat]->getJudgeIDString();
        // The path is still built when the root has no CharacterUtils, by way of a temporary one.
        const auto path =
            characters ? characters->getCharacterPortraitPath(id) : CharacterUtils().getCharacterPortraitPath(id);
        auto sheet = assets->getSheet(path.getTexturePath(), false);
        // A judge without a portrait keeps the layout's picture rather than showing nothing.
        if (auto picture = sheet ? sheet->texture(path.getItemName()) : nullptr) {
            icon->setTexture(picture);
        }
    }
}

std::shared_ptr<Chef> RecipeSelectionScene::getStartingChef() const {
    auto battle = _battleManager.lock();
    if (!battle || !battle->get_playerBattlerGroup() || !battle->getFirstCompetition()) {
        return nullptr;
    }
    return RecipeSelectionRules::getStartingChef(*battle->get_playerBattlerGroup(), *battle->getFirstCompetition());
}

void RecipeSelectionScene::setupChefSelectionContainer() {
    _currentSelectedChef = getStartingChef();
    // The manager is told even when there is no starting chef, in which case it receives null.
    _recipeSelectionManager->onSwitchedChefs(_currentSelectedChef);
    auto border = layout()->findEntity("chef_selection_border");
    _chefSelectionBorder = border ? border->sprite() : nullptr;
    for (const auto& tab : _chefTabs) {
        // Compares the chef objects themselves and not their IDs. When no tab holds that very
        // object, the border stays where the layout put it.
        if (tab->getAssignedChef() == _currentSelectedChef) {
            updateChefSelectionBorderPosition(*tab);
            break;
        }
    }
}

void RecipeSelectionScene::updateChefSelectionBorderPosition(const ChefSelectionButton& tab, double verticalOffset) {
    engine::Entity* entity = tab.entityPointer();
    if (_chefSelectionBorder == nullptr || entity == nullptr || entity->sprite() == nullptr) {
        return;
    }
    // A negative offset moves the border up: for a tab at y 300 and an offset of -10 it lands at
    // 290.
    _chefSelectionBorder->setXY(entity->sprite()->x, entity->sprite()->y + verticalOffset);
}

// Keeps the layout's blank cards out of sight during the delay before setupRecipeCards runs.
void RecipeSelectionScene::hideRecipeCards() {
    for (int i = 0; i < kCardCount; ++i) {
        if (auto shown = card(i)) {
            if (engine::Entity* entity = shown->entityPointer(); entity && entity->sprite()) {
                entity->sprite()->setVisible(false);
            }
        }
    }
}

// Collects the icons the layout really has. A missing one leaves no gap in the list: without
// "ingredient_icon_2", the second ingredient goes to "ingredient_icon_3".
void RecipeSelectionScene::setupIngredientIcons() {
    _ingredientIcons.clear();
    for (int k = 1; k <= kIngredientIconCount; ++k) {
        auto icon = layout()->find<IngredientIcon>(numbered("ingredient_icon_", k));
        if (!icon) {
            continue;
        }
        if (engine::Entity* entity = icon->entityPointer(); entity && entity->sprite()) {
            entity->sprite()->setScale(kIngredientScale);
        }
        _ingredientIcons.push_back(icon);
    }
}

// The first fill passes no reset, because hideRecipeCards has already hidden the cards and none
// has been selected yet.
void RecipeSelectionScene::setupRecipeCards() {
    if (!_currentSelectedChef) {
        return;
    }
    if (auto battler = battlerOf(*_currentSelectedChef)) {
        updateRecipeCards(*battler, true, false);
    }
}

// Finds the chef's battler by the chef's ID string. Null means there is no battle or group, or
// that the chef has no place in the team; setupChefIconButtons relies on the latter to disable a
// tab.
std::shared_ptr<Battler> RecipeSelectionScene::battlerOf(const Chef& chef) const {
    auto battle = _battleManager.lock();
    auto group = battle ? battle->get_playerBattlerGroup() : nullptr;
    return group ? group->getBattlerByID(chef.get_chefID().chefIDString) : nullptr;
}

// Cancels the staggered fills still waiting. Without this, a switch of chefs during the first
// seconds would let the earlier chef's recipes land on cards already showing the new chef's.
void RecipeSelectionScene::stopPendingFills() {
    for (const auto& script : _fadeInAnimationScripts) {
        if (script) {
            script->stopAll();
            script->dispose();
        }
    }
    _fadeInAnimationScripts.clear();
}

// Lays the chef's sorted recipes over the fixed set of cards and clears the cards left over. The
// first setup spreads the fills over time, while a later switch fills every shown card at once.
void RecipeSelectionScene::updateRecipeCards(const Battler& battler, bool isInitialSetUp, bool reset) {
    auto battle = _battleManager.lock();
    const auto& chef = battler.get_chef();
    if (!battle || !chef || !battle->get_playerSchool()) {
        return;
    }
    // sortRecipes takes its list by value and returns a new one, so the recipes are ordered for
    // display only and the position of a recipe here is its card's index.
    const auto recipes = RecipeSelectionRules::sortRecipes(chef->getCurrentRecipes(), *battle->get_playerSchool(),
                                                           battle->get_competitionThemesArray());
    stopPendingFills();
    // The count must not exceed the list's size, because the loop indexes recipes with every i
    // below it.
    const int shownCount = RecipeSelectionRules::shownCardCount(*chef, static_cast<int>(recipes.size()));
    // The battler parameter is only a reference, which a delayed fill could outlive; the weak
    // handle lets that fill check whether the battler still exists.
    std::weak_ptr<const Battler> weakBattler = std::static_pointer_cast<const Battler>(battlerOf(*chef));
    for (int i = 0; i < kCardCount; ++i) {
        auto shown = card(i);
        engine::Entity* entity = shown ? shown->entityPointer() : nullptr;
        engine::Sprite* picture = entity ? entity->sprite() : nullptr;
        if (picture == nullptr) {
            continue;
        }
        if (reset) {
            shown->deselect();
            picture->alpha = 0;
            picture->setVisible(false);
        }
        if (isInitialSetUp) {
            // Positions are set only once and kept for later chefs. For a picture 235 wide, width
            // is 200, so card 0 is centred at 25 + 100 = 125 and card 1 at 125 + 220 = 345.
            const double width = picture->naturalWidth() - kCardOverlap;
            picture->x = kCardInset + width / 2 + i * (width + kCardGap);
        }
        if (i >= shownCount) {
            picture->alpha = 0;
            picture->setVisible(false);
            // A card may still carry a recipe from the chef shown before, so it is taken out of
            // the rolodex as well as hidden.
            shown->unsetForRolodex();
            continue;
        }
        const auto& recipe = recipes[static_cast<std::size_t>(i)];
        if (!isInitialSetUp || i == 0) {
            fillCard(*shown, i, battler, recipe, isInitialSetUp);
            continue;
        }
        // The card is held weakly and skipped if it is gone, but the lambda copies the recipe
        // pointer, since the local list ends with this call. Card 1 follows after 0.35 seconds and
        // card 3 after 1.05. The runners are kept so that stopPendingFills can cancel them.
        std::weak_ptr<RecipeCardUI> weakCard = shown;
        _fadeInAnimationScripts.push_back(
            callWithDelay(i * kCardStaggerSeconds, [this, weakCard, weakBattler, i, recipe, isInitialSetUp] {
                auto later = weakCard.lock();
                auto owner = weakBattler.lock();
                if (later && owner) {
                    fillCard(*later, i, *owner, recipe, isInitialSetUp);
                }
            }));
    }
}

// Puts one recipe on one card and brings back a card that an earlier fill may have disabled or
// given a badge. The steps set both states of badge and enabling, since the same cards serve chef
// after chef.
void RecipeSelectionScene::fillCard(RecipeCardUI& card, int index, const Battler& battler,
                                    const std::shared_ptr<Recipe>& recipe, bool isInitialSetUp) {
    auto battle = _battleManager.lock();
    const RulesContext* context = battle ? battle->rulesContext() : nullptr;
    engine::Sprite* picture = card.entityPointer() ? card.entityPointer()->sprite() : nullptr;
    if (context == nullptr || picture == nullptr) {
        return;
    }
    // A card is filled again at each switch of chef; connecting only when it has no listener keeps
    // one click from being handled several times.
    if (card.signalOnClicked.listenerCount() == 0) {
        card.signalOnClicked.connect(*this, [this] { onClickedRecipeCard(); });
    }
    if (index < kAnimatedCards) {
        picture->alpha = 1;
        picture->setVisible(true);
    }
    if (auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer())) {
        std::weak_ptr<engine::AssetLoader> weakAssets = assets;
        // Set before assignRecipe so that the lookup is in place when the card receives its dish.
        // It holds the loader weakly and yields null once the loader is gone.
        card.setPictureLookup([weakAssets, this](const Recipe& dish, RecipeCardUI::PictureLoaded onLoaded) {
            auto loader = weakAssets.lock();
            return loader ? RecipeAssetsManager::getRecipeTexture(dish.get_recipeID().get_recipeIDString(), *loader,
                                                                  *this, std::move(onLoaded))
                          : nullptr;
        });
    }
    const auto school = battle->get_playerSchool();
    // The card is given the round now being played, whereas the choice of who may cook rests on
    // the first round.
    const auto& round = battle->getCurrentCompetition();
    if (!round || !battler.get_chef()) {
        return;
    }
    card.assignRecipe(school.get(), *battler.get_chef(), *round, recipe, *context);
    if (school && school->hasThemeHit(*recipe, battle->get_competitionThemesArray())) {
        card.showThemeHitBadge();
    } else {
        card.hideThemeHitBadge();
    }
    // Enabled first to undo what the previous recipe left on the card, then disabled again if this
    // battler has already used the recipe. The other order would let used recipes be picked.
    card.enable();
    card.setupForRolodex();
    if (battler.hasBeenSelectedBefore(*recipe) && !_allowUsedRecipes) {
        card.disable();
    }
    // Later switches skip the entrance, and so do cards from index 4 on.
    if (isInitialSetUp && index < kAnimatedCards) {
        card.playEnterAnimation();
    }
}

void RecipeSelectionScene::updateRecipeDetails(const Recipe& recipe) {
    if (engine::TextSprite* header = label("recipe_name_header_label")) {
        const auto& descriptive = recipe.get_descriptiveName();
        // Falls back to the plain recipe name when the descriptive one is absent or empty. The
        // anchor is centred again afterwards because the new text has a different width.
        header->setText(
            engine::utf8::upper(descriptive && !descriptive->empty() ? *descriptive : recipe.get_recipeName()));
        header->centerAnchor();
    }
    if (engine::TextSprite* type = label("recipe_type_label")) {
        type->setText("TYPE: " + IDUtils::convertFromIDToName(recipe.get_recipeType()));
    }
    if (engine::TextSprite* geography = label("geography_label")) {
        geography->setText("GEO: " + IDUtils::convertFromIDToName(recipe.get_geography()));
    }
    updateTagsList(recipe);
    updateIngredientIcons(recipe);
}

// Lists only the tags the school has unlocked for this recipe. With no school to ask, the label
// keeps its former text.
void RecipeSelectionScene::updateTagsList(const Recipe& recipe) {
    engine::TextSprite* tags = label("recipe_tags_label");
    auto battle = _battleManager.lock();
    auto school = battle ? battle->get_playerSchool() : nullptr;
    if (tags == nullptr || !school) {
        return;
    }
    const std::string names = school->getUnlockedTagsString(recipe.get_recipeID());
    tags->setText(names.empty() ? "TAGS: None" : "TAGS: " + names);
}

// Shows one icon for each ingredient and hides the rest: 3 ingredients on 5 icons leave 2 hidden.
// Ingredients beyond the number of icons are not shown.
void RecipeSelectionScene::updateIngredientIcons(const Recipe& recipe) {
    const auto& ingredients = recipe.get_ingredientsArray();
    for (std::size_t k = 0; k < _ingredientIcons.size(); ++k) {
        const auto& icon = _ingredientIcons[k];
        engine::Sprite* picture = icon->entityPointer() ? icon->entityPointer()->sprite() : nullptr;
        const bool shown = k < ingredients.size();
        if (shown) {
            icon->setup(ingredients[k]);
        }
        if (picture != nullptr) {
            picture->setVisible(shown);
        }
    }
}

void RecipeSelectionScene::enableButton(bool shown) {
    if (_useButton != nullptr) {
        _useButton->setVisible(shown);
    }
}

// Switches the screen to another chef. Pressing the current chef's tab again does nothing, so the
// recipe already chosen is kept.
void RecipeSelectionScene::onChefSelected(ChefSelectionButton& tab, const std::shared_ptr<Chef>& chef) {
    if (!chef || chef == _currentSelectedChef) {
        return;
    }
    _currentSelectedChef = chef;
    playSound(kChooseSound);
    // The tab is still pressed down when its release arrives.
    updateChefSelectionBorderPosition(tab, -kTabPressDepth);
    if (auto battler = battlerOf(*chef)) {
        updateRecipeCards(*battler, false, true);
    }
    // A recipe chosen for the former chef must not be handed back with the new one, so it is
    // dropped before the manager hears of the switch.
    _recipeSelectionManager->setCurrentlySelectedRecipe(nullptr);
    _recipeSelectionManager->onSwitchedChefs(chef);
}

void RecipeSelectionScene::onClickedRecipeCard() {
    hideTutorialArrow();
}

void RecipeSelectionScene::hideTutorialArrow() {
    auto tutorial = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (tutorial && tutorial->getTutorialArrow()) {
        tutorial->getTutorialArrow()->setVisible(false);
    }
}

// Confirms the choice. A press with no recipe chosen, or after the recipe has been handed back, is
// ignored, so a quick second press cannot deliver it twice.
void RecipeSelectionScene::onContinueButtonClicked(const engine::PointerEvent& event) {
    (void)event;
    auto recipe = _recipeSelectionManager ? _recipeSelectionManager->getCurrentlySelectedRecipe() : nullptr;
    if (!recipe || _recipeSelectionManager->hasHandedBack()) {
        return;
    }
    auto tutorial = engine::getRootComponent<TutorialManager>(*entityPointer());
    // The notice applies only between the clearing of the second selection tutorial and that of
    // its results tutorial. It returns before anything is recorded, so the player can choose
    // again.
    if (tutorial && tutorial->hasClearedTutorial(kSecondTutorial) &&
        !tutorial->hasClearedTutorial(kSecondResultsTutorial) &&
        recipe->get_recipeID().get_recipeIDString() != kTutorialRecipe && someoneKnowsTutorialRecipe()) {
        NotificationScene::showNotificationScene(
            *entityPointer(), "Wait!", "For this tutorial you need to pick Pan Seared Foie Gras to continue!", "OK");
        return;
    }
    playSound(kUseSound);
    auto battle = _battleManager.lock();
    // The group learns who cooks, and in which round, before the manager hands the recipe back
    // below.
    if (auto battler = _currentSelectedChef ? battlerOf(*_currentSelectedChef) : nullptr; battler && battle) {
        battle->get_playerBattlerGroup()->setCurrentBattler(battler);
        battle->get_playerBattlerGroup()->setSelectedBattler(battler, battle->get_currentRoundNumber());
    }
    hideTutorialArrow();
    _recipeSelectionManager->onContinueButtonClicked();
}

// Tells whether onContinueButtonClicked may insist on the tutorial dish. Without a school the
// answer is false, and any chosen recipe passes.
bool RecipeSelectionScene::someoneKnowsTutorialRecipe() const {
    // Insisting on a dish nobody can cook would leave the player no way out of the screen.
    auto battle = _battleManager.lock();
    auto school = battle ? battle->get_playerSchool() : nullptr;
    if (!school) {
        return false;
    }
    for (const auto& chef : school->getRecruitedChefsArray()) {
        if (chef->hasAlreadyLearnedRecipeByID(RecipeID(kTutorialRecipe))) {
            return true;
        }
    }
    return false;
}

// Starts at most one tutorial each time the screen opens, the earliest not yet cleared. If the
// first is cleared and the second is not, the second starts; if both are, nothing happens.
void RecipeSelectionScene::runTutorialStep() {
    auto tutorial = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (!tutorial) {
        return;
    }
    const char* section = nullptr;
    if (!tutorial->hasClearedTutorial(kFirstTutorial)) {
        section = kFirstTutorial;
    } else if (!tutorial->hasClearedTutorial(kSecondTutorial)) {
        section = kSecondTutorial;
    }
    if (section == nullptr) {
        return;
    }
    // A weak handle, so that the callback given to the manager does not keep the manager itself
    // alive.
    std::weak_ptr<TutorialManager> weak = tutorial;
    tutorial->startTutorial(section, [weak] {
        if (auto manager = weak.lock(); manager && manager->getTutorialArrow()) {
            manager->getTutorialArrow()->show(kArrowX, kArrowY);
        }
    });
}

// The pending fills are stopped first, because their lambdas hold a plain pointer to this scene.
// The sprite pointers are borrowed and only cleared, and the base class is disposed last.
void RecipeSelectionScene::onDispose() {
    stopPendingFills();
    _recipeSelectionManager.reset();
    _toCallOnSelectedRecipe = nullptr;
    _currentSelectedChef.reset();
    _playerBattler.reset();
    _ingredientIcons.clear();
    _chefTabs.clear();
    _chefSelectionBorder = nullptr;
    _useButton = nullptr;
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
