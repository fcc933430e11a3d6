/*
 * Shows one recipe with the chefs who can know it, and runs the purchase that teaches it to
 * another chef at once. onStart fills the layout, then later events redraw just the chef row, the
 * border and the selected chef's controls. A purchase is a chain of callbacks from onChefTapped to
 * showLearner, and _isPaying stays set along it so that taps, the link and closing are refused.
 * Callbacks that may outlive the scene hold it weakly and check it again before use.
 */
#include "brazemire/scenes/recipe_library_scene/RecipeDetailsScene.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/enums/CurrencyType.h"
#include "brazemire/enums/EnumUtil.h"
#include "brazemire/enums/VirtualGoodType.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/notification_scene/GemPurchaseFollowUp.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/recipe_library_scene/InstaLearnScene.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/ChefSelectionButton.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/tools/IDUtils.h"
#include "brazemire/ui/ingredient/IngredientIcon.h"
#include "brazemire/ui/recipe_buttons/ForgetRecipeButton.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"
#include "platform/Links.h"

#include <cmath>

namespace brazemire {

namespace {

constexpr const char* kCloseSound = "audio/sfx/button_close";
constexpr const char* kChooseSound = "audio/sfx/button_choose";
constexpr const char* kGemIcon = "reward_gem_icon";
constexpr const char* kIconSheet = "ui/icons/ui_icons";
constexpr double kDimSeconds = 0.7;
constexpr double kDimAlpha = 0.5;

// Slots in the layout are numbered from 1, so the stem "gem_" with slot 3 gives "gem_3".
std::string slotName(const char* stem, int slot) {
    return stem + std::to_string(slot);
}

// Gives null both for a name the layout lacks and for an entity without a sprite. The pointer is
// bare and keeps nothing alive, so callers use it straight away rather than store it.
engine::Sprite* spriteOf(const engine::SceneLayout& layout, const std::string& name) {
    auto entity = layout.findEntity(name);
    return entity ? entity->sprite() : nullptr;
}

// A name that is not in the layout is passed over quietly, so callers need no check of their own.
void setShown(const engine::SceneLayout& layout, const std::string& name, bool shown) {
    if (engine::Sprite* sprite = spriteOf(layout, name)) {
        sprite->setVisible(shown);
    }
}

} // namespace

// The chef may be null here; onStart then looks for one, since that search needs the player's
// school.
RecipeDetailsScene::RecipeDetailsScene(std::shared_ptr<Player> player, std::shared_ptr<Recipe> recipe,
                                       std::shared_ptr<Chef> chef, bool showControls)
    : _player(std::move(player)), _recipe(std::move(recipe)), _selectedChef(std::move(chef)),
      _showControls(showControls) {}

bool RecipeDetailsScene::isOpenableLink(const std::string& link) {
    return platform::isWebAddress(link);
}

// Searches in the order of the recruited chefs, so the earliest one who knows the recipe wins.
// Null means that nobody knows it, or that there is no school to ask, and callers then hide the
// border and the chef controls.
std::shared_ptr<Chef> RecipeDetailsScene::firstKnowingChef() const {
    if (!_player || !_player->getSchool() || !_recipe) {
        return nullptr;
    }
    for (const auto& chef : _player->getSchool()->getRecruitedChefsArray()) {
        if (chef->hasAlreadyLearnedRecipeByID(_recipe->get_recipeID())) {
            return chef;
        }
    }
    return nullptr;
}

void RecipeDetailsScene::onStart() {
    gantrel::SceneComponent::onStart();
    // The helpers called further down use the layout, player and recipe without testing them, so
    // this check has to come before them all.
    if (entityPointer() == nullptr || !layout() || !_player || !_recipe) {
        closeDetails();
        return;
    }
    FadedBackground::dimBehind(*entityPointer(), "details dimmer", kDimSeconds, kDimAlpha);
    if (!_selectedChef) {
        _selectedChef = firstKnowingChef();
    }
    if (engine::Sprite* close = spriteOf(*layout(), "close_button")) {
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) {
            // The top-scene test comes before the sound, so a tap that cannot close the scene
            // stays silent. closeDetails() does not look at _isPaying, which is why this handler
            // and the back handler both do.
            if (_isPaying || !isOnTop()) {
                return;
            }
            playSound(kCloseSound);
            closeDetails();
        });
    }
    if (auto upgrade = layout()->find<UpgradeRecipeButton>("upgrade_button")) {
        // The button keeps this callback, so it gets a weak pointer: a strong one could keep the
        // scene alive through its own layout.
        std::weak_ptr<RecipeDetailsScene> weak = std::static_pointer_cast<RecipeDetailsScene>(shared_from_this());
        upgrade->setToCallOnUpgradeSuccessful([weak] {
            if (auto self = weak.lock(); self && !self->isDisposed()) {
                self->onUpgradeSuccessful();
            }
        });
        upgrade->setSceneFactory(_upgradeSceneFactory);
    }
    if (auto forget = layout()->find<ForgetRecipeButton>("forget_button")) {
        forget->signalOnClicked.connect(*this, [this] { onForgetCompleted(); });
    }
    writeTexts();
    showIngredients();
    showRecipePicture();
    // The row must be drawn before the border is placed: drawing assigns the chefs to the buttons
    // that placeBorderOn() searches, and it also hides the border.
    drawChefRow();
    setupLink();
    if (_selectedChef) {
        placeBorderOn(_selectedChef, 0);
        showChefControls();
    } else {
        setShown(*layout(), "chef_selection_border", false);
        hideChefControls();
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] {
            if (!_isPaying) {
                closeDetails();
            }
        });
    }
}

// Runs once, from onStart. The name is lowered relative to its present position, so a second run
// would lower it again.
void RecipeDetailsScene::writeTexts() {
    auto name = layout()->find<engine::TextSprite>("recipe_name_label");
    auto alternative = layout()->find<engine::TextSprite>("alternative_name_label");
    if (name) {
        name->setText(_recipe->get_recipeName());
        if (name->naturalHeight() > kNameMaxHeight) {
            // One line, a little smaller, starting where a centred line of that width would start.
            const double centreX = name->x.get();
            // Wrapping is turned off before measuring, so the width and height below are those of
            // the single line. The anchor moves to the left edge, and x is set back by half the
            // scaled width: with a centre of 200 and a natural width of 300, the line is 240 wide
            // and starts at 80.
            name->setScale(kLongNameScale);
            name->setWrapWidth(0);
            name->setAnchor(0, name->naturalHeight() / 2);
            name->x.set(centreX - name->naturalWidth() * kLongNameScale / 2);
        } else {
            name->centerAnchor();
        }
    }
    const auto& descriptive = _recipe->get_descriptiveName();
    // A descriptive name equal to the recipe's name counts as none, so the same words do not
    // appear twice.
    const bool hasAlternative = descriptive && !descriptive->empty() && *descriptive != _recipe->get_recipeName();
    if (alternative) {
        alternative->setVisible(hasAlternative);
        if (hasAlternative) {
            alternative->setText(*descriptive);
            alternative->centerAnchor();
        }
    }
    if (name && !hasAlternative) {
        // With the second line gone the name takes up part of its room: a y of 100 becomes 130.
        name->y.set(name->y.get() + kNameDropWithoutAlternative);
    }
    const auto write = [this](const char* object, const std::string& text) {
        if (auto label = layout()->find<engine::TextSprite>(object)) {
            label->setText(text);
        }
    };
    write("description_label", _recipe->get_recipeDescription());
    write("geography_label", "GEO: " + IDUtils::convertFromIDToName(_recipe->get_geography()));
    write("recipe_type_label", "TYPE: " + IDUtils::convertFromIDToName(_recipe->get_recipeType()));
    const std::string tags =
        _player->getSchool() ? _player->getSchool()->getUnlockedTagsString(_recipe->get_recipeID()) : std::string();
    // An empty tag list, or a player without a school, shows as "TAGS: None".
    write("tags_label", "TAGS: " + (tags.empty() ? std::string("None") : tags));
}

// Walks the fixed icon slots rather than the ingredients, so spare slots are hidden. With three
// ingredients, slots 1 to 3 use indexes 0 to 2, and slots 4 and 5 disappear. Ingredients beyond
// kMaxIngredients get no icon.
void RecipeDetailsScene::showIngredients() {
    const auto& ids = _recipe->get_ingredientsArray();
    for (int n = 1; n <= kMaxIngredients; ++n) {
        const std::string object = slotName("ingredient_icon_", n);
        auto icon = layout()->find<IngredientIcon>(object);
        engine::Sprite* sprite = spriteOf(*layout(), object);
        if (!icon || sprite == nullptr) {
            continue;
        }
        const auto index = static_cast<std::size_t>(n - 1);
        if (index >= ids.size()) {
            sprite->setVisible(false);
            continue;
        }
        icon->setup(ids[index]);
        sprite->setVisible(true);
        sprite->setScale(kIngredientScale);
    }
}

void RecipeDetailsScene::showRecipePicture() {
    auto picture = layout()->find<engine::ImageSprite>("recipe_icon");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (!picture || !assets) {
        return;
    }
    std::weak_ptr<engine::ImageSprite> weakPicture = picture;
    // The texture may be returned at once or arrive later through the callback, so both paths set
    // it and centre the anchor again. The callback holds the picture weakly, because the picture
    // may be gone when loading ends.
    auto texture = RecipeAssetsManager::getRecipeTexture(_recipe->get_recipeID().get_recipeIDString(), *assets, *this,
                                                         [weakPicture](const std::shared_ptr<engine::Texture>& loaded) {
                                                             if (auto alive = weakPicture.lock(); alive && loaded) {
                                                                 alive->setTexture(loaded);
                                                                 alive->centerAnchor();
                                                             }
                                                         });
    if (texture) {
        picture->setTexture(texture);
        picture->centerAnchor();
    }
}

void RecipeDetailsScene::setupLink() {
    engine::Sprite* link = spriteOf(*layout(), "recipe_link_icon");
    if (link == nullptr) {
        return;
    }
    const auto& address = _recipe->getRecipeLink();
    // The link comes from a table the backend may replace: only a web address goes to the browser.
    const bool openable = address && isOpenableLink(*address);
    link->setVisible(openable);
    if (!openable) {
        return;
    }
    // The handler is connected only for an address that passed the check, and it keeps its own
    // copy of that text. What opens later is therefore exactly what was checked, even if the
    // recipe's link changes in between.
    link->signalPointerUp.connect(*this, [this, target = *address](const engine::PointerEvent&) {
        if (_isPaying || !isOnTop()) {
            return;
        }
        if (auto run = engine::getRootComponent<engine::RuntimeServices>(*entityPointer())) {
            run->links().open(target);
        }
    });
}

// Can be run again whenever the chefs or their knowledge change. Everything is hidden first, so a
// shorter list leaves no old portraits behind. The border ends up hidden too, and callers place it
// afterwards.
void RecipeDetailsScene::drawChefRow() {
    for (int i = 1; i <= kMaxChefs; ++i) {
        setShown(*layout(), slotName("chef_icon_", i), false);
        setShown(*layout(), slotName("gem_", i), false);
    }
    setShown(*layout(), "chef_selection_border", false);
    const auto chefs =
        _player->getSchool() ? _player->getSchool()->getRecruitedChefsArray() : std::vector<std::shared_ptr<Chef>>{};
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = assets ? assets->getSheet(kIconSheet, false) : nullptr;
    // The slot number starts at 1 and the list index at 0, so slot 1 shows chefs[0]. The loop
    // stops at the shorter of the row and the list; chefs past the tenth are not shown.
    for (int i = 1; i <= kMaxChefs && static_cast<std::size_t>(i) <= chefs.size(); ++i) {
        const auto& chef = chefs[static_cast<std::size_t>(i - 1)];
        auto button = layout()->find<ChefSelectionButton>(slotName("chef_icon_", i));
        engine::Sprite* portrait = spriteOf(*layout(), slotName("chef_icon_", i));
        if (!button || portrait == nullptr) {
            continue;
        }
        // A button that already has this chef is left alone, so a redraw does not set up its tap
        // handler again.
        if (button->getAssignedChef() != chef) {
            button->setupChef(chef, [this](ChefSelectionButton& tapped, const std::shared_ptr<Chef>& tappedChef) {
                onChefTapped(tapped, tappedChef);
            });
        }
        portrait->setVisible(true);
        portrait->rotation.set(0);
        // A chef who knows the recipe is drawn solid without a badge; one who does not is drawn at
        // half alpha with the gem badge, which marks that the recipe can be bought for that chef.
        const bool knows = chef->hasAlreadyLearnedRecipeByID(_recipe->get_recipeID());
        portrait->alpha.set(knows ? 1 : kUnknowingAlpha);
        auto badge = layout()->find<engine::ImageSprite>(slotName("gem_", i));
        if (badge) {
            // The badge's picture, scale and anchor are set on the first draw only; later draws
            // just switch its visibility.
            if (!_badgesPictured && sheet) {
                if (auto gem = sheet->texture(kGemIcon)) {
                    badge->setTexture(gem);
                }
                badge->setScale(kBadgeScale);
                badge->centerAnchor();
            }
            badge->setVisible(!knows);
        }
    }
    _badgesPictured = true;
}

// Finds the slot by comparing chef pointers, so the row must have been drawn already. A lift of 10
// puts the border at y 290 for a portrait at y 300. If no button holds the chef, for example one
// past the last slot, the border is hidden.
void RecipeDetailsScene::placeBorderOn(const std::shared_ptr<Chef>& chef, double lift) {
    engine::Sprite* border = spriteOf(*layout(), "chef_selection_border");
    if (border == nullptr) {
        return;
    }
    for (int i = 1; i <= kMaxChefs; ++i) {
        auto button = layout()->find<ChefSelectionButton>(slotName("chef_icon_", i));
        engine::Sprite* portrait = spriteOf(*layout(), slotName("chef_icon_", i));
        if (button && portrait != nullptr && button->getAssignedChef() == chef) {
            border->setXY(portrait->x.get(), portrait->y.get() - lift);
            border->setVisible(true);
            return;
        }
    }
    border->setVisible(false);
}

void RecipeDetailsScene::showChefControls() {
    if (!_showControls || !_selectedChef) {
        hideChefControls();
        return;
    }
    // The chef's own copy carries that chef's power, so it feeds the upgrade button and the number
    // shown, rather than the _recipe this scene was opened with.
    const auto ownCopy = _selectedChef->getRecipe(_recipe->get_recipeID());
    if (auto upgrade = layout()->find<UpgradeRecipeButton>("upgrade_button")) {
        upgrade->setCurrentChef(_selectedChef);
        upgrade->setup(_player, ownCopy);
        setShown(*layout(), "upgrade_button", true);
    }
    if (auto forget = layout()->find<ForgetRecipeButton>("forget_button")) {
        forget->setup(_selectedChef, _recipe->get_recipeID(), _player);
        setShown(*layout(), "forget_button", true);
    }
    if (auto power = layout()->find<engine::TextSprite>("current_power_label")) {
        // Power is rounded down, so 12.9 reads "12"; a chef without a copy reads "0".
        power->setText(std::to_string(static_cast<long long>(std::floor(ownCopy ? ownCopy->currentPower : 0))));
        power->setVisible(true);
    }
    setShown(*layout(), "power_icon_sprite", true);
}

void RecipeDetailsScene::hideChefControls() {
    for (const char* name : {"upgrade_button", "forget_button", "current_power_label", "power_icon_sprite"}) {
        setShown(*layout(), name, false);
    }
}

void RecipeDetailsScene::onUpgradeSuccessful() {
    // Reads the selected chef's copy afresh, which brings the upgraded power into the label and
    // the button.
    showChefControls();
}

void RecipeDetailsScene::onChefTapped(ChefSelectionButton& button, const std::shared_ptr<Chef>& chef) {
    if (_isPaying || !chef || !isOnTop()) {
        return;
    }
    playSound(kChooseSound);
    // A chef who lacks the recipe is never selected here. This branch returns before _selectedChef
    // changes, so the earlier selection and its border stay, whether the player buys, refuses or
    // has no free slot.
    if (!chef->hasAlreadyLearnedRecipeByID(_recipe->get_recipeID())) {
        if (chef->canLearnMoreRecipes()) {
            askToInstaLearn(chef);
        } else {
            NotificationScene::showNotificationScene(*entityPointer(), "Cannot InstaLearn!",
                                                     "Oops! This chef doesn't have available recipe slots!", "OK");
        }
        return;
    }
    _selectedChef = chef;
    showChefControls();
    (void)button;
    placeBorderOn(chef, kSelectedLift);
}

void RecipeDetailsScene::askToInstaLearn(const std::shared_ptr<Chef>& chef) {
    auto scenes = sceneManager();
    if (!scenes) {
        return;
    }
    std::weak_ptr<RecipeDetailsScene> weak = std::static_pointer_cast<RecipeDetailsScene>(shared_from_this());
    // The learner is the chef tapped now, whatever is selected by the time the answer comes.
    auto question = std::make_shared<InstaLearnScene>(chef, _recipe, [weak, chef](bool yes) {
        // A refusal needs no action, since nothing has been changed yet. InstaLearnScene calls
        // this before it closes itself, so instaLearn() starts while the question is still on top
        // and must not require this scene to be the top one.
        if (auto self = weak.lock(); self && !self->isDisposed() && yes) {
            self->instaLearn(chef);
        }
    });
    scenes->pushScene(question, std::make_shared<pallimo::PopEnterTransition>(kPopSeconds, engine::ease::expoOut));
}

// Sets the paying state, then checks the connection, then asks the backend to take the gems. A
// missing connection ends the payment at once, a refused purchase ends it when its notice is
// dismissed, and a successful one ends it in showLearner(). A new exit from this chain must call
// endPayment() too, or the scene stays locked.
void RecipeDetailsScene::instaLearn(const std::shared_ptr<Chef>& learner) {
    auto login = engine::getRootComponent<LoginManager>(*entityPointer());
    if (!login || _isPaying) {
        return;
    }
    // Until the backend has answered, a second tap could pay twice or the scene could close with nothing.
    setPaying(true);
    std::weak_ptr<RecipeDetailsScene> weak = std::static_pointer_cast<RecipeDetailsScene>(shared_from_this());
    login->tryForConnection([weak, learner](bool connected) {
        auto self = weak.lock();
        engine::Entity* at = self && !self->isDisposed() ? self->entityPointer() : nullptr;
        auto critical = at != nullptr ? engine::getRootComponent<CriticalDataManager>(*at) : nullptr;
        if (at == nullptr) {
            return;
        }
        if (!connected || !critical) {
            self->endPayment();
            return;
        }
        const std::string good = engine::utf8::lower(EnumUtil::toString(VirtualGoodType::INSTALEARN_RECIPE));
        // Uses the same lookup as the yes button, so the price sent comes from the same setting as
        // the one shown.
        const int price = InstaLearnScene::price(*at);
        critical->purchaseVirtualGood(
            good, price, CurrencyType::GEMS, 1, engine::Json(nullptr), [weak, learner](bool bought, int gemBalance) {
                auto paid = weak.lock();
                if (!paid || paid->isDisposed() || paid->entityPointer() == nullptr) {
                    return;
                }
                // The payment stays open until the notice is dismissed, so its buttons cannot be
                // used underneath it.
                if (!bought) {
                    NotificationScene::showNotificationScene(*paid->entityPointer(), "Sorry!",
                                                             "You cannot pay with gems at this time!", "OK", [weak] {
                                                                 if (auto again = weak.lock()) {
                                                                     again->endPayment();
                                                                 }
                                                             });
                    return;
                }
                // The balance the backend answered stands until its full record arrives. The chef learns and
                // is saved at once: a game closed during the notices that follow keeps what the gems paid for.
                paid->_player->getGemResource().setAmount(gemBalance);
                paid->learn(learner);
                paid->onPaid(learner);
            });
    });
}

// Starts the notices after a paid purchase: success, the question about registering, the reload of
// the record, then the message that the recipe is learned. Each step starts the next from its
// callback, so they appear one after another.
void RecipeDetailsScene::onPaid(const std::shared_ptr<Chef>& learner) {
    std::weak_ptr<RecipeDetailsScene> weak = std::static_pointer_cast<RecipeDetailsScene>(shared_from_this());
    NotificationScene::showNotificationScene(
        *entityPointer(), "Success!", "You have successfully paid with gems!", "OK", [weak, learner] {
            auto self = weak.lock();
            engine::Entity* at = self && !self->isDisposed() ? self->entityPointer() : nullptr;
            if (at == nullptr) {
                return;
            }
            // The flag given to this callback is ignored: the record is reloaded whatever it says.
            GemPurchaseFollowUp::askToRegister(self, GemPurchaseFollowUp::kNoPauses, [weak, learner](bool) {
                if (auto again = weak.lock(); again && !again->isDisposed()) {
                    again->refreshCriticalData(learner);
                }
            });
        });
}

void RecipeDetailsScene::refreshCriticalData(const std::shared_ptr<Chef>& learner) {
    std::weak_ptr<RecipeDetailsScene> weak = std::static_pointer_cast<RecipeDetailsScene>(shared_from_this());
    GemPurchaseFollowUp::reloadCriticalData(shared_from_this(), _player, [weak, learner](const engine::Json& record) {
        auto self = weak.lock();
        engine::Entity* at = self && !self->isDisposed() ? self->entityPointer() : nullptr;
        if (at == nullptr) {
            return;
        }
        // A missing record is not saved, so it cannot replace what is stored. The learned message
        // follows either way, which lets the chain reach its end and release the controls.
        if (!record.isMissing()) {
            if (auto saves = engine::getRootComponent<SaveManager>(*at)) {
                saves->saveOfflineCriticalData(record);
            }
        }
        self->showLearnedMessage(learner);
    });
}

void RecipeDetailsScene::showLearnedMessage(const std::shared_ptr<Chef>& learner) {
    std::weak_ptr<RecipeDetailsScene> weak = std::static_pointer_cast<RecipeDetailsScene>(shared_from_this());
    NotificationScene::showNotificationScene(
        *entityPointer(), "Success!", learner->get_fullName() + " has instantly learned " + _recipe->get_recipeName(),
        "OK", [weak, learner] {
            if (auto self = weak.lock(); self && !self->isDisposed()) {
                self->showLearner(learner);
            }
        });
}

// Learning comes before saving, so that the save data is generated from a player whose chef
// already has the recipe.
void RecipeDetailsScene::learn(const std::shared_ptr<Chef>& learner) {
    auto tables = engine::getRootComponent<RecordsManager>(*entityPointer());
    // The chef learns by id: its own copy when it once knew the recipe, else a fresh one from the table, never
    // the shared object the library shows, which belongs to another chef.
    if (tables) {
        learner->learnRecipeByID(_recipe->get_recipeID(), *tables);
    }
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        saves->savePlayerData(_player->generateSaveData());
    }
}

// The row is drawn first, because it hides the border and must show the learner without the badge.
// Ending the payment comes last, so the buttons open only once they are set up for the new chef.
void RecipeDetailsScene::showLearner(const std::shared_ptr<Chef>& learner) {
    drawChefRow();
    _selectedChef = learner;
    showChefControls();
    placeBorderOn(learner, 0);
    endPayment();
}

void RecipeDetailsScene::endPayment() {
    setPaying(false);
}

// The flag stops the handlers that test it: closing, back, the link, chef taps and a second
// purchase.
void RecipeDetailsScene::setPaying(bool paying) {
    _isPaying = paying;
    // The chef's own buttons answer taps by themselves, so they are shut while a payment is unanswered.
    for (const char* name : {"upgrade_button", "forget_button"}) {
        if (engine::Sprite* button = spriteOf(*layout(), name)) {
            button->setPointerEnabled(!paying);
        }
    }
}

// The chef who forgot may have been the selected one, so the selection is worked out anew instead
// of kept. If nobody knows the recipe any more, the border and the controls go away.
void RecipeDetailsScene::onForgetCompleted() {
    _selectedChef = firstKnowingChef();
    drawChefRow();
    if (_selectedChef) {
        placeBorderOn(_selectedChef, 0);
        showChefControls();
    } else {
        setShown(*layout(), "chef_selection_border", false);
        hideChefControls();
    }
}

// Without a scene manager the answer is no, so handlers that ask this do nothing.
bool RecipeDetailsScene::isOnTop() const {
    auto scenes = sceneManager();
    return scenes && scenes->isTopScene(*this);
}

void RecipeDetailsScene::closeDetails() {
    if (_closed) {
        return;
    }
    auto scenes = sceneManager();
    // Refuses to close while another scene lies above. The test is skipped when the entity or the
    // layout is missing, so the failed start in onStart can still close.
    if (scenes && entityPointer() != nullptr && layout() && !scenes->isTopScene(*this)) {
        return;
    }
    // Set before the signal goes out, so a listener that calls closeDetails() again returns at
    // once and the signal is sent a single time.
    _closed = true;
    _backButtonSC.disconnect();
    signalOnSceneClosed.emit();
    if (scenes) {
        scenes->closeScene(*this);
    }
}

void RecipeDetailsScene::onDispose() {
    // Also covers a scene disposed of without closeDetails(), whose back handler would still point
    // at it.
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
