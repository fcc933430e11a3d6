/*
 * Fills in a yes-or-no question about paying gems to teach one chef one recipe, and passes the
 * reply to a callback. The yes button, the no button, the back button and a failed start go
 * through answer(), which hands over the reply and then closes the scene. No payment happens here:
 * the callback's owner acts on a yes.
 */
#include "brazemire/scenes/recipe_library_scene/InstaLearnScene.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"

namespace brazemire {

InstaLearnScene::InstaLearnScene(std::shared_ptr<Chef> chef, std::shared_ptr<Recipe> recipe, Answer answer)
    : _chef(std::move(chef)), _recipe(std::move(recipe)), _answer(std::move(answer)) {}

int InstaLearnScene::price(engine::Entity& anyEntity) {
    const auto value = GlobalConfig::getConfigFor(kPriceKey, &anyEntity);
    // A missing or non-numeric setting falls back to kDefaultPrice, so the button then reads "YES!
    // 10".
    return value.isNumber() ? static_cast<int>(value.integer()) : kDefaultPrice;
}

std::string InstaLearnScene::yesText(int price) {
    return "YES!     " + std::to_string(price);
}

void InstaLearnScene::onStart() {
    gantrel::SceneComponent::onStart();
    if (entityPointer() == nullptr || !layout() || !_chef || !_recipe) {
        // Without its parts the question counts as refused, so nothing is bought.
        answer(false);
        return;
    }
    FadedBackground::dimBehind(*entityPointer(), "question dimmer", kFadeSeconds, kFadeAlpha);
    if (auto question = layout()->find<engine::TextSprite>("question_label")) {
        question->setText("Do you want " + _chef->get_fullName() + "\nto instantly learn");
        question->centerAnchor();
    }
    if (auto name = layout()->find<engine::TextSprite>("recipe_name_label")) {
        name->setText(_recipe->get_recipeName() + "?");
        name->centerAnchor();
    }
    if (auto yes = layout()->find<pallimo::creator::ButtonWithTextAndIcon>("yes_button")) {
        if (auto sprite = layout()->findEntity("yes_button"); sprite && sprite->sprite() != nullptr) {
            sprite->sprite()->setVisible(true);
        }
        yes->setText(yesText(price(*entityPointer())));
        yes->iconScale = kIconScale;
        yes->iconXOffset = kIconOffsetX;
        yes->iconYOffset = kIconOffsetY;
        yes->setupIcon(std::string(kIconSheet), std::string(kGemIcon));
        yes->setToCallOnClicked([this](const engine::PointerEvent&) { answer(true); });
    }
    if (auto no = layout()->find<pallimo::creator::ButtonWithText>("no_button")) {
        no->setToCallOnClicked([this](const engine::PointerEvent&) { answer(false); });
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { answer(false); });
    }
}

void InstaLearnScene::answer(bool yes) {
    auto scenes = sceneManager();
    const bool started = entityPointer() != nullptr && layout();
    // An empty _answer means the reply was already given. The top-scene test applies once the
    // entity and layout exist; without them the refusal from onStart still gets through.
    if (!_answer || (started && scenes && !scenes->isTopScene(*this))) {
        return;
    }
    _backButtonSC.disconnect();
    // The callback leaves the member before it runs, so a second tap or a call from inside it
    // finds _answer empty and returns.
    Answer once = std::move(_answer);
    _answer = nullptr;
    once(yes);
    if (scenes) {
        scenes->closeScene(*this);
    }
}

void InstaLearnScene::onDispose() {
    // Covers a scene disposed of without an answer, whose back handler would otherwise still hold
    // this.
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
