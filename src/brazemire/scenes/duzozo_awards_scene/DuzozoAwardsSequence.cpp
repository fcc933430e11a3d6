/*
 * Plays the awards show as a fixed list of steps, whose talking steps open a dialogue and let its
 * closing start the next step. buildSteps lays down a block of steps for each possible category;
 * _categoryIndex says which category the current block reads, and a block without one skips
 * itself. During the nominee rundown the dialogue window's switch signal changes the picture and
 * the chef on stage. The scene, window, body and announcer are held weakly, so the sequence does
 * not keep them alive, and startSequence has to run after the component has joined the scene's
 * tree.
 */
#include "brazemire/scenes/duzozo_awards_scene/DuzozoAwardsSequence.h"

#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/objects/school/AwardCategory.h"
#include "brazemire/objects/school/AwardGivingBody.h"
#include "brazemire/objects/school/AwardNominee.h"
#include "brazemire/scenes/duzozo_awards_scene/DuzozoAwardsScene.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnnouncerActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"
#include "brazemire/ui/dialogue/DialogueSet.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/utils/MiscUtils.h"
#include "gantrel/utils/Random.h"
#include "gantrel/utils/SpriteUtils.h"

namespace brazemire {

namespace {

constexpr const char* kAwardsSheet = "objects/awards/awards";

std::string upper(const std::string& text) {
    return engine::utf8::upper(text);
}

/// "Name", or "Name, for Dish", as the rundown and the winner's line name a nominee.
std::string nomineeName(const AwardNominee& nominee) {
    std::string line = nominee.getChef() ? nominee.getChef()->get_fullName() : std::string();
    if (const auto& recipe = nominee.getNominatedRecipe()) {
        line += ", for " + recipe->get_recipeName();
    }
    return line;
}

} // namespace

// buildSteps runs before the base class is constructed, so it may put the pointer into the steps
// but must not use the object yet. The steps can hold a raw pointer because they are kept by the
// same object they call.
DuzozoAwardsSequence::DuzozoAwardsSequence(std::weak_ptr<DuzozoAwardsScene> scene)
    : pallimo::SequenceHandler(buildSteps(this)), _scene(std::move(scene)) {
    if (auto shown = _scene.lock()) {
        _dialogueWindow = shown->getDialogueWindow();
        _awardGivingBody = shown->getAwardGivingBody();
    }
}

DuzozoAwardsSequence::~DuzozoAwardsSequence() = default;

std::vector<pallimo::SequenceHandler::Step> DuzozoAwardsSequence::buildSteps(DuzozoAwardsSequence* self) {
    std::vector<Step> steps;
    steps.emplace_back([self] { self->playEventIntroDialogue(); });
    // The awarding body is not stored yet when this runs, so blocks are laid out for the maximum
    // and the surplus ones skip themselves at play time. goToNextCategory stands between blocks
    // and not after the last. A maximum of 3 would give the intro, 3 blocks of 4 steps, 2 moves
    // between them, the outro and the end: 17 steps.
    for (std::size_t block = 0; block < kMaxCategories; ++block) {
        steps.emplace_back([self] { self->playCurrentAwardIntro(); });
        steps.emplace_back([self] { self->playNomineesRundown(); });
        steps.emplace_back([self] { self->playWinnerPreAnnouncement(); });
        steps.emplace_back([self] { self->playWinnerAnnouncement(); });
        if (block + 1 < kMaxCategories) {
            steps.emplace_back([self] { self->goToNextCategory(); });
        }
    }
    steps.emplace_back([self] { self->playEventOutroDialogue(); });
    steps.emplace_back([self] { self->endSequence(); });
    return steps;
}

void DuzozoAwardsSequence::onAdded() {
    pallimo::SequenceHandler::onAdded();
    if (auto window = _dialogueWindow.lock()) {
        // The connection is made once and covers all the show's dialogues; onSwitchedDialogue
        // itself filters out those that are not the rundown.
        window->signalOnSwitchedToNextDialogue.connect(*this, [this] { onSwitchedDialogue(); });
    }
}

void DuzozoAwardsSequence::startSequence(std::function<void()> onEnded) {
    // Portrait, announcer and layer are fetched before the base class starts the steps, since the
    // first step already makes the announcer talk and passes the portrait to the window.
    _announcerPortrait = TexturePackPath(kPortraitSheet, kAnnouncerPortrait);
    if (auto shown = _scene.lock()) {
        _announcerActor = shown->getAnnouncerActor();
    }
    if (auto layout = sceneLayout()) {
        _presentationLayer = layout->layer(kPresentationLayer);
        if (_presentationLayer && !_presentationLayer->sprite()) {
            // A layer is a bare entity: a plain sprite lets the whole presentation fade as one.
            _presentationLayer->addComponent(std::make_shared<engine::Sprite>());
        }
    }
    // The layer begins transparent and invisible, so leftover contents of the layout do not show
    // before the first award intro fades it in.
    if (engine::Sprite* layer = presentationLayerSprite()) {
        layer->alpha = 0;
        layer->setVisible(false);
    }
    pallimo::SequenceHandler::startSequence(std::move(onEnded));
}

void DuzozoAwardsSequence::onDispose() {
    // Lets go of a hide still waiting. Its callback holds the layer weakly, so it does nothing
    // once the layer's entity is gone.
    _pendingPresentationHide.reset();
    _presentationLayer.reset();
    pallimo::SequenceHandler::onDispose();
}

// --- The steps ----------------------------------------------------------------------------------------------

void DuzozoAwardsSequence::playEventIntroDialogue() {
    announce();
    auto lines = std::make_shared<DialogueSet>();
    lines->pushString(std::string(kIntroLine));
    showDialogueThenNext(lines);
}

void DuzozoAwardsSequence::playCurrentAwardIntro() {
    auto category = currentCategory();
    // In a show with two categories the third block ends up here: it moves on at once without a
    // dialogue, and the block's later steps do the same.
    if (!category || !category->getAward()) {
        playNextSequence();
        return;
    }
    const Award& award = *category->getAward();
    announce();
    playOneOf({kAudienceSounds.begin(), kAudienceSounds.end()}, kAudienceVolume);
    setupPresentation(getAwardTexture(award), upper(award.getName()));
    showPresentationLayer(kPresentationFadeSeconds);
    auto lines = std::make_shared<DialogueSet>();
    lines->pushString(awardIntroLine(award));
    const auto& descriptions = award.getAnnouncerDescriptions();
    if (!descriptions.empty()) {
        engine::Random* chance = random();
        // With no Random at hand the first description is read, so a missing service costs the
        // variety and not the line.
        const int pick = chance != nullptr ? chance->below(static_cast<int>(descriptions.size())) : 0;
        lines->pushString(descriptions[static_cast<std::size_t>(pick)]);
    }
    showDialogueThenNext(lines);
}

void DuzozoAwardsSequence::playNomineesRundown() {
    auto category = currentCategory();
    if (!category) {
        playNextSequence();
        return;
    }
    // Raised before the dialogue is shown and lowered in its closing callback before the next step
    // starts, so switches in other dialogues change nothing on stage.
    _isRundownOpen = true;
    pointLeft();
    // This is a copy, so shuffling it leaves the category's own list in its order. The spoken
    // lines and onSwitchedDialogue both follow the shuffled copy; shuffling again once the lines
    // are built would pair names with the wrong pictures.
    _rundownNominees = category->getNominees();
    if (engine::Random* chance = random()) {
        gantrel::Random::shuffle(&_rundownNominees, *chance);
    }
    // Counts the switches of this rundown. With nominees A, B and C, the first switch shows A and
    // leaves the index at 1, the third shows C and leaves it at 3, and further switches are
    // ignored.
    _rundownIndex = 0;
    auto lines = std::make_shared<DialogueSet>();
    lines->pushString(std::string(kNomineesLine));
    for (const auto& nominee : _rundownNominees) {
        if (nominee) {
            lines->pushString(nomineeLine(*nominee));
        }
    }
    const std::weak_ptr<DuzozoAwardsSequence> weak = std::static_pointer_cast<DuzozoAwardsSequence>(shared_from_this());
    showDialogue(lines, [weak] {
        if (auto self = weak.lock()) {
            self->_isRundownOpen = false;
            self->playNextSequence();
        }
    });
}

void DuzozoAwardsSequence::playWinnerPreAnnouncement() {
    // Asks for a winner as well as an award: a category without one skips both this step and the
    // announcement, so the show does not promise a name it cannot give.
    auto category = currentCategoryWithWinner();
    if (!category) {
        playNextSequence();
        return;
    }
    hidePresentationLayer(kPresentationFadeSeconds);
    announce();
    hideChefActor();
    auto lines = std::make_shared<DialogueSet>();
    lines->pushString(preAnnouncementLine(*category->getAward()));
    showDialogueThenNext(lines);
}

void DuzozoAwardsSequence::playWinnerAnnouncement() {
    auto category = currentCategoryWithWinner();
    if (!category) {
        playNextSequence();
        return;
    }
    const Award& award = *category->getAward();
    const AwardNominee& winner = *category->getAwardWinner();
    playOneOf({kWinnerSounds.begin(), kWinnerSounds.end()}, 1);
    pointLeft();
    if (winner.getChef()) {
        bringChefOnStage(*winner.getChef(), true);
    }
    // A second text is passed even for a winner without a chef, so the winner's presentation uses
    // the two-label layout in every case, unlike the award intro and the nominees.
    setupPresentation(getAwardTexture(award), upper(award.getName()),
                      winner.getChef() ? winner.getChef()->get_fullName() : std::string());
    showPresentationLayer(kWinnerPresentationFadeSeconds);
    auto lines = std::make_shared<DialogueSet>();
    lines->pushString(winnerLine(winner));
    lines->pushString(rewardLine(award));
    // This comes on top of the winner sound started above; a rival's win gets that sound alone.
    if (winner.getIsOwnChef()) {
        playOneOf({kAchievementSound}, 1);
    }
    showDialogueThenNext(lines);
}

void DuzozoAwardsSequence::goToNextCategory() {
    // The index moves here and nowhere else, so the four steps of a block read the same category.
    // It may run past the end of the list, which currentCategory answers with null.
    ++_categoryIndex;
    hideChefActor();
    playNextSequence();
}

void DuzozoAwardsSequence::playEventOutroDialogue() {
    announce();
    hideChefActor();
    hidePresentationLayer(kPresentationFadeSeconds);
    auto lines = std::make_shared<DialogueSet>();
    lines->pushString(std::string(kOutroLine));
    showDialogueThenNext(lines);
}

void DuzozoAwardsSequence::onSwitchedDialogue() {
    if (!_isRundownOpen || _rundownIndex >= _rundownNominees.size()) {
        return;
    }
    const auto nominee = _rundownNominees[_rundownIndex];
    // Advanced before the checks below, so a nominee without a chef uses up its own switch and
    // leaves the previous picture and chef in place.
    ++_rundownIndex;
    if (!nominee || !nominee->getChef()) {
        return;
    }
    // A nominee put up for a dish is shown by the dish's picture, one without a dish by the chef's
    // portrait; the chef comes on stage either way.
    if (const auto& recipe = nominee->getNominatedRecipe()) {
        presentCurrentRecipe(*recipe);
    } else {
        presentCurrentNominee(*nominee->getChef());
    }
    bringChefOnStage(*nominee->getChef(), false);
}

// --- The lines ----------------------------------------------------------------------------------------------

std::string DuzozoAwardsSequence::awardIntroLine(const Award& award) {
    return "Here are the nominations for the award, " + upper(award.getName()) + "!";
}

std::string DuzozoAwardsSequence::nomineeLine(const AwardNominee& nominee) {
    return nomineeName(nominee) + ".";
}

std::string DuzozoAwardsSequence::preAnnouncementLine(const Award& award) {
    return "And the " + upper(award.getName()) + " goes to...";
}

std::string DuzozoAwardsSequence::winnerLine(const AwardNominee& winner) {
    return nomineeName(winner) + "!";
}

// Reads the same two getters that DuzozoAwardsScene::makeResult adds up, so the announced prize
// matches what an own chef brings home. An award of 500 cash and 20 fame ends in "receives 500
// cash and 20 fame!".
std::string DuzozoAwardsSequence::rewardLine(const Award& award) {
    return "Congratulations! The winner receives " + std::to_string(award.getRewardCash()) + " cash and " +
           std::to_string(award.getRewardFame()) + " fame!";
}

// --- The presentation ---------------------------------------------------------------------------------------

void DuzozoAwardsSequence::setupPresentation(std::shared_ptr<engine::Texture> picture, const std::string& text,
                                             const std::optional<std::string>& secondText,
                                             std::optional<double> scale) {
    auto layout = sceneLayout();
    // Without a picture nothing is touched, labels included: they keep the text and layout set
    // before.
    if (!picture || !layout) {
        return;
    }
    auto holder = layout->findEntity("icon_sprite");
    auto image = holder ? holder->getComponentFromChildren<engine::ImageSprite>() : nullptr;
    if (image) {
        image->setTexture(std::move(picture));
        image->centerAnchor();
        // A given scale is applied as it stands, as for portraits; dishes and awards pass none and
        // are fitted to kPictureMaxHeight instead.
        if (scale) {
            image->setScale(*scale);
        } else {
            gantrel::SpriteUtils::scaleToFitHeight(*image, kPictureMaxHeight);
        }
    }
    auto single = layout->find<engine::TextSprite>("single_label");
    auto main = layout->find<engine::TextSprite>("main_label");
    auto secondary = layout->find<engine::TextSprite>("secondary_label");
    const bool twoLines = secondText.has_value();
    // The single label and the pair share one layer, so choosing one means hiding the other.
    // Otherwise the last winner's name would stay beside the next category's title.
    for (const auto& label : {main, secondary}) {
        if (label) {
            label->setVisible(twoLines);
        }
    }
    if (single) {
        single->setVisible(!twoLines);
    }
    if (twoLines) {
        if (main) {
            main->setText(text);
            main->centerAnchor();
        }
        if (secondary) {
            secondary->setText(*secondText);
            secondary->centerAnchor();
        }
    } else if (single) {
        single->setText(text);
        single->centerAnchor();
    }
}

void DuzozoAwardsSequence::presentCurrentRecipe(const Recipe& recipe) {
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    if (!assets) {
        return;
    }
    auto picture = RecipeAssetsManager::getRecipeTexture(recipe.get_recipeID().get_recipeIDString(), *assets, *this);
    setupPresentation(std::move(picture), recipe.get_recipeName());
}

void DuzozoAwardsSequence::presentCurrentNominee(const Chef& chef) {
    engine::Entity* own = entityPointer();
    if (own == nullptr) {
        return;
    }
    // Stands in when the root carries no CharacterUtils, so a portrait path can be worked out
    // either way.
    const CharacterUtils fallback;
    auto shared = engine::getRootComponent<CharacterUtils>(*own);
    const TexturePackPath path = (shared ? *shared : fallback).getCharacterPortraitPath(chef.get_chefID().chefIDString);
    auto assets = engine::getRootComponent<engine::AssetLoader>(*own);
    auto sheet = assets ? assets->getSheet(path.getTexturePath(), false) : nullptr;
    setupPresentation(sheet ? sheet->texture(path.getItemName()) : nullptr, chef.get_fullName(), std::nullopt,
                      kPortraitScale);
}

std::shared_ptr<engine::Texture> DuzozoAwardsSequence::getAwardTexture(const Award& award) const {
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    auto sheet = assets ? assets->getSheet(kAwardsSheet, false) : nullptr;
    if (!sheet) {
        return nullptr;
    }
    // Every place's hero is one award of the table under a rewritten id: they share its picture.
    return sheet->texture(award.getAwardInternalID() == Award::kGeoHeroID ? Award::kGeoHeroID : award.getAwardID());
}

void DuzozoAwardsSequence::showPresentationLayer(double seconds) {
    engine::Sprite* layer = presentationLayerSprite();
    if (layer == nullptr) {
        return;
    }
    // A hide still under way must not take away the presentation that follows it.
    if (_pendingPresentationHide) {
        _pendingPresentationHide->stopAll();
        _pendingPresentationHide.reset();
    }
    layer->setVisible(true);
    // Starts from zero even if the layer is already showing, so each new presentation fades in
    // afresh.
    layer->alpha = 0;
    layer->alpha.animateTo(1, seconds);
}

void DuzozoAwardsSequence::hidePresentationLayer(double seconds) {
    engine::Sprite* layer = presentationLayerSprite();
    if (layer == nullptr) {
        return;
    }
    layer->alpha = 1;
    layer->alpha.animateTo(0, seconds);
    // One hide is pending at most: an older timer left running could switch the layer off ahead of
    // this fade's own time.
    if (_pendingPresentationHide) {
        _pendingPresentationHide->stopAll();
    }
    // The alpha fades over the given seconds, but the switch to invisible comes after
    // kPresentationGoneSeconds whatever that length is. A fade longer than this constant would be
    // cut short, so the two have to be kept in step.
    const std::weak_ptr<engine::Entity> weakLayer = _presentationLayer;
    _pendingPresentationHide = gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weakLayer] {
            auto shown = weakLayer.lock();
            if (engine::Sprite* sprite = shown ? shown->sprite() : nullptr) {
                sprite->setVisible(false);
            }
        },
        kPresentationGoneSeconds);
}

// --- The stage ----------------------------------------------------------------------------------------------

std::shared_ptr<AwardCategory> DuzozoAwardsSequence::currentCategory() const {
    auto body = _awardGivingBody.lock();
    if (!body) {
        return nullptr;
    }
    const auto& categories = body->getAwardCategories();
    return _categoryIndex < categories.size() ? categories[_categoryIndex] : nullptr;
}

// Checks category, award and winner together, which is what lets the two winner steps dereference
// the award, and the announcement the winner, without asking again.
std::shared_ptr<AwardCategory> DuzozoAwardsSequence::currentCategoryWithWinner() const {
    auto category = currentCategory();
    return category && category->getAward() && category->getAwardWinner() ? category : nullptr;
}

void DuzozoAwardsSequence::showDialogue(const std::shared_ptr<DialogueSet>& lines, std::function<void()> onClosed) {
    auto window = _dialogueWindow.lock();
    if (!window) {
        return;
    }
    window->show(lines, _announcerPortrait, std::nullopt, true, std::move(onClosed));
}

void DuzozoAwardsSequence::showDialogueThenNext(const std::shared_ptr<DialogueSet>& lines) {
    // The window may hold this callback until the player closes the dialogue, and the sequence can
    // be gone by then; the weak pointer turns the late call into nothing.
    const std::weak_ptr<DuzozoAwardsSequence> weak = std::static_pointer_cast<DuzozoAwardsSequence>(shared_from_this());
    showDialogue(lines, [weak] {
        if (auto self = weak.lock()) {
            self->playNextSequence();
        }
    });
}

void DuzozoAwardsSequence::bringChefOnStage(const Chef& chef, bool happy) {
    auto shown = _scene.lock();
    auto actor = shown ? shown->getChefActor() : nullptr;
    engine::Entity* own = entityPointer();
    if (!actor || own == nullptr) {
        return;
    }
    auto assets = engine::getRootComponent<engine::AssetLoader>(*own);
    if (!assets) {
        return;
    }
    const std::string& id = chef.get_chefID().chefIDString;
    auto skins = engine::getRootComponent<SkinManager>(*own);
    // The actor is set up as this chef, and given its animation, before the fade-in, so the
    // previous chef does not appear for a moment. Without a SkinManager no skin name is passed.
    actor->setup(chef.get_chefID(), *assets, skins ? skins->getSkinNameForCharacter(id, true, true) : std::nullopt);
    happy ? actor->loopHappyAnimation() : actor->loopIdleAnimation();
    actor->show(kChefFadeSeconds);
}

void DuzozoAwardsSequence::hideChefActor() {
    auto shown = _scene.lock();
    if (auto actor = shown ? shown->getChefActor() : nullptr) {
        actor->hide(kChefFadeSeconds);
    }
}

void DuzozoAwardsSequence::announce() {
    if (auto announcer = _announcerActor.lock()) {
        announcer->loopAnnouncingAnimation();
    }
}

void DuzozoAwardsSequence::pointLeft() {
    if (auto announcer = _announcerActor.lock()) {
        announcer->loopPointingAnimation(LookDirection::LEFT);
    }
}

void DuzozoAwardsSequence::playOneOf(const std::vector<std::string>& sounds, double volume) const {
    engine::Entity* own = entityPointer();
    auto audio = own != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*own) : nullptr;
    if (audio) {
        audio->playRandomAudioFromArray(sounds, volume);
    }
}

// Null until startSequence has found the layer, and again after onDispose; the callers take null
// as nothing to show or hide.
engine::Sprite* DuzozoAwardsSequence::presentationLayerSprite() const {
    return _presentationLayer ? _presentationLayer->sprite() : nullptr;
}

std::shared_ptr<engine::SceneLayout> DuzozoAwardsSequence::sceneLayout() const {
    engine::Entity* own = entityPointer();
    return own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
}

// The pointer leads into the root's RuntimeServices, so it is fetched for each use and not stored.
// Null means there are no services: the nominees then keep the category's order and the first
// description is taken.
engine::Random* DuzozoAwardsSequence::random() const {
    engine::Entity* own = entityPointer();
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    return services ? &services->random() : nullptr;
}

} // namespace brazemire
