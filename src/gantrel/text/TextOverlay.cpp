/*
 * Builds one highlighted word out of child entities: a container that holds an optional background
 * rectangle and the text, added in that order. The parts are made when the sprite is added to an
 * entity, not in the constructor, which just keeps the settings. A word handed to setText before
 * that moment is therefore dropped, not remembered.
 */
#include "gantrel/text/TextOverlay.h"

#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/TextSprite.h"

namespace brazemire::gantrel {

namespace {
/// The background reaches a little past the word's right edge.
constexpr double kBackgroundExtraWidth = 2;

std::shared_ptr<engine::Entity> holding(const std::shared_ptr<engine::Component>& component, const char* name) {
    auto entity = engine::Entity::create(name);
    entity->addComponent(component);
    return entity;
}
} // namespace

TextOverlay::TextOverlay(std::shared_ptr<engine::Font> font, std::uint32_t fontColor, double fontSize,
                         std::optional<std::uint32_t> bgColor, bool bold)
    : _font(std::move(font)), _fontColor(fontColor), _fontSize(fontSize), _bgColor(bgColor), _bold(bold) {}

void TextOverlay::onAdded() {
    engine::Sprite::onAdded();
    engine::Entity* entity = entityPointer();
    // The text sprite doubles as the mark that the children exist, so being added again does not
    // build a second set.
    if (entity == nullptr || _textSprite) {
        return;
    }
    _textSprite = std::make_shared<engine::TextSprite>(_font, " ", _fontSize);
    _textSprite->setColor(engine::colorFromRgb(_fontColor));
    _textSprite->setBold(_bold);
    auto container = engine::Entity::create("overlay");
    entity->addChild(container);
    if (_bgColor) {
        // The width of 1 stands until setText measures a real word; the height comes from the
        // blank text made above.
        _bgSprite =
            std::make_shared<engine::FillSprite>(engine::colorFromRgb(*_bgColor), 1, _textSprite->naturalHeight());
        container->addChild(holding(_bgSprite, "overlay background"));
    }
    container->addChild(holding(_textSprite, "overlay text"));
}

void TextOverlay::setText(const std::string& text) {
    if (!_textSprite) {
        return;
    }
    _textSprite->setText(text);
    if (_bgSprite) {
        // Measured after the text has changed, so the rectangle follows the new word: one 40 wide
        // gets a background 42 wide.
        _bgSprite->setSize(_textSprite->naturalWidth() + kBackgroundExtraWidth, _textSprite->naturalHeight());
    }
}

} // namespace brazemire::gantrel
