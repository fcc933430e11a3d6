/*
 * Runs the library screen over the recipes learned by the player's school. Starting hides the
 * slots, wires the controls and sets two timers: the first list is drawn after 0.25 seconds and
 * the filters are filled after 0.5. From then on the current list and the page index decide what
 * is shown: filters replace the list, arrows and swipes move the index, and a tap is matched to a
 * slot by position. Pages are drawn at once or slot by slot on timers, and a new drawing first
 * cancels the timers of the one before.
 */
#include "brazemire/scenes/recipe_library_scene/RecipeLibraryScene.h"

#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/recipe_library_scene/RecipeDetailsScene.h"
#include "brazemire/scenes/recipe_library_scene/ui/RecipeIcon.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/ui/creator/DropDownSelectionCO.h"
#include "gantrel/ui/drop_down_selection/DropDownSelection.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"
#include "pallimo/utils/NavigationSwiper.h"

namespace brazemire {

namespace {

constexpr const char* kChooseSound = "audio/sfx/button_choose";
constexpr const char* kCloseSound = "audio/sfx/button_close";
constexpr const char* kPageSound = "audio/sfx/button_default";
constexpr double kDimSeconds = 0.7;
constexpr double kDimAlpha = 0.5;

// The stems end in 0, so slot 3 gives "recipe_icon_03"; this makes two-digit names only while
// slots stay below 10.
std::string slotName(const char* stem, int slot) {
    return stem + std::to_string(slot);
}

} // namespace

RecipeLibraryScene::RecipeLibraryScene(std::shared_ptr<Player> player, std::shared_ptr<Chef> startingChef,
                                       std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                                       InventionSceneMaker makeInventionScene)
    : _player(std::move(player)), _startingChef(std::move(startingChef)),
      _duzozoStatsManager(std::move(duzozoStatsManager)), _makeInventionScene(std::move(makeInventionScene)) {}

// Read afresh on every call, so recipes learned since the last drawing are included. Without a
// player or a school the list is empty, which draws an empty page.
RecipeLibraryRules::RecipeList RecipeLibraryScene::discoveredRecipes() const {
    return _player && _player->getSchool() ? _player->getSchool()->getAllLearnedRecipes()
                                           : RecipeLibraryRules::RecipeList{};
}

void RecipeLibraryScene::onStart() {
    gantrel::SceneComponent::onStart();
    // The steps below need the entity, the layout and the player, so without them the scene asks
    // to close before any control is wired.
    if (entityPointer() == nullptr || !layout() || !_player) {
        closeLibrary();
        return;
    }
    FadedBackground::dimBehind(*entityPointer(), "library dimmer", kDimSeconds, kDimAlpha);
    // Hidden until the first list is drawn, so the layout's placed pictures and names don't pass
    // for recipes.
    for (int slot = 1; slot <= RecipeLibraryRules::kSlotsPerPage; ++slot) {
        for (const char* stem : {"recipe_icon_0", "recipe_name_label_0"}) {
            if (auto entity = layout()->findEntity(slotName(stem, slot)); entity && entity->sprite() != nullptr) {
                entity->sprite()->setVisible(false);
            }
        }
    }
    if (auto count = layout()->find<engine::TextSprite>("discovered_recipes_label")) {
        count->setVisible(false);
    }
    // Built before the timers are set, since setupDropDowns reads these lists when its delay ends.
    _filterLists = RecipeLibraryRules::buildFilterLists(discoveredRecipes());
    setupButtons();
    setupSwiper();
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // The connection is kept so that closeLibrary can end it at once, before the scene manager
        // takes the scene away.
        _backButtonSC = input->onBack(*this, [this] { closeLibrary(); });
    }
    callWithDelay(kListDelaySeconds, [this] { showFirstList(); });
    callWithDelay(kFiltersDelaySeconds, [this] { setupDropDowns(); });
}

// Each control is optional: one that the layout lacks is left unwired and the others still work.
// The arrows page with the default sound, unlike swipes.
void RecipeLibraryScene::setupButtons() {
    if (auto close = layout()->findEntity("close_button"); close && close->sprite() != nullptr) {
        close->sprite()->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { closeLibrary(); });
    }
    if (auto invention = layout()->find<pallimo::creator::ButtonWithText>("invention_button")) {
        invention->setToCallOnClicked([this](const engine::PointerEvent&) { openInvention(); });
    }
    if (auto up = layout()->findEntity("up_arrow"); up && up->sprite() != nullptr) {
        up->sprite()->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { showPreviousPage(); });
    }
    if (auto down = layout()->findEntity("down_arrow"); down && down->sprite() != nullptr) {
        down->sprite()->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { showNextPage(); });
    }
}

void RecipeLibraryScene::setupSwiper() {
    auto window = layout()->findEntity("window_bg");
    if (!window || window->sprite() == nullptr) {
        return;
    }
    // Shared by the two listeners below, because the swipe signal carries only an axis and a
    // direction, not a position.
    auto lastRelease = std::make_shared<engine::PointerEvent>();
    // The tap test needs where the release was; this listener runs before the swiper's, which starts later.
    window->sprite()->signalPointerUp.connect(
        *this, [lastRelease](const engine::PointerEvent& event) { *lastRelease = event; });
    auto swiper = std::make_shared<pallimo::NavigationSwiper>(
        std::static_pointer_cast<engine::Sprite>(window->sprite()->shared_from_this()),
        pallimo::NavigationSwipeType::VERTICAL);
    swiper->signalOnNavigationSwipeEvent.connect(
        *this, [this, lastRelease](std::optional<pallimo::NavigationSwipeType> axis, int direction) {
            // No axis means there was no swipe, so it is handled as a tap at the last release
            // point.
            if (!axis) {
                onTapped(lastRelease->viewX, lastRelease->viewY);
            } else if (direction > 0) {
                // A positive direction goes back a page and a negative one goes forward; zero does
                // nothing.
                showPreviousPage(false);
            } else if (direction < 0) {
                showNextPage(false);
            }
        });
    auto holder = engine::Entity::create("library swiper");
    entityPointer()->addChild(holder);
    holder->addComponent(swiper);
}

// The flag set here opens paging and taps, which are refused before there is a list to act on. The
// count fades in on this drawing only; later writes show it at once.
void RecipeLibraryScene::showFirstList() {
    _currentList = discoveredRecipes();
    _isListShown = true;
    drawPageStaggered();
    writeCountText(true);
}

void RecipeLibraryScene::setupDropDowns() {
    const auto fill = [this](const char* name, const std::vector<std::string>& choices, bool isGeography) {
        auto placed = layout()->find<gantrel::DropDownSelectionCO>(name);
        const auto list = placed ? placed->getDropDownSelection() : nullptr;
        if (!list) {
            return;
        }
        list->setToUsePicker(true);
        list->playFadeInAnimation();
        // "All" goes in first, ahead of the sorted names, and lifts this filter when picked.
        list->addElement(RecipeLibraryRules::kAllChoice);
        for (const auto& choice : choices) {
            list->addElement(choice);
        }
        list->updateElementsStatus();
        // Connected after the choices are in, so anything signalled during the filling can't start
        // a filter. The flag is copied because the handler runs after this call has returned.
        list->signalOnSelectedElement.connect(*this, [this, isGeography](const std::string& choice) {
            if (isGeography) {
                onGeographySelected(choice);
            } else {
                onRecipeTypeSelected(choice);
            }
        });
    };
    fill("geography_drop_down", _filterLists.geographies, true);
    fill("recipe_type_drop_down", _filterLists.recipeTypes, false);
}

void RecipeLibraryScene::onGeographySelected(const std::string& choice) {
    _selectedGeography = choice;
    applyFilters();
    playSound(kChooseSound);
}

void RecipeLibraryScene::onRecipeTypeSelected(const std::string& choice) {
    _selectedRecipeType = choice;
    applyFilters();
}

// Filters the full discovered list, not the current one, so that loosening a choice brings recipes
// back. Both stored choices apply together, whichever of them changed. The page returns to 0
// because the old index could lie past the end of a shorter list: page 3 starts at entry 24, and a
// filter may leave only 5.
void RecipeLibraryScene::applyFilters() {
    _currentList = RecipeLibraryRules::applyFilters(discoveredRecipes(), _selectedGeography, _selectedRecipeType);
    _pageIndex = 0;
    drawPage();
}

// Stopping the scripts keeps a waiting slot from being filled, and disposing the entity that holds
// each one keeps spent timers from piling up. Fills that have already run stay in the list too,
// until the next drawing or the closing clears it.
void RecipeLibraryScene::cancelPendingFills() {
    for (const auto& pending : _pendingFills) {
        if (pending) {
            pending->stopAll();
            if (auto holder = pending->entity()) {
                holder->dispose();
            }
        }
    }
    _pendingFills.clear();
}

// Draws the current page in one step, for paging, filtering and the return from a recipe's
// details. A slot whose icon or picture is missing from the layout is skipped.
void RecipeLibraryScene::drawPage() {
    // A staggered drawing still under way would put the pictures of an earlier page over this one.
    cancelPendingFills();
    const auto entries = RecipeLibraryRules::pageEntries(_currentList, _pageIndex);
    for (int slot = 1; slot <= RecipeLibraryRules::kSlotsPerPage; ++slot) {
        auto icon = layout()->find<RecipeIcon>(slotName("recipe_icon_0", slot));
        auto iconEntity = layout()->findEntity(slotName("recipe_icon_0", slot));
        auto name = layout()->find<engine::TextSprite>(slotName("recipe_name_label_0", slot));
        const auto& entry = entries[static_cast<std::size_t>(slot - 1)];
        engine::Sprite* picture = iconEntity ? iconEntity->sprite() : nullptr;
        if (!icon || picture == nullptr) {
            continue;
        }
        if (!entry) {
            // Dropping the recipe does more than hiding the picture: a texture still loading for
            // it is then ignored when it arrives.
            icon->removeAssignedRecipe();
            picture->setVisible(false);
            if (name) {
                name->setVisible(false);
            }
            continue;
        }
        icon->assignNameLabel(name);
        icon->setup(entry);
        picture->setVisible(true);
        // A staggered fill starts its picture at alpha 0, so the full value is set again here.
        picture->alpha.set(1);
        if (name) {
            // Centred only after setup has written the name, since the centre depends on the width
            // of the text.
            name->centerAnchor();
            name->setVisible(true);
        }
    }
}

// Empties all the slots at once, then fills them one after another: slot 1 comes 0.2 seconds after
// the call and slot 8 after 1.6. A slot without an entry gets no timer and stays hidden.
void RecipeLibraryScene::drawPageStaggered() {
    cancelPendingFills();
    const auto entries = RecipeLibraryRules::pageEntries(_currentList, _pageIndex);
    for (int slot = 1; slot <= RecipeLibraryRules::kSlotsPerPage; ++slot) {
        auto iconEntity = layout()->findEntity(slotName("recipe_icon_0", slot));
        auto name = layout()->find<engine::TextSprite>(slotName("recipe_name_label_0", slot));
        if (iconEntity && iconEntity->sprite() != nullptr) {
            iconEntity->sprite()->setVisible(false);
        }
        if (auto icon = layout()->find<RecipeIcon>(slotName("recipe_icon_0", slot))) {
            icon->removeAssignedRecipe();
        }
        if (name) {
            name->setVisible(false);
        }
        const auto& entry = entries[static_cast<std::size_t>(slot - 1)];
        if (!entry) {
            continue;
        }
        // The timer holds no share in the recipe: if it is gone when the delay ends, the slot
        // stays empty. The icon and label are looked up again by name at that time.
        std::weak_ptr<Recipe> weakEntry = entry;
        _pendingFills.push_back(callWithDelay(slot * kSlotStaggerSeconds, [this, slot, weakEntry] {
            auto recipe = weakEntry.lock();
            auto icon = layout()->find<RecipeIcon>(slotName("recipe_icon_0", slot));
            auto entity = layout()->findEntity(slotName("recipe_icon_0", slot));
            auto label = layout()->find<engine::TextSprite>(slotName("recipe_name_label_0", slot));
            if (!recipe || !icon || !entity || entity->sprite() == nullptr) {
                return;
            }
            icon->assignNameLabel(label);
            icon->setup(recipe);
            engine::Sprite& picture = *entity->sprite();
            picture.setVisible(true);
            picture.alpha.set(0);
            picture.alpha.animateTo(1, kIconFadeSeconds);
            picture.setScale(kIconScale);
            // Taps on the pictures are found by position on the window below.
            picture.setPointerEnabled(false);
            if (label) {
                label->centerAnchor();
                label->setVisible(true);
            }
        }));
    }
}

// Counts all discovered recipes, not the current list, so filtering leaves the number unchanged.
// Without records the total is written as 0, as in "DISCOVERED: 5/0".
void RecipeLibraryScene::writeCountText(bool fadeIn) {
    auto count = layout()->find<engine::TextSprite>("discovered_recipes_label");
    auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    const auto recipes = records ? records->getRecipeRecords() : nullptr;
    if (!count) {
        return;
    }
    count->setText(
        RecipeLibraryRules::countText(discoveredRecipes().size(), recipes ? recipes->getRecipeArray().size() : 0));
    count->centerAnchor();
    count->setVisible(true);
    if (fadeIn) {
        count->alpha.set(0);
        count->alpha.animateTo(1, kCountFadeSeconds);
    }
}

void RecipeLibraryScene::showPreviousPage(bool withSound) {
    if (!_isListShown || !isOnTop()) {
        return;
    }
    if (withSound) {
        playSound(kPageSound);
    }
    _pageIndex = RecipeLibraryRules::previousPage(_pageIndex);
    // Redraws even when the index was already 0, which ends a staggered drawing and fills its
    // slots at once.
    drawPage();
}

void RecipeLibraryScene::showNextPage(bool withSound) {
    if (!_isListShown || !isOnTop()) {
        return;
    }
    if (withSound) {
        playSound(kPageSound);
    }
    // On the last page the index stays put and nothing is redrawn, so a staggered drawing under
    // way there carries on.
    const int next = RecipeLibraryRules::nextPage(_currentList, _pageIndex);
    if (next != _pageIndex) {
        _pageIndex = next;
        drawPage();
    }
}

void RecipeLibraryScene::onTapped(double viewX, double viewY) {
    if (!_isListShown || !isOnTop()) {
        return;
    }
    // Made from the same list and index as the drawing, so an entry here is the recipe shown in
    // that slot.
    const auto entries = RecipeLibraryRules::pageEntries(_currentList, _pageIndex);
    for (int slot = 1; slot <= RecipeLibraryRules::kSlotsPerPage; ++slot) {
        auto entity = layout()->findEntity(slotName("recipe_icon_0", slot));
        const auto& entry = entries[static_cast<std::size_t>(slot - 1)];
        engine::Sprite* picture = entity ? entity->sprite() : nullptr;
        // A hidden picture can't be tapped, so during a staggered drawing a slot answers only once
        // its fill has run.
        if (!entry || picture == nullptr || !picture->isVisible()) {
            continue;
        }
        if (picture->hitTest(viewX, viewY)) {
            openDetails(entry);
            return;
        }
    }
}

void RecipeLibraryScene::openDetails(const std::shared_ptr<Recipe>& recipe) {
    auto scenes = sceneManager();
    if (!scenes) {
        return;
    }
    playSound(kChooseSound);
    auto details = std::make_shared<RecipeDetailsScene>(_player, recipe, nullptr, true);
    details->setUpgradeSceneFactory(_upgradeSceneFactory);
    // The list and page are kept; drawing again refreshes each slot from its recipe, in case the
    // details changed it.
    details->signalOnSceneClosed.connectOnce(*this, [this] { drawPage(); });
    scenes->pushScene(details, std::make_shared<pallimo::PopEnterTransition>(kPopSeconds, engine::ease::expoOut));
}

void RecipeLibraryScene::openInvention() {
    auto scenes = sceneManager();
    if (!scenes || !isOnTop()) {
        return;
    }
    if (!_makeInventionScene) {
        return;
    }
    // The listeners hold the library weakly, so that a screen or maker that keeps them doesn't
    // keep the library alive as well.
    std::weak_ptr<RecipeLibraryScene> weak = std::static_pointer_cast<RecipeLibraryScene>(shared_from_this());
    InventionListeners listeners;
    listeners.onRecipeInvented = [weak](const std::shared_ptr<Recipe>& recipe, const std::shared_ptr<Chef>& chef) {
        auto self = weak.lock();
        // An invention reaches the stats manager even if the library has been disposed, as long as
        // the object still exists. The closing listener also needs a scene that isn't disposed,
        // because it redraws the page.
        if (self && self->_duzozoStatsManager && recipe && chef) {
            self->_duzozoStatsManager->onRecipeInvented(*recipe, *chef);
        }
    };
    listeners.onClosed = [weak](const std::shared_ptr<Player>& player) {
        if (auto self = weak.lock(); self && !self->isDisposed()) {
            self->onInventionClosed(player);
        }
    };
    auto invention = _makeInventionScene(_player, nullptr, std::move(listeners));
    if (invention) {
        scenes->pushScene(invention, std::make_shared<pallimo::PopEnterTransition>(kPopSeconds, engine::ease::expoOut));
    }
}

void RecipeLibraryScene::onInventionClosed(const std::shared_ptr<Player>& player) {
    if (player) {
        // Replaced before the list is read, because discoveredRecipes goes through this field; a
        // null player keeps the present one.
        _player = player;
    }
    // The filters' shown choices wait until one is chosen again; the page stays where it was.
    _currentList = discoveredRecipes();
    drawPageStaggered();
    writeCountText(false);
}

// Without a scene manager the answer is false, so paging, taps and the invention button do
// nothing.
bool RecipeLibraryScene::isOnTop() const {
    auto scenes = sceneManager();
    return scenes && scenes->isTopScene(*this);
}

void RecipeLibraryScene::closeLibrary() {
    if (_closed) {
        return;
    }
    auto scenes = sceneManager();
    // A library covered by another scene refuses to close. The test is waived when the entity or
    // layout is missing, so that onStart can give up on a scene that has nothing to show.
    if (scenes && !scenes->isTopScene(*this) && entityPointer() != nullptr && layout()) {
        return;
    }
    // Set before the signal is emitted, so a listener that calls closeLibrary again returns at
    // once and the sound and signal come only once.
    _closed = true;
    _backButtonSC.disconnect();
    cancelPendingFills();
    playSound(kCloseSound);
    signalOnSceneClosed.emit();
    if (scenes) {
        scenes->closeScene(*this);
    }
}

void RecipeLibraryScene::onDispose() {
    // Needed for a scene that is disposed without passing through closeLibrary.
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
