/*
 * Plays a skeleton card through a scene: it drops to the middle, turns over, unfolds a theme's
 * name on its face and leaves through the bottom. onAdded() makes sure that the entity has a
 * sprite to move, onStart() builds the name at zero width, and playEnterAnimation() schedules the
 * remaining steps on timers. The scene's size comes from a sprite that is locked at each use.
 */
#include "brazemire/scenes/kitchen_arena/ui/ThemeCard.h"

#include "brazemire/objects/competition/CompetitionTheme.h"
#include "engine/Entity.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/MiscUtils.h"
#include "spine_adapter/SpineMovie.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr const char* kFontPath = "fonts/roboto";
/// The ink of the game's figures, on the card's cream face.
constexpr std::uint32_t kNameColor = 0x3b2a35;

} // namespace

// The skeleton's folder, first animation and scale are set here, before the base class's onAdded()
// and onStart() run.
ThemeCard::ThemeCard(std::shared_ptr<CompetitionTheme> theme, const std::shared_ptr<engine::Sprite>& sceneSprite)
    : _themeTag(std::move(theme)), _sceneSprite(sceneSprite) {
    directory = kSkeletonFolder;
    startingAnimation = kShineAnimation;
    scaleX = kCardScale;
    scaleY = kCardScale;
}

// Puts each word on its own line by turning spaces into line breaks, so "Hot And Sour" takes three
// lines. Two spaces in a row leave an empty line between words.
std::string ThemeCard::foldedName(const std::string& themeName) {
    std::string folded = themeName;
    std::replace(folded.begin(), folded.end(), ' ', '\n');
    return folded;
}

// Starts from one of two preset scales, chosen by width, and lowers it until the text fits the
// face both ways. A text twice as wide as kFaceTextWidth gets 0.5 at most. A zero width or height
// is skipped to avoid dividing by it.
double ThemeCard::unfoldedScale(double naturalWidth, double naturalHeight) {
    double scale = naturalWidth > kWideTextWidth ? kWideTextScale : kTextScale;
    if (naturalWidth > 0) {
        scale = std::min(scale, kFaceTextWidth / naturalWidth);
    }
    if (naturalHeight > 0) {
        scale = std::min(scale, kFaceTextHeight / naturalHeight);
    }
    return scale;
}

void ThemeCard::onAdded() {
    SpineMovieObject::onAdded();
    setupThemeCardSprite();
}

void ThemeCard::setupThemeCardSprite() {
    // The drop and the exit animate the y of the entity's sprite, so one is added if there is
    // none; a sprite already present is kept.
    if (engine::Entity* own = entityPointer(); own != nullptr && own->sprite() == nullptr) {
        own->addComponent(std::make_shared<engine::Sprite>());
    }
}

void ThemeCard::onStart() {
    SpineMovieObject::onStart();
    setupVectorTextSprite();
}

void ThemeCard::setupVectorTextSprite() {
    engine::Entity* own = entityPointer();
    if (own == nullptr || _textSprite) {
        return;
    }
    auto fonts = own->getComponentFromParents<gantrel::FontFetcher>();
    _textSprite =
        std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kFontPath) : nullptr,
                                             foldedName(_themeTag ? _themeTag->get_themeName() : ""), kFontSize);
    _textSprite->setAlign(engine::TextAlign::Center);
    _textSprite->setBold(true);
    _textSprite->setColor(engine::colorFromRgb(kNameColor));
    // Measured after the font size and bold are set, since both affect the natural size that the
    // scale and the anchor are worked out from.
    _textScale = unfoldedScale(_textSprite->naturalWidth(), _textSprite->naturalHeight());
    _textSprite->setAnchor(_textSprite->naturalWidth() / 2, _textSprite->naturalHeight() / 2);
    _textSprite->x = kTextX;
    // Zero width keeps the name unseen until the card has turned. The height already has its final
    // scale, so the later animation widens the text and does not stretch it upwards.
    _textSprite->scaleX = 0;
    _textSprite->scaleY = _textScale;
    auto holder = engine::Entity::create("theme name");
    holder->addComponent(_textSprite);
    own->addChild(holder);
}

double ThemeCard::sceneWidth() const {
    auto scene = _sceneSprite.lock();
    return scene ? scene->naturalWidth() : 0;
}

// Gives 0 once the scene's sprite is gone, which makes the targets of the drop and the exit 0 as
// well.
double ThemeCard::sceneHeight() const {
    auto scene = _sceneSprite.lock();
    return scene ? scene->naturalHeight() : 0;
}

// All three delays count from this call, not from one another, so changing kDropSeconds does not
// move the unfolding or the exit. The drop starts from the sprite's current y, which the caller
// sets beforehand.
void ThemeCard::playEnterAnimation() {
    engine::Entity* own = entityPointer();
    engine::Sprite* sprite = own != nullptr ? own->sprite() : nullptr;
    if (sprite == nullptr) {
        return;
    }
    sprite->y.animateTo(sceneHeight() / 2, kDropSeconds, engine::ease::expoOut);
    gantrel::MiscUtils::callWithDelay(
        own, [this] { playTurnAnimation(); }, kDropSeconds);
    gantrel::MiscUtils::callWithDelay(
        own,
        [this] {
            // The entity is looked up again because this runs later; without an audio player the
            // name still unfolds, silently.
            engine::Entity* entity = entityPointer();
            if (auto audio = entity != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*entity) : nullptr) {
                audio->playAudio(kFlipSound);
            }
            if (_textSprite) {
                _textSprite->scaleX.animateTo(_textScale, kUnfoldSeconds, engine::ease::linear);
            }
        },
        kUnfoldAt);
    gantrel::MiscUtils::callWithDelay(
        own, [this] { playExitAnimation(); }, kExitAt);
}

void ThemeCard::playTurnAnimation() {
    // Without a movie player the turn is skipped, while the name and the exit go ahead on their
    // own timers.
    if (const auto& movie = get_spineMoviePlayer()) {
        movie->loop(0, kFrontIdleAnimation);
        movie->play(0, kTurnAnimation);
    }
}

void ThemeCard::playExitAnimation() {
    engine::Entity* own = entityPointer();
    if (engine::Sprite* sprite = own != nullptr ? own->sprite() : nullptr) {
        // In a scene 1000 high the card moves from 500 to 1500, so its origin ends half a scene
        // below the bottom edge.
        sprite->y.animateTo(1.5 * sceneHeight(), kExitSeconds, engine::ease::expoIn);
    }
}

void ThemeCard::onDispose() {
    SpineMovieObject::onDispose();
    // The unfolding step tests this pointer before it uses the text.
    _textSprite = nullptr;
    _themeTag = nullptr;
}

} // namespace brazemire
