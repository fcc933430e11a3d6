/*
 * Lists one chef's recipes in a fixed set of layout slots, a page at a time, and opens a recipe's
 * details or its upgrade screen on a tap. The chef is kept as an ID and looked up in the player's
 * school on each use; the recipes are read into a cached list, and page turns lay that list out
 * again without rereading it. Changing the chef rereads from the first page, while a finished
 * upgrade or a closed details scene rereads on the current page. Findings in the layout may be
 * null, so each use is guarded.
 */
#include "brazemire/scenes/chef_management_scene/ChefRecipeLibraryTab.h"

#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/recipe_library_scene/ui/RecipeIcon.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <algorithm>
#include <cmath>

namespace brazemire {

namespace {

/// The tab's labels stand by the middle of their left edge, whatever their text.
void setLeftAnchoredText(engine::TextSprite& label, const std::string& text) {
    // The text goes in first because the anchor is computed from the height the label has with it.
    label.setText(text);
    label.setAnchor(0, label.naturalHeight() / 2);
}

} // namespace

ChefRecipeLibraryTab::ChefRecipeLibraryTab(std::shared_ptr<Player> player, ChefID chefID)
    : _player(std::move(player)), _currentChefID(std::move(chefID)) {}

void ChefRecipeLibraryTab::onStart() {
    // The base start already calls this class's hide(), at a point where no slot or label has been
    // found; that call passes over an empty slot list and a null label.
    ChefManagementTab::onStart();
    findSlots();
    for (const auto& slot : _slots) {
        if (slot.picture) {
            slot.picture->setScale(kIconScale);
            slot.picture->setVisible(false);
            slot.picture->setPointerEnabled(false);
        }
        if (slot.nameLabel) {
            slot.nameLabel->setVisible(false);
        }
    }
    if (_learnedRecipesLabel) {
        _learnedRecipesLabel->setVisible(false);
    }
    updateLearnedRecipesLabel();
    _recipeList = readRecipes();
    updateRecipeIcons(_recipeList, false);
    // The slots now hold their recipes but stay out of sight until show(), which reveals those
    // with a recipe assigned.
    hideRecipeIcons();
}

void ChefRecipeLibraryTab::findSlots() {
    engine::Entity* own = entityPointer();
    const auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (!layout) {
        return;
    }
    _slots.clear();
    for (int number = 1; number <= kSlotsPerPage; ++number) {
        const std::string suffix = "_0" + std::to_string(number);
        Slot slot;
        // The same object name is looked up twice, once as the component that holds the recipe and
        // once as the sprite that is drawn, moved and hit-tested. Either lookup can fail without
        // the other, so they are checked separately.
        slot.icon = layout->find<RecipeIcon>("recipe_icon" + suffix);
        slot.picture = layout->find<engine::Sprite>("recipe_icon" + suffix);
        slot.nameLabel = layout->find<engine::TextSprite>("recipe_name_label" + suffix);
        slot.powerLabel = layout->find<engine::TextSprite>("power_label" + suffix);
        slot.powerIcon = layout->find<engine::Sprite>("power_icon" + suffix);
        slot.upgradeButton = layout->find<UpgradeRecipeButton>("upgrade_button" + suffix);
        slot.upgradeButtonPicture = layout->find<engine::Sprite>("upgrade_button" + suffix);
        _slots.push_back(std::move(slot));
    }
    _learnedRecipesLabel = layout->find<engine::TextSprite>(kLearnedRecipesLabel);
}

std::shared_ptr<Chef> ChefRecipeLibraryTab::currentChef() const {
    return _player && _player->getSchool() ? _player->getSchool()->fetchMember(_currentChefID) : nullptr;
}

std::vector<std::shared_ptr<Recipe>> ChefRecipeLibraryTab::readRecipes() const {
    const auto chef = currentChef();
    return chef ? chef->getCurrentRecipes() : std::vector<std::shared_ptr<Recipe>>{};
}

void ChefRecipeLibraryTab::setSlotVisible(const Slot& slot, bool visible) const {
    for (const auto& sprite : {slot.picture, slot.powerIcon, slot.upgradeButtonPicture}) {
        if (sprite) {
            sprite->setVisible(visible);
        }
    }
    for (const auto& label : {slot.nameLabel, slot.powerLabel}) {
        if (label) {
            label->setVisible(visible);
        }
    }
}

// Lays the current page of the given list into the slots. Slots past the end of the list lose
// their recipe and are hidden. With showAll the filled slots are also made visible, without asking
// whether the tab itself is shown; without it their visibility stays as it was.
void ChefRecipeLibraryTab::updateRecipeIcons(const std::vector<std::shared_ptr<Recipe>>& recipes, bool showAll) {
    const auto chef = currentChef();
    for (std::size_t number = 0; number < _slots.size(); ++number) {
        const Slot& slot = _slots[number];
        // Page 0 starts at recipe 0 and page 1 at recipe kSlotsPerPage. Were a page to hold 4,
        // slot 2 of page 1 would show recipe 6. The page is held at zero or above before the cast,
        // as a negative value would wrap to a huge index.
        const std::size_t position = number + static_cast<std::size_t>(kSlotsPerPage * std::max(_page, 0));
        if (position >= recipes.size()) {
            if (slot.icon) {
                // Clearing the recipe matters beyond hiding: showRecipeIcons() and the tap
                // handling both decide by the recipe a slot still holds.
                slot.icon->removeAssignedRecipe();
            }
            if (slot.upgradeButton) {
                slot.upgradeButton->removeAssignedRecipe();
            }
            setSlotVisible(slot, false);
            continue;
        }
        const auto& recipe = recipes[position];
        if (showAll) {
            setSlotVisible(slot, true);
        }
        if (slot.powerLabel) {
            // Power is rounded down for display, so 12.9 reads 12.
            setLeftAnchoredText(*slot.powerLabel,
                                std::to_string(static_cast<long long>(std::floor(recipe->currentPower))));
        }
        if (slot.icon) {
            slot.icon->setup(recipe);
            slot.icon->assignNameLabel(slot.nameLabel);
            if (slot.nameLabel) {
                slot.nameLabel->setAnchor(0, slot.nameLabel->naturalHeight() / 2);
            }
        }
        if (slot.upgradeButton) {
            slot.upgradeButton->setup(_player, recipe);
            slot.upgradeButton->setCurrentChef(chef);
            if (_upgradeSceneFactory) {
                slot.upgradeButton->setSceneFactory(_upgradeSceneFactory);
            }
            const std::weak_ptr<engine::Component> self = weak_from_this();
            // The button's callback holds the tab weakly, so it does not keep the tab alive and
            // does nothing once the tab is gone.
            slot.upgradeButton->setToCallOnUpgradeSuccessful([self] {
                if (auto tab = std::static_pointer_cast<ChefRecipeLibraryTab>(self.lock())) {
                    tab->onUpgradeSuccessful();
                }
            });
        }
        if (slot.upgradeButtonPicture) {
            // Taps reach the button through the tab, which finds it by position.
            slot.upgradeButtonPicture->setPointerEnabled(false);
        }
    }
}

void ChefRecipeLibraryTab::showRecipeIcons() {
    for (const auto& slot : _slots) {
        setSlotVisible(slot, slot.icon && slot.icon->getRecipe());
    }
}

void ChefRecipeLibraryTab::hideRecipeIcons() {
    for (const auto& slot : _slots) {
        setSlotVisible(slot, false);
    }
}

void ChefRecipeLibraryTab::updateLearnedRecipesLabel() {
    if (!_learnedRecipesLabel) {
        return;
    }
    const auto chef = currentChef();
    const int learned = chef ? static_cast<int>(chef->getCurrentRecipes().size()) : 0;
    // The total never falls below the number learned: 5 recipes with 4 slots read 5/5, and a chef
    // who is not found gives 0/0.
    const int slots = std::max(chef ? chef->getRecipeSlotCount() : 0, learned);
    setLeftAnchoredText(*_learnedRecipesLabel,
                        "LEARNED RECIPES: " + std::to_string(learned) + "/" + std::to_string(slots));
}

void ChefRecipeLibraryTab::show() {
    ChefManagementTab::show();
    showRecipeIcons();
    if (_learnedRecipesLabel) {
        _learnedRecipesLabel->setVisible(true);
    }
    updateLearnedRecipesLabel();
}

void ChefRecipeLibraryTab::hide() {
    ChefManagementTab::hide();
    hideRecipeIcons();
    if (_learnedRecipesLabel) {
        _learnedRecipesLabel->setVisible(false);
    }
}

void ChefRecipeLibraryTab::updateCurrentChefID(const ChefID& chefID) {
    // The ID must change before the refresh, since the recipes, the label and the chef handed to
    // the upgrade buttons are all looked up through it.
    _currentChefID = chefID;
    updateDetails();
}

void ChefRecipeLibraryTab::updateDetails() {
    _page = 0;
    _recipeList = readRecipes();
    updateRecipeIcons(_recipeList, true);
    updateLearnedRecipesLabel();
}

// Rereads the recipes without leaving the page or revealing filled slots, so it can also run while
// the tab is hidden.
void ChefRecipeLibraryTab::relayOnSamePage() {
    _recipeList = readRecipes();
    updateRecipeIcons(_recipeList, false);
    updateLearnedRecipesLabel();
}

void ChefRecipeLibraryTab::onUpgradeSuccessful() {
    relayOnSamePage();
}

void ChefRecipeLibraryTab::onRecipeDetailsSceneClosed() {
    relayOnSamePage();
}

// --- Pages --------------------------------------------------------------------------------------------------

void ChefRecipeLibraryTab::onUpArrowClicked(const engine::PointerEvent& event) {
    (void)event;
    // The arrows are shared between tabs, so a tap meant for another tab arrives here too and must
    // neither sound nor turn the page.
    if (!isVisible()) {
        return;
    }
    playSound(kPageSound);
    goToPreviousPage();
}

void ChefRecipeLibraryTab::onDownArrowClicked(const engine::PointerEvent& event) {
    (void)event;
    if (!isVisible()) {
        return;
    }
    playSound(kPageSound);
    goToNextPage();
}

void ChefRecipeLibraryTab::goToPreviousPage() {
    _page = std::max(_page - 1, 0);
    // The page being left may have been partly filled, with its spare slots hidden, so filled
    // slots have to be made visible again.
    updateRecipeIcons(_recipeList, true);
}

void ChefRecipeLibraryTab::goToNextPage() {
    // Turns only if a recipe lies beyond the current page. Were a page to hold 4, 8 recipes would
    // allow page 1 but not page 2, as 8 <= 4 * 2 stops there.
    if (static_cast<int>(_recipeList.size()) <= kSlotsPerPage * (_page + 1)) {
        return;
    }
    ++_page;
    // A next page exists only when the current one is full, so its slots need no revealing; those
    // left over on the new page are hidden.
    updateRecipeIcons(_recipeList, false);
}

// --- Taps ---------------------------------------------------------------------------------------------------

void ChefRecipeLibraryTab::onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction,
                                        engine::Point pointer) {
    // A vertical swipe turns the page, upward in the list for a positive direction. No axis
    // together with direction 0 is handled as a tap, and everything else is ignored. The tab's own
    // visibility is not checked here, so the caller should pass vertical swipes only while this
    // tab is on show.
    if (axis == pallimo::NavigationSwipeType::VERTICAL) {
        if (direction > 0) {
            goToPreviousPage();
        } else if (direction < 0) {
            goToNextPage();
        }
        return;
    }
    if (axis || direction != 0) {
        return;
    }
    for (const auto& slot : _slots) {
        // The pictures take no input of their own, so the hit is measured on what they draw.
        if (slot.picture && slot.picture->isVisible() && slot.picture->hitTest(pointer.x, pointer.y)) {
            const auto recipe = slot.icon ? slot.icon->getRecipe() : nullptr;
            if (!recipe) {
                // Moves on to the next slot, so this slot's upgrade button is not tested for the
                // same tap.
                continue;
            }
            playPressed(slot.picture);
            const std::weak_ptr<engine::Component> self = weak_from_this();
            // Opening waits so that the press can be seen first. The recipe is captured with the
            // call, so the tapped one opens even if the slot is given another meanwhile.
            gantrel::MiscUtils::callWithDelay(
                entityPointer(),
                [self, recipe] {
                    if (auto tab = std::static_pointer_cast<ChefRecipeLibraryTab>(self.lock())) {
                        tab->openRecipeDetails(recipe);
                    }
                },
                kOpenDelaySeconds);
            return;
        }
        if (slot.upgradeButton && slot.upgradeButton->getRecipe() && slot.upgradeButtonPicture &&
            slot.upgradeButtonPicture->isVisible() && slot.upgradeButtonPicture->hitTest(pointer.x, pointer.y)) {
            playPressed(slot.upgradeButtonPicture);
            const std::weak_ptr<UpgradeRecipeButton> button = slot.upgradeButton;
            gantrel::MiscUtils::callWithDelay(
                entityPointer(),
                [button] {
                    if (auto pressed = button.lock()) {
                        pressed->showUpgradeScreen();
                    }
                },
                kOpenDelaySeconds);
            return;
        }
    }
}

void ChefRecipeLibraryTab::playPressed(const std::shared_ptr<engine::Sprite>& picture) {
    // The resting height is read before the picture is moved, so the delayed step can put it back
    // to that exact value instead of subtracting the offset.
    const double restY = picture->y.get();
    picture->y = restY + engine::EditorButton::kDefaultPressDistance;
    const std::weak_ptr<engine::Sprite> pressed = picture;
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [pressed, restY] {
            if (auto back = pressed.lock()) {
                back->y = restY;
            }
        },
        kPressSeconds);
}

void ChefRecipeLibraryTab::openRecipeDetails(const std::shared_ptr<Recipe>& recipe) {
    engine::Entity* own = entityPointer();
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    if (!scenes || !_detailsSceneFactory) {
        return;
    }
    // The factory may return nothing; the sound, the connection and the push all come after that
    // check, so in that case nothing is heard or opened.
    auto details = _detailsSceneFactory(_player, recipe, currentChef());
    if (!details) {
        return;
    }
    playSound(kDetailsSound);
    const std::weak_ptr<engine::Component> self = weak_from_this();
    // Connected before the scene is pushed, so its closing cannot be missed; the reread then picks
    // up whatever changed in the recipes while the details were open.
    details->signalOnSceneClosed.connectOnce(*this, [self] {
        if (auto tab = std::static_pointer_cast<ChefRecipeLibraryTab>(self.lock())) {
            tab->onRecipeDetailsSceneClosed();
        }
    });
    scenes->pushScene(details, std::make_shared<pallimo::PopEnterTransition>(kPopUpSeconds, engine::ease::expoOut));
}

void ChefRecipeLibraryTab::playSound(const char* sound) const {
    engine::Entity* own = entityPointer();
    if (auto audio = own != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*own) : nullptr) {
        audio->playAudio(sound);
    }
}

} // namespace brazemire
