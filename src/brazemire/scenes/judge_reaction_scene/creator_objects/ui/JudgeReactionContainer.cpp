/*
 * Shows one judge's reaction on one panel. Setup stores the judge's values, builds the judge's
 * movie, the score bubble and any effect, and schedules a script that later fades in the score,
 * lays the reaction's background and makes the panel tappable. A tap goes once to the scene's
 * callback; the scene answers by emphasizing the chosen panel and hiding the others. Frame and
 * score are layout entities of their own, found by the panel's number, so they are moved and faded
 * along with the panel. A movie that cannot be loaded is left out and the rest still works.
 */
#include "brazemire/scenes/judge_reaction_scene/creator_objects/ui/JudgeReactionContainer.h"

#include "brazemire/data/records/JudgeData.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/ClickableArea.h"
#include "gantrel/utils/MiscUtils.h"
#include "spine_adapter/SkeletonFolder.h"
#include "spine_adapter/SpineData.h"
#include "spine_adapter/SpineMovie.h"

#include <algorithm>
#include <fmt/format.h>

namespace brazemire {

namespace {

/// The reaction's word in the names of its animations and background folders.
std::string reactionWord(JudgeReactionType type) {
    // The enumerator's value is the index, so the names table has to follow the order of the enum.
    std::string word(EnumNames<JudgeReactionType>::names[static_cast<std::size_t>(type)]);
    // Taking the character as unsigned char keeps tolower defined for bytes that a signed char
    // would hold as negative.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word;
}

// Asked both when the effect's folder is chosen and when the effect is played, so the two agree.
// No id is in this list and in the sparkles list, so the order of asking does not matter.
bool hasConfetti(const std::string& judgeID) {
    return judgeID == "sumting" || judgeID == "chairman";
}

bool hasSparkles(const std::string& judgeID) {
    return judgeID == "lola" || judgeID == "pastor";
}

/// Where the reaction's background lies: its folder and name from the judge's data.
std::optional<std::pair<std::string, std::string>> backgroundOf(const Judge& judge, JudgeReactionType type) {
    // The judge's data is not checked here; both callers make sure it is there before they call.
    const auto& data = *judge.get_judgeData();
    switch (type) {
    case JudgeReactionType::DISGUST:
        return std::pair{std::string("bgs/disgust/"), data.getDisgustBG()};
    case JudgeReactionType::GOOD:
        return std::pair{std::string("bgs/good/"), data.getGoodBG()};
    case JudgeReactionType::ORGASMIC:
        return std::pair{std::string("bgs/orgasmic/"), data.getOrgasmicBG()};
    // A cautious reaction has no background of its own, so the panel stays on the plain ground.
    case JudgeReactionType::CAUTIOUS:
        break;
    }
    return std::nullopt;
}

} // namespace

void JudgeReactionContainer::onStart() {
    engine::EditorObject::onStart();
    if (engine::Sprite* panel = panelSprite()) {
        // The panel's natural size, in its own coordinates. It cuts off what the movies inside
        // draw past the panel, and it is the tap area's size when no frame is found.
        _containerRect = engine::Rect{0, 0, panel->naturalWidth(), panel->naturalHeight()};
        panel->setClip(_containerRect);
    }
}

engine::Sprite* JudgeReactionContainer::panelSprite() const {
    engine::Entity* owner = entityPointer();
    return owner != nullptr ? owner->sprite() : nullptr;
}

double JudgeReactionContainer::layoutWidth() const {
    engine::Entity* owner = entityPointer();
    auto layout = owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
    // Gives 0 when the panel does not lie under a layout.
    return layout ? layout->naturalWidth() : 0;
}

double JudgeReactionContainer::layoutHeight() const {
    engine::Entity* owner = entityPointer();
    auto layout = owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
    return layout ? layout->naturalHeight() : 0;
}

void JudgeReactionContainer::afterDelay(double seconds, std::function<void()> action) {
    // The script is not handed back, so a delay started here cannot be cancelled through it. The
    // movies' callbacks therefore hold their movie weakly and do nothing once it is gone.
    gantrel::MiscUtils::callWithDelay(entityPointer(), std::move(action), seconds);
}

void JudgeReactionContainer::setup(int index, std::shared_ptr<Judge> judge, JudgeReactionType reactionType,
                                   double score, std::function<void(int)> onClicked) {
    // The values are stored before anything is built, because the builders below take index, id,
    // reaction and score from these members and not as arguments.
    _containerIndex = index;
    _judge = std::move(judge);
    _judgeID = _judge ? _judge->getJudgeIDString() : "";
    _judgeReactionType = reactionType;
    _judgesScore = score;
    _toCallOnClicked = std::move(onClicked);
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    auto assets = engine::getRootComponent<engine::AssetLoader>(*owner);
    // Each panel starts on the same plain ground, so the background does not give the reaction
    // away before the delay is over.
    if (auto* image = dynamic_cast<engine::ImageSprite*>(panelSprite()); image && assets) {
        image->setTexture(assets->getTexture(kPlainBackground));
    }
    // The ground of the reaction shows after the delay below: read off the game's thread meanwhile, its large
    // pictures do not stall the frame that shows them.
    if (const auto background = _judge && _judge->get_judgeData() ? backgroundOf(*_judge, reactionType) : std::nullopt;
        background && assets) {
        // The closing slash limits the reading to that one folder; addMovie later gets the same
        // path without it.
        assets->readAhead(AssetPacksManager::judgeReactionPack, background->first + background->second + "/");
    }
    // The judge's movie is added before the effects movie, so confetti and sparkles lie over the
    // judge. The frame is looked up here because the tap area made after the delay takes its size
    // from it.
    setupReactionPlayer();
    getContainerFrame();
    getJudgeScoreLabel();
    setupEffectsPlayer();
    _reactionDelayScript = gantrel::MiscUtils::callWithDelay(
        owner,
        [this] {
            // The script has fired, so it is let go before the reaction shows. The tap area is
            // made last, which means a panel cannot be chosen before its reaction is visible.
            _reactionDelayScript = nullptr;
            showReaction();
            setupClickableArea();
        },
        DELAY_BEFORE_SHOWING_REACTION);
}

// Loads the movie from the folder and hangs it on a new child of the panel, on top of the children
// already there. It gives null when there is no loader or the data fails to load, and each caller
// then goes without the movie.
std::shared_ptr<spine_adapter::SpineMovie> JudgeReactionContainer::addMovie(const std::string& folder,
                                                                            const char* entityName) {
    engine::Entity* owner = entityPointer();
    auto assets = owner != nullptr ? engine::getRootComponent<engine::AssetLoader>(*owner) : nullptr;
    if (!assets) {
        return nullptr;
    }
    auto data = spine_adapter::SpineData::load(*assets, folder);
    if (!data) {
        // A judge the packs lack reacts over the plain ground; the run still hears of the gap.
        gantrel::Debug::logError(data.error());
        if (auto services = engine::getRootComponent<engine::RuntimeServices>(*owner)) {
            services->reportProblem(data.error());
        }
        return nullptr;
    }
    auto movie = std::make_shared<spine_adapter::SpineMovie>(std::move(*data), _judgeID);
    auto holder = engine::Entity::create(entityName);
    // Callers place, show and hide the movie through this sprite, which they reach by way of the
    // movie's entity.
    holder->addComponent(std::make_shared<engine::Sprite>());
    owner->addChild(holder);
    holder->addComponent(movie);
    return movie;
}

void JudgeReactionContainer::setupReactionPlayer() {
    engine::Sprite* panel = panelSprite();
    _reactionPlayer = addMovie(kReactionFolder + _judgeID, "judge reaction");
    if (!_reactionPlayer || panel == nullptr) {
        return;
    }
    // Only the 80 percent of the width is scaled, not the 170 added to it: a panel 400 wide at
    // scale 0.5 gives 400 * 0.8 * 0.5 + 170 = 330. Whatever reaches past the panel's edge is
    // clipped.
    _reactionPlayer->entityPointer()->sprite()->setXY(panel->naturalWidth() * 0.8 * panel->scaleX.get() + 170,
                                                      panel->naturalHeight());
    _reactionPlayer->loop(0, kStartLoop);
    std::weak_ptr<spine_adapter::SpineMovie> weak = _reactionPlayer;
    const std::string word = reactionWord(_judgeReactionType);
    // The delay is the same as that of the script in setup, so the judge's animation changes
    // together with the background and the score. The word is copied into the callback, which does
    // not need the panel.
    afterDelay(DELAY_BEFORE_SHOWING_REACTION, [weak, word] {
        if (auto movie = weak.lock()) {
            movie->loop(0, word + kEndLoopSuffix);
            movie->play(0, word);
        }
    });
}

// Panel 0 owns the frame numbered 1. Without a frame the member stays null, and the tap area falls
// back to the panel's own size.
void JudgeReactionContainer::getContainerFrame() {
    engine::Entity* owner = entityPointer();
    auto layout = owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
    auto frame = layout ? layout->findEntity(kFramePrefix + std::to_string(_containerIndex + 1)) : nullptr;
    auto* image = frame ? dynamic_cast<engine::ImageSprite*>(frame->sprite()) : nullptr;
    if (image != nullptr) {
        // The cast above gives a bare pointer; going through shared_from_this turns it into a
        // share of the sprite that its entity already owns.
        _containerFrameSprite = std::static_pointer_cast<engine::ImageSprite>(image->shared_from_this());
    }
}

void JudgeReactionContainer::getJudgeScoreLabel() {
    engine::Entity* owner = entityPointer();
    auto layout = owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
    auto text = layout ? layout->findEntity(kScorePrefix + std::to_string(_containerIndex + 1)) : nullptr;
    auto* label = text ? dynamic_cast<engine::TextSprite*>(text->sprite()) : nullptr;
    if (label == nullptr) {
        return;
    }
    _judgeScoreLabel = std::static_pointer_cast<engine::TextSprite>(label->shared_from_this());
    // Written with as many digits as the value needs, so 7.5 reads "7.5". Text and bubble start at
    // alpha 0 and are faded in by showReaction.
    _judgeScoreLabel->setText(fmt::format("{}", _judgesScore));
    _judgeScoreLabel->alpha = 0;
    // An exact comparison: 10 gets the perfect colours and an outline, 9.9 plain black.
    if (_judgesScore == 10) {
        _judgeScoreLabel->setColor(engine::colorFromRgb(kPerfectScoreColour));
        _judgeScoreLabel->setOutline(kPerfectScoreOutline, engine::colorFromRgb(0x000000));
    } else {
        _judgeScoreLabel->setColor(engine::colorFromRgb(0x000000));
    }
    _judgeScoreLabel->centerAnchor();

    _scoreContainer = std::make_shared<engine::ShapeSprite>();
    // The circle is drawn around the sprite's origin, so setXY places its centre: a radius of 20
    // gives a rectangle from -20 to 20 both ways.
    const engine::Rect circle{-kBubbleRadius, -kBubbleRadius, 2 * kBubbleRadius, 2 * kBubbleRadius};
    _scoreContainer->fillEllipse(circle, engine::colorFromRgb(0xFFFFFF));
    _scoreContainer->strokeEllipse(circle, engine::colorFromRgb(0x000000), kBubbleOutline);
    _scoreContainer->setXY(_judgeScoreLabel->x.get() + kBubbleOffsetX, _judgeScoreLabel->y.get());
    _scoreContainer->alpha = 0;
    auto bubble = engine::Entity::create("score bubble");
    engine::Entity* parent = text->parentPointer();
    if (parent == nullptr) {
        return;
    }
    // Behind the score text, so the number reads on the bubble.
    const auto& siblings = parent->children();
    // The place is worked out before the insertion changes the list. With the text at 4, the
    // bubble goes in at 4 and the text moves up to 5.
    const auto at = std::find(siblings.begin(), siblings.end(), text);
    parent->addChildAt(bubble, static_cast<std::size_t>(at - siblings.begin()));
    bubble->addComponent(_scoreContainer);
}

// Loaded for the judges with an effect whatever their reaction is, and kept hidden; showReaction
// plays it for ORGASMIC alone.
void JudgeReactionContainer::setupEffectsPlayer() {
    engine::Sprite* panel = panelSprite();
    const char* folder = hasConfetti(_judgeID) ? kConfettiFolder : hasSparkles(_judgeID) ? kSparklesFolder : nullptr;
    if (folder == nullptr || panel == nullptr) {
        return;
    }
    _effectsPlayer = addMovie(folder, "judge delight");
    if (!_effectsPlayer) {
        return;
    }
    engine::Sprite* effect = _effectsPlayer->entityPointer()->sprite();
    // On a panel of 400 by 600 this is (280, 300), the point from which the confetti is shifted
    // later.
    effect->setXY(0.7 * panel->naturalWidth(), 0.5 * panel->naturalHeight());
    effect->setVisible(false);
}

void JudgeReactionContainer::showReaction() {
    if (_scoreContainer) {
        _scoreContainer->alpha.animateTo(1, ENTER_EXIT_ANIMATION_DURATION);
    }
    if (_judgeScoreLabel) {
        _judgeScoreLabel->alpha.animateTo(1, ENTER_EXIT_ANIMATION_DURATION);
    }
    changeBackgroundAccordingToReaction();
    // The other reactions end with the score and the background.
    if (_judgeReactionType != JudgeReactionType::ORGASMIC) {
        return;
    }
    if (hasConfetti(_judgeID)) {
        playConfettiEffect();
    } else if (hasSparkles(_judgeID)) {
        playSparkleEffect();
    }
}

// Leaves the plain ground as it is when the reaction has no background, the judge has no data or
// the movie does not load.
void JudgeReactionContainer::changeBackgroundAccordingToReaction() {
    engine::Sprite* panel = panelSprite();
    const auto background =
        _judge && _judge->get_judgeData() ? backgroundOf(*_judge, _judgeReactionType) : std::nullopt;
    if (!background || panel == nullptr) {
        return;
    }
    _animatedContainer = addMovie(background->first + background->second, "reaction background");
    if (!_animatedContainer) {
        return;
    }
    engine::Entity* holder = _animatedContainer->entityPointer();
    holder->sprite()->setXY(panel->naturalWidth() / 2, panel->naturalHeight() / 2 + kBackgroundDrop);
    // Over the plain ground, under the judge.
    auto shared = std::static_pointer_cast<engine::Entity>(holder->shared_from_this());
    // addMovie put the holder on top, so it is taken out and put back at the bottom. The shared
    // pointer above keeps it alive while it has no parent.
    entityPointer()->removeChild(*holder);
    entityPointer()->addChildAt(shared, 0);
    // The background named by kLoopingDisgust is also given a loop; the others get the reveal
    // alone.
    if (_judgeReactionType == JudgeReactionType::DISGUST && background->second == kLoopingDisgust) {
        _animatedContainer->loop(0, "Loop");
    }
    _animatedContainer->play(0, "Reveal");
}

void JudgeReactionContainer::playConfettiEffect() {
    std::weak_ptr<spine_adapter::SpineMovie> weak = _effectsPlayer;
    if (_judgeID == "sumting") {
        afterDelay(1.5, [weak] {
            if (auto effect = weak.lock()) {
                effect->loop(0, kConfettiAnimation);
                engine::Sprite* sprite = effect->entityPointer()->sprite();
                sprite->setVisible(true);
                sprite->setXY(sprite->x.get() - 35, sprite->y.get() + 120);
            }
        });
        return;
    }
    afterDelay(0.5, [weak] {
        if (auto effect = weak.lock()) {
            engine::Sprite* sprite = effect->entityPointer()->sprite();
            sprite->setXY(sprite->x.get() - 35, sprite->y.get() + 160);
            sprite->setVisible(true);
            effect->loop(0, kConfettiAnimation);
        }
    });
    // Both delays count from the same moment, so the confetti is visible for 2 - 0.5 = 1.5
    // seconds. It is hidden and not removed.
    afterDelay(2, [weak] {
        if (auto effect = weak.lock()) {
            effect->entityPointer()->sprite()->setVisible(false);
        }
    });
}

// Unlike the confetti, the sparkles stay where setupEffectsPlayer put them, and nothing here hides
// them again.
void JudgeReactionContainer::playSparkleEffect() {
    std::weak_ptr<spine_adapter::SpineMovie> weak = _effectsPlayer;
    afterDelay(1.5, [weak] {
        if (auto effect = weak.lock()) {
            effect->entityPointer()->sprite()->setVisible(true);
            effect->loop(0, kSparklesAnimation);
        }
    });
}

void JudgeReactionContainer::setupClickableArea() {
    // A frame 300 wide at a scale of 0.5 gives an area 150 wide. Without a frame the panel's
    // natural size is taken, and 0 if that was not measured either.
    const double width = _containerFrameSprite
                             ? _containerFrameSprite->naturalWidth() * _containerFrameSprite->scaleX.get()
                             : (_containerRect ? _containerRect->width : 0);
    const double height = _containerFrameSprite
                              ? _containerFrameSprite->naturalHeight() * _containerFrameSprite->scaleY.get()
                              : (_containerRect ? _containerRect->height : 0);
    _clickableArea = std::make_shared<gantrel::ClickableArea>(0, 0, width, height);
    _clickableArea->setOnClickFunction([this] { onClicked(); });
    auto holder = engine::Entity::create("reaction tap area");
    entityPointer()->addChild(holder);
    holder->addComponent(_clickableArea);
}

void JudgeReactionContainer::onClicked() {
    if (_reactionDelayScript) {
        _reactionDelayScript->dispose();
        _reactionDelayScript = nullptr;
    }
    if (_clickableArea) {
        // Disposing the holder removes the tap area from the panel, so a second tap finds nothing
        // to hit.
        if (auto holder = _clickableArea->entity()) {
            holder->dispose();
        }
        _clickableArea = nullptr;
    }
    // The callback is taken out of the member first, so it runs once, even though it leads
    // straight back to this panel through playEmphasizeAnimation. The local variable hides the
    // method of the same name, so the call inside goes to the callback.
    if (auto onClicked = std::exchange(_toCallOnClicked, nullptr)) {
        onClicked(_containerIndex);
    }
}

void JudgeReactionContainer::playEmphasizeAnimation() {
    const double width = layoutWidth();
    const double targetY = kEmphasisYFraction * layoutHeight();
    // The chosen judge comes to the middle at full size, wherever the layout seated the panel.
    auto moveTo = [width, targetY](engine::Sprite& sprite, double scaleX, double scaleY) {
        // Position and scale run separately: the way to the middle is linear, while the growth has
        // its own duration and slows towards its end.
        sprite.x.animateTo(width / 2, EMPHASIZE_ANIMATION_DURATION, engine::ease::linear);
        sprite.y.animateTo(targetY, EMPHASIZE_ANIMATION_DURATION, engine::ease::linear);
        sprite.scaleX.animateTo(scaleX, kEmphasisScaleSeconds, engine::ease::expoOut);
        sprite.scaleY.animateTo(scaleY, kEmphasisScaleSeconds, engine::ease::expoOut);
    };
    if (engine::Sprite* panel = panelSprite()) {
        moveTo(*panel, 1, 1);
    }
    if (_containerFrameSprite) {
        // The frame goes to the same point as the panel but ends at scales of its own.
        moveTo(*_containerFrameSprite, kEmphasisFrameScaleX, kEmphasisFrameScaleY);
    }
    const double scoreX = kEmphasisScoreXFraction * width;
    if (_scoreContainer) {
        _scoreContainer->x.animateTo(scoreX, EMPHASIZE_ANIMATION_DURATION, engine::ease::linear);
        _scoreContainer->y.animateTo(targetY, EMPHASIZE_ANIMATION_DURATION, engine::ease::linear);
        _scoreContainer->scaleX.animateTo(kEmphasisScoreScale, kEmphasisScaleSeconds, engine::ease::expoOut);
        _scoreContainer->scaleY.animateTo(kEmphasisScoreScale, kEmphasisScaleSeconds, engine::ease::expoOut);
    }
    if (_judgeScoreLabel) {
        // getJudgeScoreLabel set the bubble kBubbleOffsetX to the right of the text; taking it off
        // here keeps that distance. With the bubble heading for 600 and an offset of 10, the text
        // goes to 590.
        _judgeScoreLabel->x.animateTo(scoreX - kBubbleOffsetX, EMPHASIZE_ANIMATION_DURATION, engine::ease::linear);
        _judgeScoreLabel->y.animateTo(targetY, EMPHASIZE_ANIMATION_DURATION, engine::ease::linear);
        _judgeScoreLabel->scaleX.animateTo(kEmphasisScoreScale, kEmphasisScaleSeconds, engine::ease::expoOut);
        _judgeScoreLabel->scaleY.animateTo(kEmphasisScoreScale, kEmphasisScaleSeconds, engine::ease::expoOut);
    }
}

// Frame and score are faded one by one because they do not hang under the panel. The tap area
// stays, but a tap that still arrives is turned away by the scene, which sets its flag before it
// hides the panels.
void JudgeReactionContainer::hide() {
    for (engine::Sprite* sprite :
         {panelSprite(), static_cast<engine::Sprite*>(_containerFrameSprite.get()),
          static_cast<engine::Sprite*>(_scoreContainer.get()), static_cast<engine::Sprite*>(_judgeScoreLabel.get())}) {
        // Frame, bubble or text may not have been found or made, and such entries are null.
        if (sprite != nullptr) {
            sprite->alpha.animateTo(0, ENTER_EXIT_ANIMATION_DURATION, engine::ease::linear);
        }
    }
}

void JudgeReactionContainer::onDispose() {
    engine::EditorObject::onDispose();
    _judge = nullptr;
    // The callback holds a bare pointer to the scene, so it is dropped here along with the panel's
    // other references.
    _toCallOnClicked = nullptr;
    _containerRect.reset();
    _containerFrameSprite = nullptr;
    _judgeScoreLabel = nullptr;
    _scoreContainer = nullptr;
    _reactionPlayer = nullptr;
    _animatedContainer = nullptr;
    _effectsPlayer = nullptr;
    _clickableArea = nullptr;
    _reactionDelayScript = nullptr;
}

} // namespace brazemire
