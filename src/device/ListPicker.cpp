/*
 * Shows a scrolling single-choice list and reports to a listener what the player does with it. The
 * panel is built once from the request; touches and keys then change just two values, the marked
 * row and the scroll offset. Touches come as press, drag, release, and the press decides what the
 * later two may do. Marking is reported through tell() while the picker is open, and the final
 * answer goes through answer(), which takes the picker off the screen before calling the listener.
 */
#include "device/ListPicker.h"

#include "device/DialogKit.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "platform/Input.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace brazemire::device {

namespace {

constexpr double kSideMargin = 30;
constexpr double kBelowRibbon = 20;
constexpr double kMessageFontSize = 26;
constexpr double kGap = 18;
constexpr double kListOutline = 3;
constexpr double kRowFontSize = 28;
constexpr double kRadioSize = 28;
constexpr double kRadioLeft = 18;
constexpr double kRadioRing = 3;
constexpr double kDotInset = 7;
// 16 units past the radio's box, which ends at 18 + 28 = 46.
constexpr double kLabelLeft = 62;
constexpr double kSeparatorHeight = 2;
constexpr std::uint32_t kSeparatorColor = 0xe8dccb;
constexpr double kScrollBarWidth = 6;
constexpr double kScrollBarInset = 8;
constexpr double kScrollBarAlpha = 0.35;

// The switch has no default label, so a compiler that checks enum switches can point out a type
// added later.
const char* typeName(ListPickerEvent::Type type) {
    switch (type) {
    case ListPickerEvent::Type::Opened:
        return "opened";
    case ListPickerEvent::Type::ListChanged:
        return "listChange";
    case ListPickerEvent::Type::Closed:
        return "closed";
    case ListPickerEvent::Type::Cancelled:
        return "cancelled";
    }
    return "";
}

} // namespace

std::string ListPickerEvent::describe() const {
    switch (type) {
    case Type::ListChanged:
        return fmt::format("[ListPickerEvent type=\"{}\" index={} selected={}]", typeName(type), index, selected);
    case Type::Closed:
        // An item is quoted and a missing one is a bare null, so an item reading null can be told
        // apart: item="null" against item=null.
        return fmt::format("[ListPickerEvent type=\"{}\" index={} item={}]", typeName(type), index,
                           item ? "\"" + *item + "\"" : "null");
    default:
        return fmt::format("[ListPickerEvent type=\"{}\"]", typeName(type));
    }
}

// Nothing is built here: the panel needs the entity, so it waits for onAdded() to call
// buildPanel().
ListPicker::ListPicker(std::shared_ptr<engine::LifeToken> owner, ListPickerRequest request, Listener listener)
    : ModalDialog(std::move(owner)), _request(std::move(request)), _listener(std::move(listener)) {}

// Building a row and finding the touched one both go through this name, so the two cannot drift
// apart.
std::string ListPicker::rowName(int index) {
    return fmt::format("row_{}", index);
}

void ListPicker::onStart() {
    tell({ListPickerEvent::Type::Opened});
}

// Stacks the parts downwards from y = 0, the panel's top edge, with x = 0 as its middle. The face
// is added first so that it lies behind the rest, but it can be drawn only by closePanel(), once
// the height is known.
void ListPicker::buildPanel(engine::Entity& panel) {
    auto content = DialogKit::childWith(panel, "content", std::make_shared<engine::Sprite>());
    auto face = std::make_shared<engine::ShapeSprite>();
    DialogKit::childWith(*content, kPanelFace, face);

    // The ribbon is centred on the top edge, so its lower half covers 44 units and the content
    // starts at 64.
    double y = DialogKit::kRibbonHeight / 2 + kBelowRibbon;
    if (!_request.message.empty() && _request.message != _request.title) {
        auto message = DialogKit::text(*content, "message_label", _request.message, kMessageFontSize, DialogKit::kInk);
        message->setWrapWidth(kWidth - 2 * kSideMargin);
        message->setAlign(engine::TextAlign::Center);
        message->setAnchor(message->naturalWidth() / 2, 0);
        message->y = y;
        y += message->naturalHeight() + kGap;
    }
    y = buildList(*content, y) + kGap + kListOutline;

    closePanel(*content, *face, y, kWidth, {_request.title, _request.cancelLabel, _request.confirmLabel});
}

// Returns the y of the list's bottom edge. The viewport stays still and clips, while the rows
// inside it are moved to scroll.
double ListPicker::buildList(engine::Entity& content, double top) {
    const double width = kWidth - 2 * kSideMargin;
    // An empty list still gets a box one row high, and a long one stops at six: 10 items give 6 *
    // 64 = 384 units.
    const int shown = std::clamp(static_cast<int>(_request.items.size()), 1, kMostRowsShown);
    _viewportHeight = shown * kRowHeight;

    auto viewport = std::make_shared<engine::Sprite>();
    viewport->setXY(-width / 2, top);
    viewport->setClip(engine::Rect{0, 0, width, _viewportHeight});
    auto list = DialogKit::childWith(content, "list", viewport);

    // The ground is as large as the viewport and does not scroll, so onPress() can use it to tell
    // whether a touch began on the list.
    auto ground = std::make_shared<engine::FillSprite>(engine::colorFromRgb(DialogKit::kWhite), width, _viewportHeight);
    ground->setPointerEnabled(false);
    DialogKit::childWith(*list, "list_ground", ground);

    _rows = std::make_shared<engine::Sprite>();
    auto rows = DialogKit::childWith(*list, "rows", _rows);
    for (int index = 0; index < static_cast<int>(_request.items.size()); ++index) {
        buildRow(*rows, index, width);
    }

    const double totalHeight = static_cast<double>(_request.items.size()) * kRowHeight;
    if (totalHeight > _viewportHeight) {
        // The bar takes the share of the viewport that the viewport takes of all rows: for 10
        // rows, 384 * 384 / 640 = 230.4.
        _scrollBar =
            std::make_shared<engine::FillSprite>(engine::colorFromRgb(DialogKit::kInk, kScrollBarAlpha),
                                                 kScrollBarWidth, _viewportHeight * _viewportHeight / totalHeight);
        _scrollBar->setXY(width - kScrollBarInset - kScrollBarWidth, 0);
        _scrollBar->setPointerEnabled(false);
        DialogKit::childWith(*list, "scroll_bar", _scrollBar);
    }

    // The frame is a sibling of the list, not a child, so the viewport's clip does not apply to
    // its stroke.
    auto frame = std::make_shared<engine::ShapeSprite>();
    frame->strokeRect({0, 0, width, _viewportHeight}, engine::colorFromRgb(DialogKit::kInk), kListOutline);
    frame->setXY(-width / 2, top);
    frame->setPointerEnabled(false);
    DialogKit::childWith(content, "list_frame", frame);
    return top + _viewportHeight;
}

// Appends one entry each to _rowFaces and _dots. mark() indexes both by row number, so rows must
// be built in order, starting at 0.
void ListPicker::buildRow(engine::Entity& rows, int index, double width) {
    auto face = std::make_shared<engine::FillSprite>(engine::colorFromRgb(DialogKit::kWhite), width, kRowHeight);
    face->y = index * kRowHeight;
    auto row = DialogKit::childWith(rows, rowName(index), face);
    _rowFaces.push_back(face);

    auto separator =
        std::make_shared<engine::FillSprite>(engine::colorFromRgb(kSeparatorColor), width, kSeparatorHeight);
    separator->y = kRowHeight - kSeparatorHeight;
    separator->setPointerEnabled(false);
    DialogKit::childWith(*row, "separator", separator);

    const double radioTop = (kRowHeight - kRadioSize) / 2;
    auto ring = std::make_shared<engine::ShapeSprite>();
    ring->fillEllipse({0, 0, kRadioSize, kRadioSize}, engine::colorFromRgb(DialogKit::kWhite));
    ring->strokeEllipse({0, 0, kRadioSize, kRadioSize}, engine::colorFromRgb(DialogKit::kInk), kRadioRing);
    ring->setXY(kRadioLeft, radioTop);
    ring->setPointerEnabled(false);
    DialogKit::childWith(*row, "radio", ring);

    // The dot is placed like the ring and inset within its own shape, which leaves a circle 28 -
    // 14 = 14 wide in the middle. It stays hidden until mark() shows it.
    auto dot = std::make_shared<engine::ShapeSprite>();
    dot->fillEllipse({kDotInset, kDotInset, kRadioSize - 2 * kDotInset, kRadioSize - 2 * kDotInset},
                     engine::colorFromRgb(DialogKit::kOrange));
    dot->setXY(kRadioLeft, radioTop);
    dot->setPointerEnabled(false);
    dot->setVisible(false);
    DialogKit::childWith(*row, "dot", dot);
    _dots.push_back(dot);

    auto label =
        DialogKit::text(*row, "label", _request.items[static_cast<std::size_t>(index)], kRowFontSize, DialogKit::kInk);
    label->setAnchor(0, label->naturalHeight() / 2);
    // Every row's first letter starts on the same pen position, whatever its side bearing.
    const auto& glyphs = label->layout().glyphs();
    label->setXY(kLabelLeft - (glyphs.empty() ? 0 : glyphs.front().x), kRowHeight / 2);
}

// With no mark yet, Down starts at the first row and Up at the last. At either end the mark stays
// put, but mark() still runs and the listener hears of the same row again.
void ListPicker::onKeyDown(const platform::InputEvent& event) {
    const int count = static_cast<int>(_request.items.size());
    if (event.key == platform::Key::Enter) {
        confirm();
    } else if (event.keyName == "down" && count > 0) {
        mark(_marked < 0 ? 0 : std::min(_marked + 1, count - 1));
    } else if (event.keyName == "up" && count > 0) {
        mark(_marked < 0 ? count - 1 : std::max(_marked - 1, 0));
    }
}

// Sorts the press into button, list or outside. At most one applies, and a press on the panel's
// bare parts sets none, so its release does nothing.
void ListPicker::onPress(engine::Point atView) {
    _pressOnList = false;
    _pressOutside = false;
    _dragging = false;
    if (holdButtonAt(atView)) {
        return;
    }
    if (isOn("list_ground", atView)) {
        _pressOnList = true;
        _pressY = listLocalY(atView);
        _scrollAtPress = _scroll;
        return;
    }
    _pressOutside = isOutsidePanel(atView);
}

void ListPicker::onDrag(engine::Point atView) {
    if (!_pressOnList) {
        return;
    }
    // Measured against the viewport, which does not move with the rows, so scrolling during the
    // drag does not disturb the distance. Pressed at 200 with scroll 50 and now at 170, moved is
    // -30 and the list goes to 80.
    const double moved = listLocalY(atView) - _pressY;
    // Once a drag, it stays one: coming back near the starting point does not turn it into a tap.
    _dragging = _dragging || std::abs(moved) > kDragThreshold;
    if (_dragging) {
        scrollTo(_scrollAtPress - moved);
    }
}

void ListPicker::onRelease(engine::Point atView) {
    // Asked first on every release, because this also restores the held button's size when the
    // finger has slid off it.
    const std::string button = releaseButtonAt(atView);
    if (button == kConfirmButton) {
        confirm();
        return;
    }
    if (button == kCancelButton) {
        cancel();
        return;
    }
    if (_pressOnList && !_dragging) {
        for (int index = 0; index < static_cast<int>(_request.items.size()); ++index) {
            // isOn() respects the viewport's clip, so rows scrolled out of sight cannot be hit.
            if (isOn(rowName(index), atView)) {
                mark(index);
                break;
            }
        }
    } else if (_pressOutside && isOutsidePanel(atView)) {
        cancel();
    }
    _pressOnList = false;
    _pressOutside = false;
}

// Expects an index of an existing row. The old row is cleared before the new one is set, so
// marking the same row twice leaves it marked. The listener is told last, when mark and scroll are
// already up to date.
void ListPicker::mark(int index) {
    if (_marked >= 0) {
        _rowFaces[static_cast<std::size_t>(_marked)]->setColor(engine::colorFromRgb(DialogKit::kWhite));
        _dots[static_cast<std::size_t>(_marked)]->setVisible(false);
    }
    _marked = index;
    _rowFaces[static_cast<std::size_t>(index)]->setColor(engine::colorFromRgb(DialogKit::kPaleGold));
    _dots[static_cast<std::size_t>(index)]->setVisible(true);
    showRow(index);
    tell({ListPickerEvent::Type::ListChanged, index, true, std::nullopt});
}

// Scrolls no further than needed to show the whole row. With 384 units visible from 0, row 7 spans
// 448 to 512, so the offset becomes 128; a row fully in view moves nothing.
void ListPicker::showRow(int index) {
    const double top = index * kRowHeight;
    if (top < _scroll) {
        scrollTo(top);
    } else if (top + kRowHeight > _scroll + _viewportHeight) {
        scrollTo(top + kRowHeight - _viewportHeight);
    }
}

void ListPicker::scrollTo(double offset) {
    const double totalHeight = static_cast<double>(_request.items.size()) * kRowHeight;
    const double furthest = std::max(0.0, totalHeight - _viewportHeight);
    _scroll = std::clamp(offset, 0.0, furthest);
    if (_rows) {
        _rows->y = -_scroll;
    }
    // The bar travels over the height it leaves free: for 10 rows at offset 128 of 256, (384 -
    // 230.4) / 2 = 76.8.
    if (_scrollBar && furthest > 0) {
        _scrollBar->y = (_viewportHeight - _scrollBar->naturalHeight()) * _scroll / furthest;
    }
}

void ListPicker::confirm() {
    ListPickerEvent closed{ListPickerEvent::Type::Closed};
    if (_marked >= 0) {
        closed.index = _marked;
        closed.item = _request.items[static_cast<std::size_t>(_marked)];
    }
    answer(closed);
}

void ListPicker::cancel() {
    answer({ListPickerEvent::Type::Cancelled});
}

// Does nothing once answer() has taken the listener, so no event follows the final one.
void ListPicker::tell(const ListPickerEvent& event) {
    if (!isOwnerAlive() || !_listener) {
        return;
    }
    // The listener may close this picker or open another one: it runs from a copy.
    Listener listener = _listener;
    listener(event);
}

void ListPicker::answer(const ListPickerEvent& event) {
    if (isDisposed()) {
        return;
    }
    // Taking the listener out of the member first means it can be called with an answer only once.
    // The explicit null matters because a moved-from std::function has an unspecified value.
    Listener listener = std::move(_listener);
    _listener = nullptr;
    finish();
    if (isOwnerAlive() && listener) {
        listener(event);
    }
}

// Gives 0 until the rows exist.
double ListPicker::listLocalY(engine::Point atView) const {
    return _rows ? toParentOf(*_rows, atView).y : 0;
}

} // namespace brazemire::device
