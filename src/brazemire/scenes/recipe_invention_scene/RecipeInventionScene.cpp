/*
 * Runs the invention screen: it connects chef buttons, inventory icons, pot places and Go to a
 * RecipeInventionRules object and redraws from its answers. An ingredient is dragged from the
 * inventory and enters the pot when released over it. Go locks the screen through _isRevealing,
 * plays a timed reveal and pushes a result scene, whose callbacks settle the pot and whose closing
 * unlocks the screen. Handlers for taps and drops ask takesInput first, and after a change to the
 * pot the percent label and the Go button are refreshed together.
 */
#include "brazemire/scenes/recipe_invention_scene/RecipeInventionScene.h"

#include "animated_sprite/AnimatedSprite.h"
#include "animated_sprite/AnimatedSpriteObject.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/ids/IngredientType.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/ingredient_inventory_scene/InventorySection.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/recipe_invention_scene/PickedIngredientIcon.h"
#include "brazemire/scenes/recipe_invention_scene/RecipeResultScene.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/ChefSelectionButton.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/guide/GuideLayerManager.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/LayoutObject.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/Stage.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr const char* kChooseSound = "audio/sfx/button_choose";
constexpr const char* kCloseSound = "audio/sfx/button_close";
constexpr const char* kClinksSound = "audio/sfx/clinks";
constexpr const char* kSuccessSound = "audio/sfx/achievement";
constexpr const char* kFailureSound = "audio/sfx/failure_short";
constexpr const char* kFirstResultTutorial = "base_invention_results1";
constexpr const char* kSecondResultTutorial = "base_invention_results2";

std::string numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

} // namespace

// The starting chef is only a preference; pickTheFirstValidChef passes over one who has no room
// for more recipes.
RecipeInventionScene::RecipeInventionScene(std::shared_ptr<Player> player, std::shared_ptr<Chef> startingChef)
    : _player(std::move(player)), _startingChef(std::move(startingChef)) {}

// --- Opening ----------------------------------------------------------------------------------------------

void RecipeInventionScene::onStart() {
    gantrel::SceneComponent::onStart();
    if (entityPointer() == nullptr || !layout() || !_player) {
        return;
    }
    // Opens on the first ingredient type of the records. Without records the category keeps its
    // initial value.
    if (auto records = engine::getRootComponent<RecordsManager>(*entityPointer())) {
        const auto ingredients = records->getIngredientRecords();
        if (ingredients && !ingredients->getIngredientTypes().empty()) {
            _currentIngredientType = ingredients->getIngredientTypes().front();
        }
    }
    // The rules must exist before the inventory section is built, because fetchIngredientList asks
    // them which slots are in the pot. Without them the screen stays unconnected.
    makeRules();
    if (!_rules) {
        return;
    }
    _guideLayerManager = std::make_shared<GuideLayerManager>(std::vector<std::string>{"tutorial_layer"});
    auto guideHolder = engine::Entity::create("guide layers");
    entityPointer()->addChild(guideHolder);
    guideHolder->addComponent(_guideLayerManager);

    setupChefButtons();
    setupInventorySection();
    setupButtons();
    setupPointerListeners();
    // The places are collected in rising number, so the icon at index n shows the pot's entry n;
    // onIconClicked and layOutPot rely on that order.
    for (int place = 1; place <= kPotPlaces; ++place) {
        if (auto icon = layout()->find<PickedIngredientIcon>(numbered("picked_ingredient_", place))) {
            _pickedIcons.push_back(icon);
        }
    }
    _draggingIcon = layout()->find<engine::ImageSprite>("dragging_icon");
    if (_draggingIcon) {
        _draggingIcon->setVisible(false);
        _draggingIcon->setPointerEnabled(false);
    }
    _percentLabel = layout()->find<engine::TextSprite>("percent_label");
    updatePercentLabel();
    buildOverlay();
    // Needs the chef buttons collected by setupChefButtons. The Go button is refreshed afterwards,
    // since the method itself does not do so.
    pickTheFirstValidChef(_startingChef);
    updateGoButtonStatus();
    callWithDelay(kTutorialDelaySeconds, [this] {
        if (!tutorialCleared(RecipeInventionRules::kInventionTutorial)) {
            if (auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer())) {
                tutorials->startTutorial(RecipeInventionRules::kInventionTutorial);
            }
        }
    });
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

// Gathers what the rules need from the root entity. If the tables, the runtime services or the
// recipe records are absent, _rules stays null and onStart stops.
void RecipeInventionScene::makeRules() {
    engine::Entity& root = entityPointer()->topmost();
    auto tables = root.getComponent<GameTables>();
    auto records = root.getComponent<RecordsManager>();
    auto services = root.getComponent<engine::RuntimeServices>();
    const auto recipes = records ? records->getRecipeRecords() : nullptr;
    if (!tables || !services || !recipes) {
        return;
    }
    // The scene owns the rules and the rules own these callbacks, so a shared pointer captured
    // here would form a cycle and keep the scene alive for good. Each callback locks the weak
    // pointer and copes with a scene that is gone.
    std::weak_ptr<RecipeInventionScene> self = std::static_pointer_cast<RecipeInventionScene>(shared_from_this());
    RecipeInventionRules::Services parts{
        tables,
        recipes->getRecipeArray(),
        services->random(),
        [self](const std::string& section) {
            auto alive = self.lock();
            // A scene that is gone counts its tutorials as cleared, which leaves the rules on
            // their normal path.
            return !alive || alive->tutorialCleared(section);
        },
        [self] {
            auto alive = self.lock();
            engine::Entity* at = alive ? alive->entityPointer() : nullptr;
            if (auto saves = at != nullptr ? engine::getRootComponent<SaveManager>(*at) : nullptr) {
                saves->savePlayerData(alive->_player->generateSaveData());
            }
        },
        [self](const std::string& line) {
            auto alive = self.lock();
            engine::Entity* at = alive ? alive->entityPointer() : nullptr;
            if (auto overlay = at != nullptr ? engine::getRootComponent<gantrel::DebugOverlay>(*at) : nullptr) {
                overlay->log(line);
            }
        }};
    _rules = std::make_unique<RecipeInventionRules>(std::move(parts));
    // Without a config the four tuning values stay 0, and only the trait bonus could lift the
    // chance above 0.
    if (auto config = root.getComponent<GlobalConfig>()) {
        _rules->setChanceValues(RecipeInventionRules::fetchInventionChanceValues(*config));
    }
    // Passes the rules' signal on as the scene's own, so outside listeners need to know only the
    // scene.
    _rules->signalOnRecipeInvented.connect(
        *this, [this](const std::shared_ptr<Recipe>& recipe, const std::shared_ptr<Chef>& chef) {
            signalOnRecipeInvented.emit(recipe, chef);
        });
}

// Lists the slots of the current category. With keepZero off, a used-up slot is still listed while
// it is in the pot: after the last fig goes in, its slot has quantity 0 but stays on the page,
// since the fig may yet come back.
std::vector<std::shared_ptr<InventorySlot>> RecipeInventionScene::fetchIngredientList(bool keepZero) const {
    std::vector<std::shared_ptr<InventorySlot>> list;
    const auto& slots = _player->getInventory().getIngredientArray(false);
    // The kind that arrived last comes first.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        const auto& slot = *it;
        const auto& ingredient = slot ? slot->getSlotContent() : nullptr;
        if (!ingredient) {
            continue;
        }
        if (_currentIngredientType != kAllCategory && ingredient->getIngredientType() != _currentIngredientType) {
            continue;
        }
        if (!keepZero && slot->getQuantity() <= 0 && !_rules->isInPot(slot)) {
            continue;
        }
        list.push_back(slot);
    }
    return list;
}

void RecipeInventionScene::setupChefButtons() {
    const auto& school = _player->getSchool();
    const auto chefs = school ? school->getRecruitedChefsArray() : std::vector<std::shared_ptr<Chef>>{};
    // Names in the layout count from 1 and the chefs from 0, so chef_icon_1 shows chefs[0].
    // Buttons beyond the number of chefs are hidden and stop taking taps, and are not added to
    // _chefButtons.
    for (int k = 1; k <= kChefButtons; ++k) {
        auto button = layout()->find<ChefSelectionButton>(numbered("chef_icon_", k));
        if (!button) {
            continue;
        }
        const auto index = static_cast<std::size_t>(k - 1);
        if (index >= chefs.size()) {
            if (engine::Entity* holder = button->entityPointer(); holder != nullptr && holder->sprite() != nullptr) {
                holder->sprite()->setVisible(false);
                holder->sprite()->setPointerEnabled(false);
            }
            continue;
        }
        button->setupChef(chefs[index], [this](ChefSelectionButton& tapped, const std::shared_ptr<Chef>& chef) {
            onChefSelected(tapped, chef);
        });
        _chefButtons.push_back(button);
    }
}

void RecipeInventionScene::setupInventorySection() {
    _inventorySection = std::make_shared<InventorySection>();
    auto holder = engine::Entity::create("inventory section");
    entityPointer()->addChild(holder);
    holder->addComponent(_inventorySection);
    _inventorySection->setCurrentIngredientList(fetchIngredientList(false));
    _inventorySection->updateIngredientIcons(true);
    _inventorySection->signalOnIconPressed.connect(
        *this, [this](const std::shared_ptr<InventorySlot>& slot) { onIconPressed(slot); });
    _inventorySection->signalOnSelectedCategory.connect(*this,
                                                        [this](const std::string& name) { onSelectedCategory(name); });
}

void RecipeInventionScene::setupButtons() {
    _goButton = layout()->find<pallimo::creator::ButtonWithText>("go_button");
    if (_goButton) {
        _goButton->setToCallOnClicked([this](const engine::PointerEvent&) { onGoButtonClicked(); });
    }
    if (auto clear = layout()->find<pallimo::creator::ButtonWithText>("clear_button")) {
        clear->setToCallOnClicked([this](const engine::PointerEvent&) { onClearButtonClicked(); });
    }
    if (auto close = layout()->find<engine::Sprite>("close_button")) {
        // Closing by this button and by the back key goes through the same handler, so the same
        // conditions hold for both.
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
    if (auto help = layout()->find<engine::Sprite>("help_button")) {
        help->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) {
            if (takesInput() && _guideLayerManager) {
                _guideLayerManager->show();
            }
        });
    }
    if (auto potObject = layout()->find<animated_sprite::AnimatedSpriteObject>("pot_animation")) {
        _potAnimation = potObject->get_animatedSprite();
        if (_potAnimation) {
            _potAnimation->setPointerEnabled(false);
            // The flipbook takes the place of its placeholder but not its size.
            if (const auto* placed = layout()->record("pot_animation")) {
                _potAnimation->setScale(placed->scaleX);
            }
        }
    }
}

// Releases are followed on the whole input, not on an icon, because a drag starts on the inventory
// and ends elsewhere. Moves only store the position; onUpdate places the picture.
void RecipeInventionScene::setupPointerListeners() {
    auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer());
    if (!input) {
        return;
    }
    _pointerUpSC = input->onPointerUp(*this, [this](const engine::PointerEvent& event) { onPointerReleased(event); });
    // The press itself places the finger, so a new drag's picture starts under it rather than where the last
    // drag ended.
    _pointerDownSC = input->onPointerDown(*this, [this](const engine::PointerEvent& event) {
        _pointer = engine::Point{event.viewX, event.viewY};
    });
    _pointerMoveSC = input->onPointerMove(*this, [this](const engine::PointerEvent& event) {
        _pointer = engine::Point{event.viewX, event.viewY};
    });
}

void RecipeInventionScene::buildOverlay() {
    auto stage = engine::getRootComponent<engine::Stage>(*entityPointer());
    auto layer = layout()->layer("Object Layer 1");
    if (!stage || !layer) {
        return;
    }
    const engine::Rect visible = stage->visibleArea();
    // The margin is added on both sides: with a visible width of 800 and a margin of 10, the fill
    // is 820 wide and runs from -10 to 810.
    _resultsBGOverlay = std::make_shared<engine::FillSprite>(
        engine::Rgba{0, 0, 0, 255}, visible.width + 2 * kOverlayMargin, visible.height + 2 * kOverlayMargin);
    auto holder = engine::Entity::create("reveal overlay");
    layer->addChild(holder);
    holder->addComponent(_resultsBGOverlay);
    _resultsBGOverlay->setXY(visible.x - kOverlayMargin, visible.y - kOverlayMargin);
    _resultsBGOverlay->setVisible(false);
    // Only the pot and its chance stand in front of the dimmed screen.
    for (const char* name : {"pot_animation", "percent_label"}) {
        if (auto entity = layout()->findEntity(name)) {
            if (auto parent = entity->parent(); parent && parent.get() == layer.get()) {
                entity->moveToFront();
            } else {
                entity->removeFromParent();
                layer->addChild(entity);
            }
        }
    }
}

// --- Chefs ------------------------------------------------------------------------------------------------

void RecipeInventionScene::pickTheFirstValidChef(const std::shared_ptr<Chef>& preferred) {
    std::shared_ptr<ChefSelectionButton> chosenButton;
    std::shared_ptr<Chef> chosen;
    // The loop does not stop at the first match: later full chefs must still be disabled, and the
    // preferred one may come later. If the first and third have room and the third is preferred,
    // the first is chosen and then replaced.
    for (const auto& button : _chefButtons) {
        const auto& chef = button->getAssignedChef();
        if (!chef) {
            continue;
        }
        if (!chef->canLearnMoreRecipes()) {
            button->disable();
            continue;
        }
        // Compared by id, so a different object for the same chef still counts as preferred.
        const bool isPreferred = preferred && chef->get_chefID().chefIDString == preferred->get_chefID().chefIDString;
        if (!chosen || isPreferred) {
            chosen = chef;
            chosenButton = button;
        }
    }
    // With no chef left to teach, the screen can do nothing more: a notice is shown and its answer
    // closes the scene. The weak pointer covers a scene that has gone before the answer comes.
    if (!chosen) {
        callWithDelay(kAllFullDelaySeconds, [this] {
            NotificationScene::showNotificationScene(
                *entityPointer(), kAllFullTitle, kAllFullMessage, "OK",
                [self = std::weak_ptr<RecipeInventionScene>(
                     std::static_pointer_cast<RecipeInventionScene>(shared_from_this()))] {
                    if (auto alive = self.lock()) {
                        alive->closeScene();
                    }
                });
        });
        return;
    }
    // The preferred chef may be a reference to the rules' own current chef, which this call
    // changes; it is not read again after this point.
    _rules->setCurrentChef(chosen);
    moveBorderTo(*chosenButton);
    updatePercentLabel();
}

void RecipeInventionScene::moveBorderTo(const ChefSelectionButton& button) {
    auto border = layout()->find<engine::Sprite>("chef_selection_border");
    engine::Entity* holder = button.entityPointer();
    if (border && holder != nullptr && holder->sprite() != nullptr) {
        border->x = holder->sprite()->x.get();
        border->y = holder->sprite()->y.get();
    }
}

void RecipeInventionScene::onChefSelected(ChefSelectionButton& button, const std::shared_ptr<Chef>& chef) {
    if (!takesInput() || !chef) {
        return;
    }
    playSound(kChooseSound);
    // Tapping the chef already chosen gives the sound but no recomputation, which could otherwise
    // change the target.
    if (chef == _rules->getCurrentChef()) {
        return;
    }
    _rules->setCurrentChef(chef);
    moveBorderTo(button);
    updatePercentLabel();
    updateGoButtonStatus();
}

// --- The inventory page and the pot -----------------------------------------------------------------------

void RecipeInventionScene::onSelectedCategory(const std::string& name) {
    // Checks only for the reveal, not for takesInput, so a category change is not held back by
    // another scene on top.
    if (_isRevealing) {
        return;
    }
    _currentIngredientType = IngredientType::convertToID(name);
    rebuildInventoryPage(true, false);
}

void RecipeInventionScene::rebuildInventoryPage(bool keepZero, bool deferredReveal) {
    if (!_inventorySection) {
        return;
    }
    // The flag goes to the section as well as to the filter, so both treat slots of quantity 0
    // alike.
    _inventorySection->setCurrentIngredientList(fetchIngredientList(keepZero), keepZero);
    _inventorySection->updateIngredientIcons(deferredReveal);
}

// Starts a drag and takes nothing from the inventory yet; the unit leaves its slot only when
// onPointerReleased drops it on the pot. If no picture is found, the drag goes on with the texture
// set before.
void RecipeInventionScene::onIconPressed(const std::shared_ptr<InventorySlot>& slot) {
    if (!takesInput() || !slot || !slot->getSlotContent() || !_draggingIcon) {
        return;
    }
    _iconPressed = slot;
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto picture = assets ? slot->getSlotContent()->getIconPathTexture(*assets) : nullptr;
    if (picture) {
        _draggingIcon->setTexture(picture);
    }
    _draggingIcon->centerAnchor();
    _draggingIcon->setVisible(true);
    if (engine::Entity* holder = _draggingIcon->entityPointer()) {
        holder->moveToFront();
    }
}

void RecipeInventionScene::onUpdate(double elapsedSeconds) {
    gantrel::SceneComponent::onUpdate(elapsedSeconds);
    if (!_iconPressed || !_draggingIcon || !_pointer || !layout()) {
        return;
    }
    // Works on a copy because the conversion changes its argument, and _pointer must stay in view
    // coordinates for the next frame.
    engine::Point at = *_pointer;
    gantrel::MiscUtils::convertViewToGameCoordinates(at, *layout());
    _draggingIcon->setXY(at.x, at.y);
}

void RecipeInventionScene::onPointerReleased(const engine::PointerEvent& event) {
    // The drag ends here wherever the finger is, so a release outside the pot simply drops the
    // ingredient without touching the inventory.
    auto dropped = std::move(_iconPressed);
    _iconPressed.reset();
    if (_draggingIcon) {
        _draggingIcon->setVisible(false);
    }
    auto area = layout() ? layout()->find<engine::Sprite>("pot_area") : nullptr;
    // The hit test takes the event's view coordinates, not the converted ones that place the
    // picture.
    if (dropped && area && area->hitTest(event.viewX, event.viewY)) {
        onIconClicked(dropped);
    }
}

// Reached from a drop on the pot. The rules decide whether the slot may go in; after a refusal
// nothing on the screen changes and no sound is played.
void RecipeInventionScene::onIconClicked(const std::shared_ptr<InventorySlot>& slot) {
    if (!takesInput() || !_rules->addToPot(slot)) {
        return;
    }
    const auto count = _rules->getPickedIngredients().size();
    // The slot was just appended, so count is at least 1 and its place is count - 1: the third
    // ingredient goes to _pickedIcons[2].
    if (count <= _pickedIcons.size()) {
        const auto& icon = _pickedIcons[count - 1];
        engine::Entity* holder = icon->entityPointer();
        if (holder != nullptr && holder->sprite() != nullptr) {
            // The scale is remembered once, so the increase is added to the same starting value
            // each time and does not build up: from 1 with an increase of 0.1, a place filled
            // twice is at 1.1, not 1.2.
            if (!_startingScale) {
                _startingScale = holder->sprite()->scaleX.get();
            }
            holder->sprite()->setScale(*_startingScale + kPickedScaleIncrease);
        }
        icon->setup(slot->getSlotContent()->get_ingredientID());
        icon->assignInventorySlot(slot);
        icon->setupToCallOnClicked(
            [this](const std::shared_ptr<InventorySlot>& picked) { onClickedPickedIcon(picked); });
    }
    if (_inventorySection) {
        _inventorySection->updateQuantityLabels();
    }
    updatePercentLabel();
    updateGoButtonStatus();
    if (_potAnimation) {
        _potAnimation->playAnimation("bounce");
    }
    playSound(kChooseSound);
}

// The rules give the unit back and recompute the chance before the icons are laid out again, so
// the screen is drawn from the new pot.
void RecipeInventionScene::onClickedPickedIcon(const std::shared_ptr<InventorySlot>& slot) {
    if (!takesInput() || !slot || !_rules->removeFromPot(slot, _player->getInventory())) {
        return;
    }
    layOutPot();
    if (_inventorySection) {
        _inventorySection->updateQuantityLabels();
    }
    updatePercentLabel();
    updateGoButtonStatus();
    if (_potAnimation) {
        _potAnimation->playAnimation("bounce");
    }
    playSound(kChooseSound);
}

// Redraws all places from the pot, so the remaining ingredients close up after a removal: with A,
// B and C in the pot, removing A puts B in the first place and C in the second and empties the
// third.
void RecipeInventionScene::layOutPot() {
    const auto& pot = _rules->getPickedIngredients();
    for (std::size_t place = 0; place < _pickedIcons.size(); ++place) {
        const auto& icon = _pickedIcons[place];
        if (place >= pot.size()) {
            icon->empty();
            continue;
        }
        icon->setup(pot[place]->getSlotContent()->get_ingredientID());
        icon->assignInventorySlot(pot[place]);
        icon->setupToCallOnClicked(
            [this](const std::shared_ptr<InventorySlot>& picked) { onClickedPickedIcon(picked); });
    }
}

void RecipeInventionScene::updatePercentLabel() {
    if (_percentLabel && _rules) {
        _percentLabel->setText(_rules->getPercentText());
    }
}

// Reads both the rules and _isRevealing, so it must be called after either has changed.
void RecipeInventionScene::updateGoButtonStatus() {
    if (!_goButton || !_rules) {
        return;
    }
    if (_rules->canAttempt() && !_isRevealing) {
        _goButton->enableClicking();
    } else {
        _goButton->disableClicking();
    }
}

void RecipeInventionScene::onClearButtonClicked() {
    if (!takesInput()) {
        return;
    }
    playSound(kChooseSound);
    // Units go back before the icons and quantity labels are refreshed, so the labels already
    // count them.
    _rules->clearInventionPot(true, _player->getInventory());
    layOutPot();
    if (_inventorySection) {
        _inventorySection->updateQuantityLabels();
    }
    updatePercentLabel();
    updateGoButtonStatus();
}

// --- Go, the reveal and the result ------------------------------------------------------------------------

void RecipeInventionScene::onGoButtonClicked() {
    if (!takesInput()) {
        return;
    }
    const RecipeInventionRules::Attempt attempt = _rules->onGoButtonClicked();
    // A refusal changes nothing on the screen. The box appears only for a tutorial refusal with a
    // text; other refusals are silent.
    if (attempt.outcome == RecipeInventionRules::Attempt::Outcome::Refused) {
        if (!attempt.refusalTitle.empty()) {
            NotificationScene::showNotificationScene(*entityPointer(), attempt.refusalTitle, attempt.refusalMessage,
                                                     "OK");
        }
        return;
    }
    // From here until the result has closed, nothing on this screen answers.
    _isRevealing = true;
    // A drag under way is dropped, or its release could still offer an ingredient during the
    // reveal.
    _iconPressed.reset();
    if (_draggingIcon) {
        _draggingIcon->setVisible(false);
    }
    // Slots at 0 stay on the page during the reveal; onFinishedReveal rebuilds it without them.
    rebuildInventoryPage(true, false);
    playSound(kChooseSound);
    const bool success = attempt.outcome == RecipeInventionRules::Attempt::Outcome::Succeeded;
    // Loading is started now, ahead of the result scene that kResultAtSeconds brings up. The
    // failure pictures are asked for only after a failed roll.
    if (auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer()); assets && attempt.target) {
        const std::vector<std::string> ids{attempt.target->get_recipeID().get_recipeIDString()};
        RecipeAssetsManager::loadRecipeAssets(
            ids, *assets, success ? std::nullopt : std::optional<std::string>(RecipeResultScene::kFailedPicturePack),
            *this);
    }
    updateGoButtonStatus();
    // Chef and target are copied and travel with the delayed call, so the result shows those of
    // this attempt whatever the rules hold by then.
    const auto chef = _rules->getCurrentChef();
    const auto target = attempt.target;
    playRevealSequence(success, chef);
    callWithDelay(kResultAtSeconds, [this, success, chef, target] { showResult(success, chef, target); });
}

void RecipeInventionScene::playRevealSequence(bool success, const std::shared_ptr<Chef>& chef) {
    (void)chef;
    if (_potAnimation) {
        _potAnimation->loopAnimation("bounce");
        // The position must be read before the slide starts; onResultsSceneClosed puts the pot
        // back there.
        _potAnimationInitXPos = _potAnimation->x.get();
        _potAnimation->x.animateTo(layout()->naturalWidth() / 2, kPotSlideSeconds);
    }
    if (_resultsBGOverlay) {
        _resultsBGOverlay->setVisible(true);
        _resultsBGOverlay->alpha.animateTo(kOverlayAlpha, kPotSlideSeconds);
    }
    if (_percentLabel) {
        _percentLabel->alpha.animateTo(0, kPercentFadeSeconds);
    }
    // These delays all count from the start of the reveal, not from one another, so changing one
    // leaves the others where they are.
    callWithDelay(kClinksAtSeconds, [this] { playSound(kClinksSound); });
    callWithDelay(kOpenAtSeconds, [this, success] {
        if (_potAnimation) {
            _potAnimation->loopAnimation(success ? "success_loop" : "fail_loop");
            _potAnimation->playAnimation(success ? "success_open" : "fail_open");
        }
    });
    callWithDelay(kOutcomeSoundAtSeconds, [this, success] { playSound(success ? kSuccessSound : kFailureSound); });
}

void RecipeInventionScene::showResult(bool success, const std::shared_ptr<Chef>& chef,
                                      const std::shared_ptr<Recipe>& target) {
    std::weak_ptr<RecipeInventionScene> self = std::static_pointer_cast<RecipeInventionScene>(shared_from_this());
    auto result = std::make_shared<RecipeResultScene>(
        success, _player, target, chef, _rules->getPickedIngredients(),
        [self] {
            if (auto alive = self.lock()) {
                alive->onFinishedReveal();
            }
        },
        [self] {
            // Reports a paid salvage, which returns the units while the attempt is still pending.
            if (auto alive = self.lock()) {
                alive->_rules->onSalvagePaid(alive->_player->getInventory());
            }
        });
    result->signalOnSceneClosed.connectOnce(*this, [this] { onResultsSceneClosed(); });
    if (auto scenes = sceneManager()) {
        scenes->pushSceneWhenFree(result,
                                  std::make_shared<pallimo::PopEnterTransition>(kEnterSeconds, engine::ease::expoOut));
    }
    // Clears only the rules' hold on the target; the result scene was given its own pointer above.
    _rules->onResultShown();
}

// Settles the attempt: the rules empty the pot and drop used-up slots first, and then the icons,
// the page and the label are drawn from what is left. The Go button waits for
// onResultsSceneClosed.
void RecipeInventionScene::onFinishedReveal() {
    _rules->onFinishedReveal(_player->getInventory());
    layOutPot();
    rebuildInventoryPage(false, false);
    updatePercentLabel();
}

void RecipeInventionScene::onResultsSceneClosed() {
    // Cleared before updateGoButtonStatus below, which keeps the button off as long as it is set.
    _isRevealing = false;
    if (_potAnimation) {
        _potAnimation->x = _potAnimationInitXPos;
        _potAnimation->loopAnimation("idle");
    }
    if (_percentLabel) {
        _percentLabel->setVisible(true);
        // The reveal faded the label to 0, so making it visible alone would not bring it back.
        _percentLabel->alpha = 1;
    }
    if (_resultsBGOverlay) {
        _resultsBGOverlay->setVisible(false);
    }
    // The chef may have filled the last free place with this recipe, so the choice is made again:
    // the same chef stays if there is still room, otherwise another takes over and the full one's
    // button is disabled.
    pickTheFirstValidChef(_rules->getCurrentChef());
    updateGoButtonStatus();
    // The second tutorial invention hands the player back to the base for the upgrade tutorial.
    if (tutorialCleared(kSecondResultTutorial) && !tutorialCleared(kUpgradeTutorial)) {
        // The result is still on top as it reports; this screen closes once it is uncovered.
        callWithDelay(0, [this] { closeScene(); });
    }
}

// --- Closing ----------------------------------------------------------------------------------------------

bool RecipeInventionScene::takesInput() const {
    auto scenes = sceneManager();
    return !_closed && !_isRevealing && _rules && scenes && scenes->isTopScene(*this);
}

void RecipeInventionScene::onCloseButtonClicked() {
    // Until the second result tutorial is cleared the player cannot leave by the button or the
    // back key; closeScene itself has no such condition.
    if (!takesInput() || !tutorialCleared(kSecondResultTutorial)) {
        return;
    }
    playSound(kCloseSound);
    closeScene();
}

void RecipeInventionScene::closeScene() {
    if (_closed) {
        return;
    }
    // Set before the signals go out, so a listener that calls closeScene again returns at once and
    // the pot is not handled twice.
    _closed = true;
    _backButtonSC.disconnect();
    if (_rules) {
        // The pot's units must return before used-up slots are dropped: a slot whose only unit is
        // in the pot stands at 0 and would otherwise be removed first. Listeners then see the
        // inventory with those units back.
        _rules->clearInventionPot(true, _player->getInventory());
    }
    _player->getInventory().clearZeroIngredients();
    signalOnRecipeInventionSceneClosed.emit(_player);
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

void RecipeInventionScene::onDispose() {
    // The connections end before the base class disposes of the scene, so no input event reaches
    // it afterwards.
    _backButtonSC.disconnect();
    _pointerUpSC.disconnect();
    _pointerDownSC.disconnect();
    _pointerMoveSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

// With no entity or no tutorial manager each section counts as cleared: no tutorial starts, the
// normal rules apply and the close button works.
bool RecipeInventionScene::tutorialCleared(const std::string& sectionID) const {
    engine::Entity* own = entityPointer();
    auto tutorials = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    return !tutorials || tutorials->hasClearedTutorial(sectionID);
}

} // namespace brazemire
