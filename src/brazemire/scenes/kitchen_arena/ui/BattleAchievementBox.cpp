/*
 * Builds a framed box with one or two centred text lines and an optional icon, then moves and
 * fades it on timers. onStart() creates the contents and starts the hide timer, while show() is a
 * separate call that only slides the box. The lines and the icon are child entities positioned
 * relative to the box's origin, and the icon step moves lines that the text step has already made.
 */
#include "brazemire/scenes/kitchen_arena/ui/BattleAchievementBox.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

BattleAchievementBox::BattleAchievementBox(ColoredString achievementString1,
                                           std::optional<ColoredString> achievementString2,
                                           std::optional<TexturePackPath> iconPath)
    : gantrel::Scale9GridSprite(kCenterColor, kCenterWidth, kCenterHeight, kBorderPieceSize, kBorderPieceSize,
                                FramePictures::tooltip(), kBorderOffset),
      _achievementString1(std::move(achievementString1)), _achievementString2(std::move(achievementString2)),
      _iconPath(std::move(iconPath)) {}

void BattleAchievementBox::onStart() {
    gantrel::Scale9GridSprite::onStart();
    // The timer runs from the start of the component, not from show(), so show() should follow
    // promptly. The fade begins after 1.5 seconds and takes 0.5, which makes two seconds in all.
    setupHideTimer();
    setupVectorTextSprites();
    // The icon comes after the text because setupIconSprite() shifts the finished lines to the
    // right; run first, it would find no lines to shift.
    if (_iconPath) {
        setupIconSprite();
    }
}

void BattleAchievementBox::show() {
    playEnterAnimation();
}

// The slide begins at whatever y the box has. Nothing in this class applies kHiddenHeight, so the
// caller must place the box there first. In a layout 1000 high the centre ends at 900; without a
// layout the box does not move.
void BattleAchievementBox::playEnterAnimation() {
    engine::Entity* own = entityPointer();
    auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (layout) {
        y.animateTo(kShownHeight * layout->naturalHeight(), kEnterSeconds, engine::ease::expoOut);
    }
}

void BattleAchievementBox::playExitAnimation() {
    alpha.animateTo(0, kExitSeconds, engine::ease::expoIn);
}

void BattleAchievementBox::setupHideTimer() {
    gantrel::MiscUtils::callWithDelay(
        entityPointer(), [this] { playExitAnimation(); }, kHideAfterSeconds);
}

std::shared_ptr<engine::TextSprite> BattleAchievementBox::addLine(const ColoredString& line) {
    engine::Entity* own = entityPointer();
    auto fonts = own->getComponentFromParents<gantrel::FontFetcher>();
    auto text = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kFontPath) : nullptr, line.get_str(),
                                                     kFontSize);
    text->setAlign(engine::TextAlign::Center);
    text->setWrapWidth(kWrapPart * kCenterWidth);
    text->setColor(engine::colorFromRgb(line.getStringColorInt()));
    text->centerAnchor();
    auto holder = engine::Entity::create("achievement line");
    holder->addComponent(text);
    own->addChild(holder);
    return text;
}

void BattleAchievementBox::setupVectorTextSprites() {
    // An existing first line means the text is already built, so a repeated call adds no second
    // set of children.
    if (entityPointer() == nullptr || _textSprite1) {
        return;
    }
    _textSprite1 = addLine(_achievementString1);
    _textSprite1->setXY(0, 0);
    if (!_achievementString2) {
        return;
    }
    _textSprite1->setScale(kFirstLineScaleWithSecond);
    _textSprite1->y = kFirstLineYWithSecond;
    _textSprite2 = addLine(*_achievementString2);
    _textSprite2->setXY(0, _textSprite1->y.get() + _textSprite1->naturalHeight() / 2 + kLineGap);
}

void BattleAchievementBox::setupIconSprite() {
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    auto sheet = assets ? assets->getSheet(_iconPath->getTexturePath(), false) : nullptr;
    auto picture = sheet ? sheet->texture(_iconPath->getItemName()) : nullptr;
    // A sheet without the picture leaves the lines centred in the box rather than beside a hole.
    if (!picture) {
        return;
    }
    _iconSprite = std::make_shared<engine::ImageSprite>(std::move(picture));
    _iconSprite->centerAnchor();
    // The box's middle is 0, so the icon's centre lands at -0.4 * 636 = -254.4, and the lines
    // below move to 0.1 * 636 = 63.6.
    _iconSprite->setXY(kIconXPart * kCenterWidth, 0);
    auto holder = engine::Entity::create("achievement icon");
    holder->addComponent(_iconSprite);
    own->addChild(holder);
    // The second entry is null when the box has a single line.
    for (const auto& line : {_textSprite1, _textSprite2}) {
        if (line) {
            line->centerAnchor();
            line->x = kTextXPart * kCenterWidth;
        }
    }
}

void BattleAchievementBox::onDispose() {
    gantrel::Scale9GridSprite::onDispose();
    _textSprite1 = nullptr;
    _textSprite2 = nullptr;
    _iconSprite = nullptr;
}

} // namespace brazemire
