#include "device/TextInputDialog.h"

#include "device/DialogKit.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/Font.h"
#include "engine/RuntimeServices.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "platform/Input.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>

namespace brazemire::device {

namespace {

constexpr double kSideMargin = 40;
constexpr double kBelowRibbon = 22;
constexpr double kMessageFontSize = 26;
constexpr double kGap = 20;
constexpr double kFieldRadius = 14;
constexpr double kFieldOutline = 3;
constexpr double kFieldPadding = 16;
constexpr double kCaretWidth = 3;
/// The caret is a little taller than the letters, as on the devices players know.
constexpr double kCaretHeightFactor = 1.15;

} // namespace

TextInputDialog::TextInputDialog(std::shared_ptr<engine::LifeToken> owner, TextInputRequest request, Callback callback)
    : ModalDialog(std::move(owner)), _request(std::move(request)), _callback(std::move(callback)),
      _entry(_request.maxCharacters) {}

std::string TextInputDialog::shownText() const {
    if (!_request.secure) {
        return _entry.text();
    }
    std::string mask;
    for (std::size_t i = 0; i < _entry.length(); ++i) {
        mask += kMaskCharacter;
    }
    return mask;
}

bool TextInputDialog::isCaretShown() const {
    return _caret && _caret->isVisible();
}

double TextInputDialog::caretX() const {
    const auto pens = penPositions();
    return kFieldPadding + pens[_entry.caret()] - _scroll;
}

void TextInputDialog::buildPanel(engine::Entity& panel) {
    auto content = DialogKit::childWith(panel, "content", std::make_shared<engine::Sprite>());
    auto face = std::make_shared<engine::ShapeSprite>();
    DialogKit::childWith(*content, kPanelFace, face);

    double y = DialogKit::kRibbonHeight / 2 + kBelowRibbon;
    if (!_request.message.empty()) {
        auto message = DialogKit::text(*content, "message_label", _request.message, kMessageFontSize, DialogKit::kInk);
        message->setWrapWidth(kWidth - 2 * kSideMargin);
        message->setAlign(engine::TextAlign::Center);
        message->setAnchor(message->naturalWidth() / 2, 0);
        message->y = y;
        y += message->naturalHeight() + kGap;
    }
    buildField(*content, y);
    y += kFieldHeight + kGap + kFieldOutline;

    closePanel(*content, *face, y, kWidth, {_request.title, _request.cancelLabel, _request.confirmLabel});
    refresh();
}

void TextInputDialog::buildField(engine::Entity& content, double top) {
    const double width = kWidth - 2 * kSideMargin;
    _fieldWidth = width - 2 * kFieldPadding;
    auto box = std::make_shared<engine::ShapeSprite>();
    DialogKit::roundedPanel(*box, {0, 0, width, kFieldHeight}, kFieldRadius, engine::colorFromRgb(DialogKit::kWhite),
                            kFieldOutline, false);
    box->setXY(-width / 2, top);
    auto field = DialogKit::childWith(content, kEntryField, box);

    auto area = std::make_shared<engine::Sprite>();
    area->setXY(kFieldPadding, 0);
    area->setClip(engine::Rect{0, 0, _fieldWidth, kFieldHeight});
    auto areaEntity = DialogKit::childWith(*field, "entry_area", area);

    _promptText = DialogKit::text(*areaEntity, "prompt_label", _request.prompt, kEntryFontSize, DialogKit::kPromptInk);
    _promptText->setAnchor(0, _promptText->naturalHeight() / 2);
    _promptText->y = kFieldHeight / 2;

    _scroller = std::make_shared<engine::Sprite>();
    auto scroller = DialogKit::childWith(*areaEntity, "entry_scroller", _scroller);
    _entryText = DialogKit::text(*scroller, "entry_label", "", kEntryFontSize, DialogKit::kInk);
    const double caretHeight = kEntryFontSize * kCaretHeightFactor;
    _caret = std::make_shared<engine::FillSprite>(engine::colorFromRgb(DialogKit::kInk), kCaretWidth, caretHeight);
    _caret->setPointerEnabled(false);
    _caret->setAnchor(kCaretWidth / 2, caretHeight / 2);
    _caret->y = kFieldHeight / 2;
    DialogKit::childWith(*scroller, "caret", _caret);
}

void TextInputDialog::onUpdate(double elapsedSeconds) {
    _blinkClock += elapsedSeconds;
    if (_caret) {
        _caret->setVisible(std::fmod(_blinkClock, kCaretBlinkSeconds) < kCaretBlinkSeconds / 2);
    }
}

void TextInputDialog::onKeyDown(const platform::InputEvent& event) {
    bool changed = false;
    switch (event.key) {
    case platform::Key::Enter:
        answer(true);
        return;
    case platform::Key::Backspace:
        changed = _entry.eraseBefore();
        break;
    case platform::Key::Delete:
        changed = _entry.eraseAfter();
        break;
    case platform::Key::Left:
        changed = _entry.moveLeft();
        break;
    case platform::Key::Right:
        changed = _entry.moveRight();
        break;
    case platform::Key::Home:
        changed = _entry.moveHome();
        break;
    case platform::Key::End:
        changed = _entry.moveEnd();
        break;
    case platform::Key::Paste:
        paste();
        return;
    default:
        return;
    }
    if (changed) {
        refresh();
    }
}

void TextInputDialog::onTextInput(const std::string& text) {
    if (_entry.insert(text)) {
        refresh();
    }
}

void TextInputDialog::paste() {
    engine::Entity* entity = entityPointer();
    auto run = entity != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*entity) : nullptr;
    if (run && _entry.insert(run->window().clipboardText())) {
        refresh();
    }
}

void TextInputDialog::onPress(engine::Point atView) {
    if (!holdButtonAt(atView) && isOn(kEntryField, atView)) {
        placeCaretAt(atView);
    }
}

void TextInputDialog::onRelease(engine::Point atView) {
    const std::string button = releaseButtonAt(atView);
    if (button == kConfirmButton) {
        answer(true);
    } else if (button == kCancelButton) {
        answer(false);
    }
}

void TextInputDialog::refresh() {
    if (!_entryText) {
        return;
    }
    _entryText->setText(shownText());
    const auto& glyphs = _entryText->layout().glyphs();
    // The first character's pen stands on the field's left edge, whatever the font's side bearing.
    _entryText->setAnchor(0, _entryText->naturalHeight() / 2);
    _entryText->x = glyphs.empty() ? 0 : -glyphs.front().x;
    _entryText->y = kFieldHeight / 2;
    _promptText->setVisible(_entry.length() == 0);

    const auto pens = penPositions();
    const double caret = pens[_entry.caret()];
    const double end = pens.back();
    const double room = _fieldWidth - kCaretWidth;
    if (end <= room) {
        _scroll = 0;
    } else {
        _scroll = std::clamp(_scroll, caret - room, caret);
        _scroll = std::clamp(_scroll, 0.0, end - room);
    }
    _scroller->x = -_scroll;
    _caret->x = caret;
    _blinkClock = 0;
    _caret->setVisible(true);
}

std::vector<double> TextInputDialog::penPositions() const {
    std::vector<double> pens{0};
    if (!_entryText || _entryText->layout().glyphs().empty()) {
        return pens;
    }
    const auto& glyphs = _entryText->layout().glyphs();
    const double origin = glyphs.front().x;
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        pens.push_back(glyphs[i].x - origin);
    }
    const auto& font = _entryText->font();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(kEntryFontSize)));
    const double advance = font ? font->face().glyph(glyphs.back().codePoint, {pixelSize, false, 0}).advance : 0;
    pens.push_back(glyphs.back().x - origin + advance);
    return pens;
}

void TextInputDialog::placeCaretAt(engine::Point atView) {
    if (!_scroller) {
        return;
    }
    const double x = toParentOf(*_entryText, atView).x;
    const auto pens = penPositions();
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < pens.size(); ++i) {
        if (std::abs(pens[i] - x) < std::abs(pens[nearest] - x)) {
            nearest = i;
        }
    }
    _entry.placeCaret(nearest);
    refresh();
}

void TextInputDialog::answer(bool confirmed) {
    if (isDisposed()) {
        return;
    }
    TextInputResult result{confirmed ? _request.confirmLabel : _request.cancelLabel, _entry.text(), confirmed};
    Callback callback = std::move(_callback);
    _callback = nullptr;
    finish();
    if (isOwnerAlive() && callback) {
        callback(result);
    }
}

} // namespace brazemire::device
