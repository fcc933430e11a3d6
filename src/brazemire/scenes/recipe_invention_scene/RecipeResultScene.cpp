/*
 * Builds the screen that tells the player how an invention attempt ended, and lets a failed one
 * buy its ingredients back with gems. Setup runs once from onStart: it fills the named places of
 * the layout, then branches on success or failure to sort the recipe's ingredients into those the
 * pot held and those it lacked. The salvage purchase is a chain of asynchronous answers (confirm,
 * connect, buy, notice, registration, reload), and _isBusy keeps the screen's own buttons inert
 * from the first click until the chain ends or fails. Callbacks in that chain hold the screen
 * weakly, because it can be gone before an answer comes. Closing tells the opener first and pops
 * the scene last.
 */
#include "brazemire/scenes/recipe_invention_scene/RecipeResultScene.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/notification_scene/GemPurchaseFollowUp.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/recipe_invention_scene/SalvageIngredientsScene.h"
#include "brazemire/scenes/recipe_library_scene/RecipeDetailsScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/ui/ingredient/IngredientIcon.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace brazemire {

namespace {

constexpr const char* kIconsSheet = "ui/icons/ui_icons";
constexpr const char* kMysteryItem = "mystery_ingredient";
constexpr const char* kGemItem = "reward_gem_icon";
constexpr const char* kTrainingSheet = "ui/training/training_ui";
constexpr const char* kFailHeaderItem = "base_text_fail";
constexpr const char* kEccentricTrait = "eccentric";
constexpr const char* kSalvagePriceKey = "inventionSalvageGems";

// Layout places are numbered from 1, so prefix "spot_" and number 3 give "spot_3".
std::string placeName(const char* prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

// Matches on the ID string alone, so quantities play no part. Null slots and slots without content
// are passed over.
bool potHolds(const std::vector<std::shared_ptr<InventorySlot>>& pot, const IngredientID& id) {
    return std::any_of(pot.begin(), pot.end(), [&](const auto& slot) {
        return slot && slot->getSlotContent() &&
               slot->getSlotContent()->get_ingredientID().get_ingredientIDString() == id.get_ingredientIDString();
    });
}

// Unpacks a 0xRRGGBB number and adds the alpha as a byte: 0x3366CC with alpha 0.5 becomes 51, 102,
// 204, 128. Alpha has to lie between 0 and 1, since the cast to a byte wraps larger values instead
// of clamping them.
engine::Rgba rgb(std::uint32_t colour, double alpha = 1) {
    return {static_cast<std::uint8_t>((colour >> 16) & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
            static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>(std::lround(alpha * 255))};
}

} // namespace

// Only stores what it is given. Layout work waits for onStart, where the entity and its layout can
// be reached.
RecipeResultScene::RecipeResultScene(bool isSuccess, std::shared_ptr<Player> player, std::shared_ptr<Recipe> recipe,
                                     std::shared_ptr<Chef> chef,
                                     std::vector<std::shared_ptr<InventorySlot>> pickedIngredients,
                                     Finished toCallOnFinished, SalvagePaid toCallOnSalvagePaid)
    : _player(std::move(player)), _recipe(std::move(recipe)), _chef(std::move(chef)), _isSuccess(isSuccess),
      _pickedIngredients(std::move(pickedIngredients)), _toCallOnFinished(std::move(toCallOnFinished)),
      _toCallOnSalvagePaid(std::move(toCallOnSalvagePaid)) {}

// The shared pointer is dropped on return, so the raw result is good only while the layout keeps
// the sprite. Use it within the calling method and don't store it. Null means no layout, or no
// image sprite under that name.
engine::ImageSprite* RecipeResultScene::sprite(const char* name) const {
    auto shown = layout();
    auto found = shown ? shown->find<engine::ImageSprite>(name) : nullptr;
    return found.get();
}

engine::TextSprite* RecipeResultScene::text(const char* name) const {
    auto shown = layout();
    auto found = shown ? shown->find<engine::TextSprite>(name) : nullptr;
    return found.get();
}

// A name the layout lacks, or an entity without a sprite, is silently ignored, so callers needn't
// check for optional places.
void RecipeResultScene::setShown(const char* name, bool visible) const {
    auto shown = layout();
    auto entity = shown ? shown->findEntity(name) : nullptr;
    if (entity && entity->sprite() != nullptr) {
        entity->sprite()->setVisible(visible);
    }
}

// Without an entity, layout, recipe or chef it stops before any listener is connected. The setup
// methods below rely on this check and dereference the layout, _recipe and _chef without testing
// them again.
void RecipeResultScene::onStart() {
    gantrel::SceneComponent::onStart();
    if (entityPointer() == nullptr || !layout() || !_recipe || !_chef) {
        return;
    }
    setupSparkleSprite();
    setupRecipeSprite();
    setupRecipeLabels();
    setupTopLabel();
    setupPoseSprite();
    setupHeaderSprite();
    if (auto close = layout()->findEntity("close_button"); close && close->sprite() != nullptr) {
        close->sprite()->signalPointerUp.connect(*this,
                                                 [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
    // With an empty pot there is nothing to compare against the recipe, so neither section is
    // built and the whole layer is hidden. The salvage button is then never set up either.
    if (!_pickedIngredients.empty()) {
        if (_isSuccess) {
            setupSuccessSection();
        } else {
            setupFailSection();
        }
    } else {
        setShown("failed_layer", false);
    }
    // Recorded now and not when the delay ends, so that onCloseButtonClicked already holds the
    // screen open during the delay, before the tutorial has had a chance to start.
    _dueTutorial = pendingTutorial();
    callWithDelay(kTutorialDelaySeconds, [this] { startResultTutorial(); });
    // The back button takes the same path as the close button and so obeys the same guards.
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void RecipeResultScene::setupSparkleSprite() {
    auto sparkle = layout()->findEntity("sparkle_sprite");
    if (!sparkle || sparkle->sprite() == nullptr) {
        return;
    }
    if (_isSuccess) {
        AnimationUtils::rotateContinuously(*sparkle, *sparkle->sprite(), kSparkleSecondsPerTurn);
    } else {
        sparkle->sprite()->setVisible(false);
    }
}

void RecipeResultScene::setupRecipeSprite() {
    engine::ImageSprite* picture = sprite("recipe_sprite");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (picture == nullptr || !assets) {
        return;
    }
    // The texture may arrive after the sprite has gone, so the callback holds it weakly and does
    // nothing if it can't be locked.
    std::weak_ptr<engine::ImageSprite> weakPicture =
        std::static_pointer_cast<engine::ImageSprite>(picture->shared_from_this());
    // A texture can come back from the call itself or later through the callback, and both ways
    // are handled. The anchor is centred again after each change because the new picture may
    // differ in size from the old one.
    auto texture =
        RecipeAssetsManager::getRecipeTexture(_recipe->get_recipeID().get_recipeIDString(), *assets, *this,
                                              [weakPicture](const std::shared_ptr<engine::Texture>& arrived) {
                                                  if (auto shown = weakPicture.lock(); shown && arrived) {
                                                      shown->setTexture(arrived);
                                                      shown->centerAnchor();
                                                  }
                                              });
    if (texture) {
        picture->setTexture(texture);
    }
    picture->centerAnchor();
    if (_isSuccess) {
        picture->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onClickedRecipeIcon(); });
    } else {
        // A recipe that wasn't learned is shown tinted and takes no clicks, so its details can't
        // be opened from this picture.
        picture->setTint(rgb(kFailedTint, kFailedAlpha));
        picture->setPointerEnabled(false);
    }
}

// Ignored while a salvage is in progress or while another scene lies on top, so a second click
// can't stack another details scene once the first is up.
void RecipeResultScene::onClickedRecipeIcon() {
    engine::ImageSprite* picture = sprite("recipe_sprite");
    auto scenes = sceneManager();
    if (picture == nullptr || _isBusy || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    if (auto holder = layout()->findEntity("recipe_sprite")) {
        AnimationUtils::playSpriteClickedAnimation(*holder, *picture);
    }
    // Only a look at the recipe: no chef, and none of the details' own buttons.
    scenes->pushScene(std::make_shared<RecipeDetailsScene>(_player, _recipe, nullptr, false),
                      std::make_shared<pallimo::PopEnterTransition>(kEnterSeconds, engine::ease::expoOut));
}

// Shrinks a label to the width of one line and never enlarges it. Wrapping has to be switched off
// before measuring, because the scale is worked out from the unwrapped width: a line twice as wide
// as kSingleLineWidth gets scale 0.5, and one that already fits keeps its scale.
void RecipeResultScene::fitOnOneLine(engine::TextSprite& label) const {
    label.setWrapWidth(0);
    if (label.naturalWidth() > kSingleLineWidth) {
        label.setScale(kSingleLineWidth / label.naturalWidth());
    }
    // Kept on its place's middle, so the shrunk line stays over the window.
    label.centerAnchor();
}

void RecipeResultScene::setupRecipeLabels() {
    if (engine::TextSprite* name = text("recipe_name_label")) {
        name->setText(_recipe->get_recipeName());
        name->centerAnchor();
        // Height is the test for a wrapped name: once the text is at least this tall, it is put
        // back on one line and shrunk instead.
        if (name->naturalHeight() >= kNameWrapHeight) {
            fitOnOneLine(*name);
        }
    }
    // The second name is shown only when the recipe has one and it differs from the main name, so
    // the same words never appear twice. An empty second name that differs is set as a single
    // space, which leaves the label visible but blank.
    if (engine::TextSprite* alternative = text("alternative_name_label")) {
        const auto& descriptive = _recipe->get_descriptiveName();
        const bool differs = descriptive && *descriptive != _recipe->get_recipeName();
        alternative->setVisible(differs);
        if (differs) {
            alternative->setText(descriptive->empty() ? std::string(" ") : *descriptive);
            alternative->centerAnchor();
            if (alternative->naturalHeight() >= kAlternativeNameWrapHeight) {
                fitOnOneLine(*alternative);
            }
        }
    }
    setShown("description_label", false);
}

// The leading space joins the suffix to the chef's name: a chef called Mia who failed gives "MIA
// ALMOST LEARNED:".
std::string RecipeResultScene::topLabelSuffix() const {
    return _isSuccess ? " LEARNED:" : " ALMOST LEARNED:";
}

void RecipeResultScene::setupTopLabel() {
    if (engine::TextSprite* top = text("top_label")) {
        top->setText(engine::utf8::upper(_chef->get_fullName()) + topLabelSuffix());
        top->centerAnchor();
    }
}

// The pose file depends on the chef, the result and the chef's skin, and a missing skin manager
// simply means no skin is passed. If no texture is found, the picture already in the layout stays
// and is still scaled and anchored below.
void RecipeResultScene::setupPoseSprite() {
    engine::ImageSprite* pose = sprite("pose_sprite");
    engine::Entity& root = entityPointer()->topmost();
    auto assets = root.getComponent<engine::AssetLoader>();
    if (pose == nullptr || !assets) {
        return;
    }
    const CharacterUtils characters(root.getComponent<GameTables>());
    auto skins = root.getComponent<SkinManager>();
    const std::string& id = _chef->get_chefID().chefIDString;
    const auto skin = skins ? skins->getSkinNameForCharacter(id, true, true) : std::nullopt;
    const std::string path =
        characters.getCharacterPosePath(id, characters.getPoseFileName(id, _isSuccess ? "success" : "failure"), skin)
            .getFullPath();
    if (auto texture = assets->getTexture(path, false)) {
        pose->setTexture(texture);
    }
    // Only shrinks: a pose 800 wide against a limit of 400 would get scale 0.5, while a narrower
    // one keeps its size.
    if (pose->naturalWidth() > kPoseWidth) {
        pose->setScale(kPoseWidth / pose->naturalWidth());
    }
    // Anchors the middle of the right edge, in unscaled units, so a 400 by 600 picture is anchored
    // at (400, 300). Poses of different widths therefore extend to the left from the same point.
    pose->setAnchor(pose->naturalWidth(), pose->naturalHeight() / 2);
}

// On success the header already in the layout is right and is left alone. Only a failure swaps the
// picture, and if the sheet or its item can't be had the old one remains.
void RecipeResultScene::setupHeaderSprite() {
    engine::ImageSprite* header = sprite("header_sprite");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (_isSuccess || header == nullptr || !assets) {
        return;
    }
    auto sheet = assets->getSheet(kTrainingSheet, false);
    if (auto failed = sheet ? sheet->texture(kFailHeaderItem) : nullptr) {
        header->setTexture(failed);
        header->centerAnchor();
    }
}

// Passing a null ingredient is how callers clear a place: the sprite is hidden and the icon isn't
// touched. This lets the loops below run over every place and leave no stale picture in the unused
// ones.
void RecipeResultScene::fillPlace(const std::string& name, const std::shared_ptr<Ingredient>& ingredient) const {
    auto entity = layout()->findEntity(name);
    if (!entity || entity->sprite() == nullptr) {
        return;
    }
    auto icon = entity->getComponentFromChildren<IngredientIcon>();
    entity->sprite()->setVisible(ingredient != nullptr && icon != nullptr);
    if (!ingredient || !icon) {
        return;
    }
    icon->setup(ingredient->get_ingredientID());
    entity->sprite()->setScale(kIngredientScale);
}

// Fills a missing place without giving away which ingredient belongs there. If the picture or the
// icon sheet is unavailable, the place is left as it was.
void RecipeResultScene::showMystery(const std::string& name) const {
    auto entity = layout()->findEntity(name);
    auto picture = entity ? entity->getComponentFromChildren<engine::ImageSprite>() : nullptr;
    auto icon = entity ? entity->getComponentFromChildren<IngredientIcon>() : nullptr;
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = assets ? assets->getSheet(kIconsSheet, false) : nullptr;
    if (!picture || !sheet) {
        return;
    }
    if (icon) {
        // Set up first, so the tooltip exists; the mystery picture then replaces the ingredient's.
        icon->setup(IngredientID("mystery"));
        icon->setText("MYSTERY");
    }
    if (auto mystery = sheet->texture(kMysteryItem)) {
        picture->setTexture(mystery);
    }
    picture->centerAnchor();
    picture->setScale(kMysteryScale);
    picture->setVisible(true);
}

// Splits the recipe's own ingredients by whether the pot held them. For recipe A, B, C and pot A,
// C, D, the correct box gets A and C and the other box gets B; D isn't in the recipe and appears
// nowhere. Despite its name, "failed_layer" holds the boxes for both results, so it is shown here
// too, with the blue box in place of the red one.
void RecipeResultScene::setupSuccessSection() {
    setShown("failed_layer", true);
    auto tables = engine::getRootComponent<GameTables>(*entityPointer());
    std::vector<std::shared_ptr<Ingredient>> correct;
    std::vector<std::shared_ptr<Ingredient>> others;
    for (const auto& id : _recipe->get_ingredientsArray()) {
        auto ingredient = tables ? tables->fetchIngredient(id.get_ingredientIDString(), false) : nullptr;
        (potHolds(_pickedIngredients, id) ? correct : others).push_back(ingredient);
    }
    addToCorrectBox(correct);
    addToOthersBox(others);
    setShown("missing_box_red", false);
    setShown("missing_box_blue", true);
}

// Places count from 1 and the list from 0. Places past the end of the list are cleared, and
// ingredients beyond kCorrectPlaces aren't shown.
void RecipeResultScene::addToCorrectBox(const std::vector<std::shared_ptr<Ingredient>>& correct) const {
    for (int place = 1; place <= kCorrectPlaces; ++place) {
        const auto index = static_cast<std::size_t>(place - 1);
        fillPlace(placeName(kCorrectPlace, place), index < correct.size() ? correct[index] : nullptr);
    }
}

void RecipeResultScene::addToOthersBox(const std::vector<std::shared_ptr<Ingredient>>& others) const {
    for (int place = 1; place <= kMissingPlaces; ++place) {
        const auto index = static_cast<std::size_t>(place - 1);
        fillPlace(placeName(kMissingPlace, place), index < others.size() ? others[index] : nullptr);
    }
}

// The correct box follows the order of the pot here, whereas the success section follows the order
// of the recipe. The missing list keeps recipe order, and that order decides which ingredients are
// revealed first.
void RecipeResultScene::setupFailSection() {
    setupSalvageButton();
    setShown("failed_layer", true);
    auto tables = engine::getRootComponent<GameTables>(*entityPointer());
    std::vector<std::shared_ptr<Ingredient>> correct;
    for (const auto& slot : _pickedIngredients) {
        if (slot && slot->getSlotContent() &&
            _recipe->containsIngredient(slot->getSlotContent()->get_ingredientID().get_ingredientIDString())) {
            correct.push_back(slot->getSlotContent());
        }
    }
    std::vector<std::shared_ptr<Ingredient>> missing;
    for (const auto& id : _recipe->get_ingredientsArray()) {
        if (!potHolds(_pickedIngredients, id)) {
            missing.push_back(tables ? tables->fetchIngredient(id.get_ingredientIDString(), false) : nullptr);
        }
    }
    addToCorrectBox(correct);

    auto services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
    auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*entityPointer());
    auto trace = [&overlay](const std::string& line) {
        if (overlay) {
            overlay->log(line);
        }
    };
    // Only this screen looks at the trait whether or not it is unlocked.
    const bool eccentric = _chef->getTraitByID(kEccentricTrait) != nullptr;
    // The number of missing ingredients to give away: 1 to 3 for a chef with the eccentric trait,
    // otherwise 0 or 1. Without the runtime services it stays 0 for either chef, and what is
    // missing stays a mystery.
    int toReveal = 0;
    if (services) {
        toReveal = eccentric ? 1 + services->random().below(3) : services->random().below(2);
    }
    if (eccentric) {
        trace("Eccentric trait triggered.");
    }
    // Reveals go to the first missing ingredients, not to random ones. With B and D missing and
    // one reveal, place 1 shows B, place 2 shows the mystery picture and the remaining places are
    // cleared.
    for (int place = 1; place <= kMissingPlaces; ++place) {
        const auto index = static_cast<std::size_t>(place - 1);
        const std::string name = placeName(kMissingPlace, place);
        // An ingredient the tables couldn't supply is cleared like a surplus place and doesn't use
        // up a reveal.
        if (index >= missing.size() || !missing[index]) {
            fillPlace(name, nullptr);
            continue;
        }
        const std::string& id = missing[index]->get_ingredientID().get_ingredientIDString();
        if (toReveal > 0) {
            fillPlace(name, missing[index]);
            --toReveal;
            // Counts what was really shown, which can be less than the roll: three reveals with
            // two missing ingredients count as 2.
            ++_revealedMissing;
            trace("Shown missing ingredient: " + id);
        } else {
            showMystery(name);
            trace("Hidden missing ingredient: " + id);
        }
    }
}

// Called only from the fail section, so salvage is offered only after a failure with something in
// the pot. The price on the label is read from the configuration at setup and read again for the
// question and for the purchase.
void RecipeResultScene::setupSalvageButton() {
    auto button = layout()->find<pallimo::creator::ButtonWithTextAndIcon>("salvage_button");
    if (!button) {
        return;
    }
    if (auto face = layout()->findEntity("salvage_button"); face && face->sprite() != nullptr) {
        face->sprite()->setVisible(true);
    }
    const int price = GlobalConfig::getInt(kSalvagePriceKey, entityPointer());
    button->iconScale = kSalvageIconScale;
    button->iconXOffset = kSalvageIconXOffset;
    button->iconYOffset = kSalvageIconYOffset;
    button->setText("SALVAGE!        " + std::to_string(price));
    button->setupIcon(std::string(kIconsSheet), std::string(kGemItem));
    button->setToCallOnClicked([this](const engine::PointerEvent&) { onSalvageButtonClicked(); });
}

// With no tutorial manager a section counts as cleared. Otherwise the close button would wait for
// a tutorial that can't run.
bool RecipeResultScene::tutorialHasCleared(const std::string& sectionID) const {
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    return !tutorials || tutorials->hasClearedTutorial(sectionID);
}

// Returns the first section not yet cleared, or an empty string when both are, which the close
// button takes as nothing to wait for.
std::string RecipeResultScene::pendingTutorial() const {
    if (!tutorialHasCleared(kFirstResultTutorial)) {
        return kFirstResultTutorial;
    }
    if (!tutorialHasCleared(kSecondResultTutorial)) {
        return kSecondResultTutorial;
    }
    return {};
}

// Checks again after the delay instead of using _dueTutorial, and starts one section at most. When
// neither has cleared, the second is left for another result screen.
void RecipeResultScene::startResultTutorial() {
    if (!tutorialHasCleared(kFirstResultTutorial)) {
        startTutorialSection(kFirstResultTutorial);
    } else if (!tutorialHasCleared(kSecondResultTutorial)) {
        startTutorialSection(kSecondResultTutorial);
    }
}

void RecipeResultScene::startTutorialSection(const std::string& sectionID) {
    if (auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer())) {
        tutorials->startTutorial(sectionID);
    }
}

// Busy is set before the question opens and blocks closing, the recipe picture and a second
// salvage. Each way out of the chain has to clear it again, or the screen could no longer be
// closed: NO does so here, and the failure paths and showSalvagedIngredients do so later.
void RecipeResultScene::onSalvageButtonClicked() {
    auto scenes = sceneManager();
    if (_isBusy || _hasSalvagedIngredients || _closed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    setBusy(true);
    const int price = GlobalConfig::getInt(kSalvagePriceKey, entityPointer());
    std::weak_ptr<RecipeResultScene> self = std::static_pointer_cast<RecipeResultScene>(shared_from_this());
    NotificationScene::showNotificationChoiceScene(
        *entityPointer(), "Are you sure?",
        "Do you want to salvage the ingredients for " + std::to_string(price) + " gems?", "YES",
        [self] {
            if (auto alive = self.lock()) {
                alive->purchaseSalvage();
            }
        },
        "NO",
        [self] {
            if (auto alive = self.lock()) {
                alive->setBusy(false);
            }
        });
}

// Connects first and buys only once connected. Without a login manager, a connection or a data
// manager nothing is charged and the screen simply takes input again.
void RecipeResultScene::purchaseSalvage() {
    auto login = entityPointer() != nullptr ? engine::getRootComponent<LoginManager>(*entityPointer()) : nullptr;
    if (!login) {
        setBusy(false);
        return;
    }
    std::weak_ptr<RecipeResultScene> self = std::static_pointer_cast<RecipeResultScene>(shared_from_this());
    login->tryForConnection([self](bool connected) {
        // The locked pointer keeps the screen alive through this callback, which is what makes the
        // raw entity pointer taken from it usable here.
        auto alive = self.lock();
        engine::Entity* at = alive ? alive->entityPointer() : nullptr;
        auto critical = at != nullptr ? engine::getRootComponent<CriticalDataManager>(*at) : nullptr;
        if (!connected || !critical) {
            if (alive) {
                alive->setBusy(false);
            }
            return;
        }
        // The backend takes its own price for the good; the one on the button is what the player was told.
        const int price = GlobalConfig::getInt(kSalvagePriceKey, at);
        critical->purchaseVirtualGood(
            kSalvageGood, price, CurrencyType::GEMS, 1, engine::Json(nullptr), [self](bool bought, int gemBalance) {
                auto paid = self.lock();
                if (!paid || paid->entityPointer() == nullptr) {
                    return;
                }
                // After a refused purchase the screen stays busy until the player presses OK on
                // the notice, and the salvage button can then be tried again.
                if (!bought) {
                    NotificationScene::showNotificationScene(*paid->entityPointer(), "Sorry!",
                                                             "You cannot pay with gems at this time!", "OK", [self] {
                                                                 if (auto again = self.lock()) {
                                                                     again->setBusy(false);
                                                                 }
                                                             });
                    return;
                }
                // Until the record is reloaded, the balance the answer gave is the one to show.
                paid->_player->getGemResource().setAmount(gemBalance);
                paid->onSalvagePaid();
            });
    });
}

// Gives the opener its callback first, then walks through the success notice, the offer to
// register, the reload of the critical data and the list of what was salvaged. The screen stays
// busy throughout. Taking the callback out of the field as it is used means it can't run twice.
void RecipeResultScene::onSalvagePaid() {
    // The units are the player's, and saved, before any of the notices below can be left unanswered.
    if (auto paid = std::exchange(_toCallOnSalvagePaid, nullptr)) {
        paid();
    }
    std::weak_ptr<RecipeResultScene> self = std::static_pointer_cast<RecipeResultScene>(shared_from_this());
    NotificationScene::showNotificationScene(
        *entityPointer(), "Success!", "You have successfully paid with gems!", "OK", [self] {
            auto alive = self.lock();
            engine::Entity* at = alive ? alive->entityPointer() : nullptr;
            if (at == nullptr) {
                return;
            }
            // From here on the flag refuses another salvage even after busy has been cleared, and
            // the button is hidden to match.
            alive->_hasSalvagedIngredients = true;
            alive->setShown("salvage_button", false);
            // The answer about registering isn't looked at: the reload follows either way. The
            // result of the reload is ignored in the same manner, so the overlay opens whatever it
            // brought.
            GemPurchaseFollowUp::askToRegister(alive, GemPurchaseFollowUp::kNoPauses, [self](bool) {
                if (auto answered = self.lock()) {
                    GemPurchaseFollowUp::reloadCriticalData(answered, answered->_player, [self](const engine::Json&) {
                        if (auto loaded = self.lock()) {
                            loaded->showSalvagedIngredients();
                        }
                    });
                }
            });
        });
}

// Lists everything the pot held, not just the ingredients that belong to the recipe.
void RecipeResultScene::showSalvagedIngredients() {
    std::vector<std::shared_ptr<Ingredient>> salvaged;
    for (const auto& slot : _pickedIngredients) {
        if (slot && slot->getSlotContent()) {
            salvaged.push_back(slot->getSlotContent());
        }
    }
    auto overlay = std::make_shared<SalvageIngredientsScene>(std::move(salvaged));
    std::weak_ptr<RecipeResultScene> self = std::static_pointer_cast<RecipeResultScene>(shared_from_this());
    // The answer has come: the screen takes input again once the overlay is up over it.
    setBusy(false);
    if (auto scenes = sceneManager()) {
        scenes->pushSceneWhenFree(overlay,
                                  std::make_shared<pallimo::PopEnterTransition>(kEnterSeconds, engine::ease::expoOut));
    }
}

// Close and back both end here. The request is dropped if the screen is already closing, is busy
// with a salvage or isn't the top scene.
void RecipeResultScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    if (_closed || _isBusy || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // The tutorial this screen starts asks the player about what it shows; it must have run before the pot is
    // emptied behind it.
    if (!_dueTutorial.empty() && !tutorialHasCleared(_dueTutorial)) {
        return;
    }
    // Set before anything is called, so a callback or listener that asks to close again returns at
    // the guard above.
    _closed = true;
    _backButtonSC.disconnect();
    if (auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
        assets && assets->isPackLoaded(kFailedPicturePack)) {
        assets->releasePack(kFailedPicturePack);
    }
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*entityPointer())) {
        audio->playAudio(kCloseSound);
    }
    // Moved to a local and the field cleared before the call, so the callback can run only once
    // and stays valid while it runs, whatever it does to this screen.
    Finished finished = std::move(_toCallOnFinished);
    _toCallOnFinished = nullptr;
    // Popping disposes this screen and its listeners with it, so the opener hears first: the pot's end, then
    // the close. What the opener does on top of the scene stack waits for the pop.
    if (finished) {
        finished();
    }
    signalOnSceneClosed.emit();
    // Listeners are dropped after the one emission, so none of them can hear the close a second
    // time.
    signalOnSceneClosed.disconnectAll();
    scenes->closeScene(*this);
}

// Also covers a screen that is disposed without passing through onCloseButtonClicked, which would
// otherwise leave the back button connected until the connection itself went.
void RecipeResultScene::onDispose() {
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
