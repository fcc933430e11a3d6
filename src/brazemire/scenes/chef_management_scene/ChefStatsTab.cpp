#include "brazemire/scenes/chef_management_scene/ChefStatsTab.h"

#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/chef/GeoChefTrait.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/utils/ClickableArea.h"
#include "pallimo/creator/ui/HelpIconButton.h"
#include "pallimo/ui/Tooltip.h"

namespace brazemire {

ChefStatsTab::ChefStatsTab(std::shared_ptr<Chef> chef, std::shared_ptr<Player> player)
    : _currentChef(std::move(chef)), _player(std::move(player)) {}

std::shared_ptr<engine::SceneLayout> ChefStatsTab::sceneLayout() const {
    engine::Entity* own = entityPointer();
    return own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
}

void ChefStatsTab::onStart() {
    engine::Sprite::onStart();
    const auto layout = sceneLayout();
    if (!layout) {
        return;
    }
    _nameLabel = layout->find<engine::TextSprite>("chef_name_label");
    _titleLabel = layout->find<engine::TextSprite>("title_label");
    _levelLabel = layout->find<engine::TextSprite>("level_label");
    _skillLabel = layout->find<engine::TextSprite>("skill_label");
    _creativityLabel = layout->find<engine::TextSprite>("creativity_label");
    _tenacityLabel = layout->find<engine::TextSprite>("tenacity_label");
    _dismissButton = layout->find<engine::Sprite>("dismiss_button");
    if (_dismissButton) {
        _dismissButton->signalPointerUp.connect(*this,
                                                [this](const engine::PointerEvent&) { onDismissButtonClicked(); });
    }
    updateLabels();
}

void ChefStatsTab::setCurrentChefData(std::shared_ptr<Chef> chef) {
    _currentChef = std::move(chef);
    updateLabels();
}

void ChefStatsTab::setLabel(const std::shared_ptr<engine::TextSprite>& label, const std::string& text) const {
    if (!label) {
        return;
    }
    // The layout anchors each label by a fraction of its size (centred, or at the left edge's middle); a new
    // text keeps that fraction.
    const double width = label->naturalWidth();
    const double height = label->naturalHeight();
    const double fractionX = width > 0 ? label->anchorX / width : 0;
    const double fractionY = height > 0 ? label->anchorY / height : 0;
    label->setText(text);
    label->setAnchor(fractionX * label->naturalWidth(), fractionY * label->naturalHeight());
}

void ChefStatsTab::updateLabels() {
    if (!_currentChef) {
        return;
    }
    setLabel(_nameLabel, _currentChef->get_fullName());
    setLabel(_titleLabel, _currentChef->getTitle().value_or(""));
    setLabel(_levelLabel, "Lvl " + std::to_string(_currentChef->getCurrentLevel()));
    setLabel(_skillLabel, std::to_string(_currentChef->getCurrentSkill().mainPoint));
    setLabel(_creativityLabel, std::to_string(_currentChef->getCurrentCreativity().mainPoint));
    setLabel(_tenacityLabel, std::to_string(_currentChef->getCurrentTenacity().mainPoint));
    const auto& traits = _currentChef->getTraits();
    for (int slot = 0; slot < kTraitSlotCount; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        updateTraitSlot(slot + 1, index < traits.size() ? traits[index] : nullptr);
    }
}

std::string ChefStatsTab::traitText(const ChefTrait& trait, const std::string& text) {
    if (const auto* geo = dynamic_cast<const GeoChefTrait*>(&trait)) {
        return geo->replaceGeoTag(text);
    }
    return text;
}

void ChefStatsTab::updateTraitSlot(int slot, const std::shared_ptr<ChefTrait>& trait) const {
    const auto layout = sceneLayout();
    if (!layout) {
        return;
    }
    const std::string number = std::to_string(slot);
    auto icon = layout->find<pallimo::creator::HelpIconButton>("tooltip_icon_" + number);
    auto iconSprite = layout->find<engine::Sprite>("tooltip_icon_" + number);
    auto label = layout->find<engine::TextSprite>("trait_label_" + number);
    const bool shown = trait && trait->getIsUnlocked();
    // The icon's picture carries the help icon inside it, so hiding it hides both and switches the help off.
    if (iconSprite) {
        iconSprite->setVisible(shown);
    }
    if (label) {
        label->setVisible(shown);
    }
    if (!shown) {
        return;
    }
    setLabel(label, traitText(*trait, trait->getTraitName()));
    if (!icon) {
        return;
    }
    if (auto tooltip = icon->get_tooltip()) {
        tooltip->setText(traitText(*trait, trait->getDescription()));
        tooltip->wrapWidthToTextWidth(kTooltipPadding);
    }
    if (auto area = icon->get_clickableArea()) {
        area->setWidth(kTooltipAreaWidth);
        area->setHeight(kTooltipAreaHeight);
    }
}

void ChefStatsTab::show() {
    const auto layout = sceneLayout();
    auto layer = layout ? layout->layer(kLayer) : nullptr;
    if (layer && layer->sprite()) {
        layer->sprite()->setVisible(true);
    }
}

void ChefStatsTab::hide() {
    const auto layout = sceneLayout();
    auto layer = layout ? layout->layer(kLayer) : nullptr;
    if (layer && layer->sprite()) {
        layer->sprite()->setVisible(false);
    }
}

std::string ChefStatsTab::confirmationFor(const std::string& fullName) {
    return "Do you want to dismiss " + fullName +
           "? You can recruit them again next time if you meet them, and all their training progress will be saved.";
}

void ChefStatsTab::onDismissButtonClicked() {
    engine::Entity* own = entityPointer();
    if (own == nullptr || !_currentChef || !_player || !_player->getSchool()) {
        return;
    }
    auto tutorials = engine::getRootComponent<TutorialManager>(*own);
    if (tutorials && !tutorials->hasClearedTutorial(kTrainingResultSection)) {
        return;
    }
    if (_currentChef->get_chefID().chefIDString == kVedoriID) {
        NotificationScene::showNotificationScene(*own, kCantDismissTitle, kVedoriRefusal, kOK);
        return;
    }
    if (_player->getSchool()->getRecruitedChefsArray().size() <= 1) {
        NotificationScene::showNotificationScene(*own, kCantDismissTitle, kLastChefRefusal, kOK);
        return;
    }
    auto services = engine::getRootComponent<engine::RuntimeServices>(*own);
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*own)) {
        const int pick = services ? services->random().below(static_cast<int>(kGaspSounds.size())) : 0;
        audio->playAudio(kGaspSounds[static_cast<std::size_t>(pick)]);
    }
    // The answer comes after the box has closed; the chef asked about is the one dismissed, whatever is shown
    // by then.
    const ChefID chefID = _currentChef->get_chefID();
    const std::weak_ptr<engine::Component> self = weak_from_this();
    NotificationScene::showNotificationChoiceScene(
        *own, kConfirmTitle, confirmationFor(_currentChef->get_fullName()), kOK,
        [self, chefID] {
            if (auto tab = std::static_pointer_cast<ChefStatsTab>(self.lock())) {
                tab->signalOnChefDismissed.emit(chefID);
            }
        },
        kNo, nullptr);
}

} // namespace brazemire
