/*
 * Draws a level bar and moves it either at once or over time. Starting the bar creates the
 * pictures, labels and medal posts; after that the amounts drive everything, and one method copies
 * them to the filler and labels. Setting an amount jumps there and marks medals silently, while an
 * increase only records a target that the per-frame update works towards. Each update advances the
 * amount, earns a medal, then ends the increase or moves to the next level, and finally redraws.
 */
#include "brazemire/ui/point_bar/PointBar.h"

#include "brazemire/data/typedefs/FontData.h"
#include "brazemire/ui/point_bar/PointBarMilestone.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/MiscUtils.h"

#include <string>

namespace brazemire {

namespace {

// The cast drops the fraction toward zero; without it std::to_string would turn level 4 into
// "4.000000".
std::string numberText(double value) {
    return std::to_string(static_cast<long long>(value));
}

} // namespace

// The owner is dereferenced unchecked, so call this only once the bar has an entity, as onStart
// makes sure.
std::shared_ptr<engine::ImageSprite> PointBar::addPicture(const char* item) {
    engine::Entity* owner = entityPointer();
    auto assets = engine::getRootComponent<engine::AssetLoader>(*owner);
    auto sheet = assets ? assets->getSheet(kSheet) : nullptr;
    auto picture = std::make_shared<engine::ImageSprite>(sheet ? sheet->texture(item) : nullptr);
    auto holder = engine::Entity::create(item);
    owner->addChild(holder);
    holder->addComponent(picture);
    return picture;
}

// The text also names the holder entity. It is a placeholder that stands until showAmounts writes
// the level over it.
std::shared_ptr<engine::TextSprite> PointBar::addLabel(const char* text) {
    engine::Entity* owner = entityPointer();
    auto fonts = engine::getRootComponent<gantrel::FontFetcher>(*owner);
    auto label = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr, text,
                                                      kLabelFontSize);
    auto holder = engine::Entity::create(text);
    owner->addChild(holder);
    holder->addComponent(label);
    return label;
}

void PointBar::onStart() {
    engine::Sprite::onStart();
    if (entityPointer() == nullptr) {
        return;
    }
    _barBGSprite = addPicture("base_trainingbar_empty");
    _barBGSprite->centerAnchor();
    // The background is centred on the origin, so its left end is minus half its width: -200 for a
    // 400 wide picture. The right end is the same value with its sign turned.
    const double leftEnd = -_barBGSprite->naturalWidth() / 2;

    _barSprite = addPicture("base_trainingbar_filler");
    // Anchored at its left edge, so that scaling it in showAmounts grows it to the right from a
    // fixed start.
    _barSprite->setAnchor(0, _barSprite->naturalHeight() / 2);
    _barSprite->setXY(leftEnd, 0);

    _valueLabel = addLabel("Value Label");
    _valueLabel->setAlign(engine::TextAlign::Right);
    _valueLabel->setAnchor(_valueLabel->naturalWidth(), _valueLabel->naturalHeight() / 2);
    _valueLabel->setXY(leftEnd - kLabelGap, 0);
    _valueLabelNext = addLabel("Value Label Next");
    _valueLabelNext->setAnchor(0, _valueLabelNext->naturalHeight() / 2);
    _valueLabelNext->setXY(-leftEnd + kLabelGap, 0);

    const double fillerWidth = _barSprite->naturalWidth();
    for (int i = 0; i < kMilestones; ++i) {
        auto milestone = std::make_shared<PointBarMilestone>();
        // Marks are spread over the filler's width around the origin. At 400 wide the four posts
        // stand at x = -100, 0, 100 and 200, the last on the very end of the bar.
        milestone->setXY(-fillerWidth / 2 + (i + 1) * (kMilestoneStep / kFullBar) * fillerWidth, kMilestoneY);
        auto holder = engine::Entity::create("milestone");
        // The holder joins the tree before it gets the milestone, so the root's assets can be
        // reached from the milestone's entity as soon as it has one.
        entityPointer()->addChild(holder);
        holder->addComponent(milestone);
        _milestoneSprites[static_cast<std::size_t>(i)] = milestone;
    }
}

void PointBar::setCurrentAmount(int level, int subPoints) {
    _currentMainPointAmount = level;
    _currentSubPointAmount = subPoints;
    // Stops a running increase, whose next update would otherwise carry on toward the old target.
    _isAnimating = false;
    markMilestones();
    showAmounts();
}

void PointBar::increaseCurrentAmountBy(double amount) {
    // Medals already reached are marked as earned first, so the increase does not earn them again
    // with sound and signal. Going from 30 to 60 then triggers only the medal at 50.
    markMilestones();
    _startingAmount = _currentSubPointAmount;
    _targetAmount = _currentSubPointAmount + amount;
    _isAnimating = true;
}

void PointBar::resetMilestones() {
    for (const auto& milestone : _milestoneSprites) {
        if (milestone) {
            milestone->reset();
        }
    }
}

void PointBar::markMilestones() {
    if (_currentSubPointAmount < kMilestoneStep) {
        resetMilestones();
        return;
    }
    for (int i = 0; i < kMilestones; ++i) {
        const auto& milestone = _milestoneSprites[static_cast<std::size_t>(i)];
        // The first mark is at 25, not 0, hence i + 1. An amount of 60 shows the medals at 25 and
        // 50.
        if (milestone && _currentSubPointAmount >= (i + 1) * kMilestoneStep) {
            milestone->showMedal();
        }
    }
}

void PointBar::onUpdate(double elapsedSeconds) {
    engine::Sprite::onUpdate(elapsedSeconds);
    if (!_isAnimating) {
        return;
    }
    _currentSubPointAmount += kSubPointsPerSecond * elapsedSeconds;
    // Must come before the level-up check, which sets the amount back to 0: the medal at 100 could
    // not be earned after that.
    earnHighestMilestonePassed();
    // A frame seldom lands exactly on the target, so the overshoot is cut back to it and the
    // increase ends.
    if (_currentSubPointAmount > _targetAmount) {
        _currentSubPointAmount = _targetAmount;
        _isAnimating = false;
    } else if (_currentSubPointAmount >= kFullBar && _targetAmount > kFullBar) {
        // Only a target past the end carries on into the next level; one that ends on it stays full.
        levelUp();
    }
    showAmounts();
}

void PointBar::earnHighestMilestonePassed() {
    if (_currentSubPointAmount < _startingAmount) {
        return;
    }
    // Goes from the top mark down and earns at most one medal per update. If one long frame passes
    // two marks, the higher is earned first and the lower in the next update, while the bar is
    // still moving.
    for (int i = kMilestones - 1; i >= 0; --i) {
        const auto& milestone = _milestoneSprites[static_cast<std::size_t>(i)];
        if (milestone && _currentSubPointAmount >= (i + 1) * kMilestoneStep && !milestone->getIsTriggered()) {
            milestone->triggerMedal();
            signalOnReachedMilestone.emit();
            return;
        }
    }
}

void PointBar::levelUp() {
    _currentSubPointAmount = 0;
    _startingAmount = 0;
    _currentMainPointAmount += 1;
    // The part of the increase beyond this level stays as the new target. From 80 with 45 added,
    // the target is 125; at 100 the level goes up and 25 remains. A larger rest brings the bar
    // here again.
    _targetAmount -= kFullBar;
    // Waiting leaves the medal at 100 on show for a moment. In 0.25 s the filler gains only about
    // 2.5 points, far from the next mark at 25.
    gantrel::MiscUtils::callWithDelay(
        entityPointer(), [this] { resetMilestones(); }, kMedalResetDelay);
}

void PointBar::showAmounts() {
    // Filler and labels exist only after onStart; until then the amounts are just kept in the
    // fields.
    if (!_barSprite) {
        return;
    }
    _barSprite->scaleX = _currentSubPointAmount / kFullBar;
    _valueLabel->setText(numberText(_currentMainPointAmount));
    // The text's size changes with its digits, so the anchor is set again after each new text.
    _valueLabel->centerAnchor();
    _valueLabelNext->setText(numberText(_currentMainPointAmount + 1));
    _valueLabelNext->centerAnchor();
}

} // namespace brazemire
