#include "brazemire/scenes/chef_management_scene/training_section/TrainingResultsPopUp.h"

#include "brazemire/data/records/TrainingData.h"
#include "brazemire/data/typedefs/FontData.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/chef/GeoChefTrait.h"
#include "brazemire/scenes/chef_management_scene/training_section/TrainingResultCard.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/point_bar/PointBar.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/ScriptRunner.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/MiscUtils.h"

#include <fmt/format.h>

namespace brazemire {

namespace {

constexpr std::uint32_t kInk = 0x3B2A35;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x2E8B3E;
constexpr std::uint32_t kPurple = 0x9D39D3;
constexpr double kBarsX = 240;
constexpr double kBarScale = 0.62;
constexpr double kNameX = -150;
constexpr double kBarsTop = -150;
constexpr double kBarSpacing = 68;
constexpr double kIncreaseGap = 10;
constexpr double kMessageX = 140;
constexpr double kMessageWrap = 520;
constexpr double kMessageTop = 70;
// The reward's card is smaller, so its words sit in the middle of the room right of the card, clear of the
// window's border.
constexpr double kRewardShift = -20;
constexpr double kMiddleGap = 8;
// The middle of the room between the last bar and the OK button, which the message and the level line share.
constexpr double kLevelUpCentre = 110;

void stop(std::shared_ptr<engine::ScriptRunner>& pending) {
    if (pending) {
        pending->stopAll();
        pending.reset();
    }
}

} // namespace

TrainingResultsPopUp::TrainingResultsPopUp(std::shared_ptr<Chef> chef, int level, TraitPoint skill,
                                           TraitPoint creativity, TraitPoint tenacity)
    : _currentChefData(std::move(chef)), _startingLevel(level), _currentLevelAmount(level), _startingSkillCount(skill),
      _startingCreativityCount(creativity), _startingTenacityCount(tenacity) {}

template <typename T>
std::shared_ptr<T> TrainingResultsPopUp::add(const std::string& name, std::shared_ptr<T> sprite,
                                             engine::Entity* parent) {
    auto holder = engine::Entity::create(name);
    (parent != nullptr ? parent : entityPointer())->addChild(holder);
    holder->addComponent(sprite);
    return sprite;
}

std::shared_ptr<engine::TextSprite> TrainingResultsPopUp::makeLabel(const std::string& text, double size,
                                                                    std::uint32_t color) {
    auto fonts = engine::getRootComponent<gantrel::FontFetcher>(*entityPointer());
    auto label =
        std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr, text, size);
    label->setColor(engine::colorFromRgb(color));
    label->setPointerEnabled(false);
    return label;
}

std::shared_ptr<engine::ImageSprite> TrainingResultsPopUp::sheetPicture(const char* item) const {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = assets ? assets->getSheet(kSheet) : nullptr;
    auto picture = std::make_shared<engine::ImageSprite>(sheet ? sheet->texture(item) : nullptr);
    picture->setPointerEnabled(false);
    return picture;
}

void TrainingResultsPopUp::onStart() {
    engine::Sprite::onStart();
    if (entityPointer() == nullptr) {
        return;
    }
    setupBackground();
    setupCloseButton();
    _card = add("training result card", std::make_shared<TrainingResultCard>());
    _card->setScale(kCardScale);
    _card->setXY(kCardX, kCardY);
    setupBars();
    setupLabels();
    _header = add("training result header", sheetPicture(kSuccessHeader));
    _header->setScale(kHeaderScale);
    _header->centerAnchor();
    applyStatLayout();
    callWithDelay(kBarSetDelaySeconds, [this] {
        _skillBar->setCurrentAmount(_startingSkillCount.mainPoint, _startingSkillCount.subPoint);
        _creativityBar->setCurrentAmount(_startingCreativityCount.mainPoint, _startingCreativityCount.subPoint);
        _tenacityBar->setCurrentAmount(_startingTenacityCount.mainPoint, _startingTenacityCount.subPoint);
    });
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void TrainingResultsPopUp::setupBackground() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    _background = add("training result window",
                      std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kWindow) : nullptr));
    _background->scaleX = kWindowScaleX;
    _background->centerAnchor();
}

void TrainingResultsPopUp::setupCloseButton() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    _closeButton = add("training result ok",
                       std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kCloseFace) : nullptr));
    _closeButton->centerAnchor();
    auto label = add("training result ok label", makeLabel("OK", kCloseFontSize, kWhite), _closeButton->entity().get());
    label->setBold(true);
    label->centerAnchor();
    label->setXY(_closeButton->naturalWidth() / 2, _closeButton->naturalHeight() / 2 - 3);
    _closeButton->signalPointerUp.connect(*this,
                                          [this](const engine::PointerEvent& event) { onCloseButtonClicked(&event); });
}

void TrainingResultsPopUp::setupBars() {
    _barsSection = add("training bars", std::make_shared<engine::Sprite>());
    engine::Entity* section = _barsSection->entity().get();
    struct Row {
        const char* name;
        std::shared_ptr<PointBar>* bar;
        std::shared_ptr<engine::TextSprite>* increase;
    };
    const Row rows[] = {{"Skill", &_skillBar, &_skillIncreaseLabel},
                        {"Creativity", &_creativityBar, &_creativityIncreaseLabel},
                        {"Tenacity", &_tenacityBar, &_tenacityIncreaseLabel}};
    double y = kBarsTop;
    for (const Row& row : rows) {
        *row.bar = add(std::string("training bar ") + row.name, std::make_shared<PointBar>(), section);
        (*row.bar)->setScale(kBarScale);
        (*row.bar)->setXY(kBarsX, y);
        (*row.bar)->signalOnReachedMilestone.connect(*this, [this] { onReachedMilestone(); });
        auto name = add(std::string("training bar name ") + row.name, makeLabel(row.name, kFontSize, kInk), section);
        name->setBold(true);
        name->setAnchor(0, name->naturalHeight() / 2);
        name->setXY(kNameX, y);
        *row.increase =
            add(std::string("training bar increase ") + row.name, makeLabel("+0", kFontSize, kGreen), section);
        (*row.increase)->setBold(true);
        (*row.increase)->setAnchor(0, (*row.increase)->naturalHeight() / 2);
        (*row.increase)->setXY(kNameX + name->naturalWidth() + kIncreaseGap, y);
        (*row.increase)->setVisible(false);
        y += kBarSpacing;
    }
}

void TrainingResultsPopUp::setupLabels() {
    _messageLabel = add("training message", makeLabel("Success?", kFontSize, kInk));
    _messageLabel->setAlign(engine::TextAlign::Center);
    _messageLabel->setWrapWidth(kMessageWrap);
    _levelUpHeader = add("training level up header", sheetPicture(kLevelUpHeader));
    _levelUpHeader->centerAnchor();
    _levelUpHeader->setVisible(false);
    _secondLine = add("training second line", makeLabel("", kFontSize, kGreen));
    _secondLine->setAlign(engine::TextAlign::Center);
    _secondLine->setWrapWidth(kMessageWrap);
    _secondLine->setBold(true);
    _secondLine->setVisible(false);
    _thirdLine = add("training third line", makeLabel("", kFontSize, kGreen));
    _thirdLine->setAlign(engine::TextAlign::Center);
    _thirdLine->setWrapWidth(kMessageWrap);
    _thirdLine->setVisible(false);
}

void TrainingResultsPopUp::setTrainingData(const TrainingData& training) {
    if (_card) {
        _card->setTrainingID("training_" + training.getTrainingArt());
    }
    const auto reward = training.getSuccessRewardType();
    if (!reward || !_secondLine || !_thirdLine || !_currentChefData) {
        return;
    }
    std::string second;
    std::string third;
    switch (*reward) {
    case SuccessRewardType::UNLOCK_TRAIT_2:
    case SuccessRewardType::UNLOCK_TRAIT_3: {
        const auto trait = _currentChefData->getTraitByIndex(*reward == SuccessRewardType::UNLOCK_TRAIT_2 ? 1 : 2);
        if (trait) {
            // A geography's trait names its geography rather than the tag of its template.
            const auto* geo = dynamic_cast<const GeoChefTrait*>(trait.get());
            second = geo != nullptr ? geo->replaceGeoTag(trait->getTraitName()) : trait->getTraitName();
            third = geo != nullptr ? geo->replaceGeoTag(trait->getDescription()) : trait->getDescription();
        }
        break;
    }
    case SuccessRewardType::UNLOCK_RECIPE_SLOT:
        second = fmt::format("{} now has {} recipe slots!", _currentChefData->get_fullName(),
                             _currentChefData->getRecipeSlotCount());
        break;
    case SuccessRewardType::RESET_STATS:
        second = "Stats and level have been reset!";
        break;
    case SuccessRewardType::INCREASE_STAT:
        return;
    }
    _secondLine->setText(second);
    _thirdLine->setText(third);
    const bool hasThird = !third.empty();
    _secondLine->setColor(engine::colorFromRgb(hasThird ? kPurple : kGreen));
    _secondLine->setFontSize(hasThird ? kRewardNameFontSize : kFontSize);
    _thirdLine->setVisible(hasThird);
}

void TrainingResultsPopUp::showPopUp(bool succeeded, const std::string& message, bool isStatResult, int skillIncrease,
                                     int creativityIncrease, int tenacityIncrease) {
    _skillIncrease = skillIncrease;
    _creativityIncrease = creativityIncrease;
    _tenacityIncrease = tenacityIncrease;
    showIncrease(_skillIncreaseLabel, skillIncrease);
    showIncrease(_creativityIncreaseLabel, creativityIncrease);
    showIncrease(_tenacityIncreaseLabel, tenacityIncrease);
    if (_card) {
        _card->setXY(kCardX, kCardY);
        if (succeeded) {
            _card->removeCrackAnimation();
            _card->playStarburstAnimation();
        } else {
            _card->playCrackAnimation();
            _card->removeStarburstAnimation();
        }
    }
    if (_messageLabel) {
        _messageLabel->setText(message);
    }
    setHeaderItem(succeeded ? kSuccessHeader : kFailHeader);
    const char* sound = succeeded ? kSuccessSound : kFailSound;
    callWithDelay(kSoundDelaySeconds, [this, sound] { playSound(sound); });
    if (_levelUpHeader) {
        _levelUpHeader->setVisible(false);
    }
    if (_secondLine && isStatResult) {
        _secondLine->setVisible(false);
    }
    _isStatResult = isStatResult;
    if (isStatResult) {
        applyStatLayout();
    } else {
        applyRewardLayout();
    }
    if (_messageLabel) {
        _messageLabel->setVisible(true);
        _messageLabel->alpha = 1;
    }
    callWithDelay(kTutorialDelaySeconds, [this] {
        auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
        if (tutorials && !tutorials->hasClearedTutorial(kTutorialSection)) {
            tutorials->startTutorial(kTutorialSection);
        }
    });
}

void TrainingResultsPopUp::showIncrease(const std::shared_ptr<engine::TextSprite>& label, int increase) {
    if (!label) {
        return;
    }
    label->setColor(engine::colorFromRgb(kGreen));
    label->setText("+" + std::to_string(increase));
    label->setVisible(increase > 0);
}

void TrainingResultsPopUp::setHeaderItem(const char* item) {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = assets ? assets->getSheet(kSheet) : nullptr;
    if (_header && sheet) {
        _header->setTexture(sheet->texture(item));
        _header->centerAnchor();
    }
}

void TrainingResultsPopUp::placeEdges(double halfHeight) {
    if (_closeButton) {
        _closeButton->setXY(0, halfHeight);
    }
    if (_header) {
        _header->setXY(0, -halfHeight);
    }
}

void TrainingResultsPopUp::applyStatLayout() {
    if (!_background) {
        return;
    }
    _background->scaleY = 1;
    placeEdges(_background->naturalHeight() / 2);
    _barsSection->setVisible(true);
    if (_card) {
        _card->setXY(kCardX, kCardY);
        _card->setScale(kCardScale);
    }
    _messageLabel->setAnchor(_messageLabel->naturalWidth() / 2, 0);
    _messageLabel->setXY(kMessageX, kMessageTop);
    _levelUpHeader->setXY(kMessageX, kMessageTop + _levelUpHeader->naturalHeight() / 2);
    _secondLine->setColor(engine::colorFromRgb(kGreen));
    _secondLine->setFontSize(kFontSize);
    _thirdLine->setVisible(false);
}

void TrainingResultsPopUp::applyRewardLayout() {
    if (!_background) {
        return;
    }
    _background->scaleY = kRewardHeightShare;
    placeEdges(_background->naturalHeight() * kRewardHeightShare / 2);
    _barsSection->setVisible(false);
    if (_card) {
        // The lower window would not hold the card at its full size.
        _card->setXY(kCardX, 0);
        _card->setScale(kRewardCardScale);
    }
    const double x = kMessageX + kRewardShift;
    _messageLabel->setAnchor(_messageLabel->naturalWidth() / 2, _messageLabel->naturalHeight());
    _messageLabel->setXY(x, -kMiddleGap);
    _levelUpHeader->setXY(x, -_levelUpHeader->naturalHeight() / 2);
    _secondLine->setAnchor(_secondLine->naturalWidth() / 2, 0);
    _secondLine->setXY(x, kMiddleGap);
    _secondLine->setVisible(true);
    _secondLine->alpha = 1;
    _thirdLine->setAnchor(_thirdLine->naturalWidth() / 2, 0);
    _thirdLine->setXY(x, kMiddleGap + _secondLine->naturalHeight());
}

void TrainingResultsPopUp::onReachedMilestone() {
    ++_currentLevelAmount;
    if (_currentLevelAmount <= _startingLevel || !isVisible()) {
        return;
    }
    _levelUpHeader->setVisible(true);
    _levelUpHeader->alpha = 0;
    _levelUpHeader->alpha.animateTo(1, kFadeSeconds);
    _messageLabel->alpha.animateTo(0, kFadeSeconds);
    stop(_levelUpAnimationScript);
    _levelUpAnimationScript = callWithDelay(kLevelUpHoldSeconds, [this] { finishLevelUpAnnouncement(); });
}

void TrainingResultsPopUp::finishLevelUpAnnouncement() {
    _levelUpAnimationScript.reset();
    _secondLine->alpha = 0;
    _levelUpHeader->alpha.animateTo(0, kFadeSeconds);
    _messageLabel->alpha.animateTo(1, kFadeSeconds);
    _secondLine->alpha.animateTo(1, kFadeSeconds);
    const std::string name = _currentChefData ? _currentChefData->get_fullName() : std::string();
    _secondLine->setText(fmt::format("{} has levelled up from {} to {}!", name, _startingLevel, _currentLevelAmount));
    _secondLine->setVisible(true);
    const double m = _messageLabel->naturalHeight();
    const double l = _secondLine->naturalHeight();
    const double x = _isStatResult ? kMessageX : kMessageX + kRewardShift;
    _messageLabel->setAnchor(_messageLabel->naturalWidth() / 2, m / 2);
    _messageLabel->setXY(x, kLevelUpCentre - l / 2);
    _secondLine->setAnchor(_secondLine->naturalWidth() / 2, 0);
    _secondLine->setXY(x, _messageLabel->y + m / 2);
}

void TrainingResultsPopUp::cancelLevelUpAnnouncement() {
    stop(_levelUpAnimationScript);
}

void TrainingResultsPopUp::onCloseButtonClicked(const engine::PointerEvent* event) {
    (void)event;
    if (!isVisible()) {
        return;
    }
    playSound(kCloseSound);
    cancelLevelUpAnnouncement();
    setVisible(false);
    signalOnClosed.emit();
}

void TrainingResultsPopUp::playSound(const char* path) {
    if (entityPointer() == nullptr) {
        return;
    }
    if (const auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*entityPointer())) {
        audio->playAudio(path);
    }
}

std::shared_ptr<engine::ScriptRunner> TrainingResultsPopUp::callWithDelay(double seconds,
                                                                          std::function<void()> action) {
    return gantrel::MiscUtils::callWithDelay(entityPointer(), std::move(action), seconds);
}

void TrainingResultsPopUp::onDispose() {
    _backButtonSC.disconnect();
    cancelLevelUpAnnouncement();
    engine::Sprite::onDispose();
}

} // namespace brazemire
