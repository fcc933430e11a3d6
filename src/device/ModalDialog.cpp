/*
 * Covers the screen with a dimmer, has the subclass build a panel on it, and passes the touches of
 * one pointer at a time to the subclass as press, drag and release. Parts are found by name in the
 * panel's tree, and hit tests turn view points into each part's own units. Being added to an
 * entity starts all this, and finish() ends it by disposing that entity and then telling the host.
 */
#include "device/ModalDialog.h"

#include "device/DeviceDialogs.h"
#include "device/DialogKit.h"
#include "engine/Disposable.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/PointerEvent.h"
#include "engine/ShapeSprite.h"

namespace brazemire::device {

namespace {

constexpr double kBottomMargin = 30;
constexpr double kButtonSpacing = 40;

// Depth first, and the first match wins, so a name that repeats, such as the "label" in each list
// row, finds just one of them. The starting entity itself is not compared.
std::shared_ptr<engine::Entity> findNamed(const engine::Entity& from, std::string_view name) {
    for (const auto& child : from.children()) {
        if (child->name() == name) {
            return child;
        }
        if (auto found = findNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::Sprite* parentSprite(const engine::Sprite& sprite) {
    engine::Entity* entity = sprite.entityPointer();
    engine::Entity* parent = entity != nullptr ? entity->parentPointer() : nullptr;
    return parent != nullptr ? parent->sprite() : nullptr;
}

} // namespace

// Must come after the other parts, since contentBottom fixes the height. With contentBottom at 500
// the buttons are centred at 537, the panel is 500 + 74 + 30 = 604 high, and the content moves up
// by 302 to centre it.
void ModalDialog::closePanel(engine::Entity& content, engine::ShapeSprite& face, double contentBottom, double width,
                             const Answers& answers) {
    const double buttonsY = contentBottom + DialogKit::kButtonHeight / 2;
    // Centres at 125 either side put the inner edges of the 210-wide buttons 20 from the middle,
    // which is the 40 spacing.
    const double buttonOffset = (DialogKit::kButtonWidth + kButtonSpacing) / 2;
    DialogKit::button(content, kCancelButton, DialogKit::kCancelPicture, DialogKit::kGrey, answers.cancelLabel,
                      {-buttonOffset, buttonsY});
    DialogKit::button(content, kConfirmButton, DialogKit::kConfirmPicture, DialogKit::kOrange, answers.confirmLabel,
                      {buttonOffset, buttonsY});
    const double height = contentBottom + DialogKit::kButtonHeight + kBottomMargin;

    DialogKit::roundedPanel(face, {0, 0, width, height}, DialogKit::kPanelRadius,
                            engine::colorFromRgb(DialogKit::kCream), DialogKit::kOutlineWidth, true);
    face.setXY(-width / 2, 0);
    // The ribbon rides on the panel's top edge, drawn over it.
    DialogKit::ribbon(content, answers.title, {0, 0});
    content.sprite()->y = -height / 2;
}

// A dialog made with a null owner counts as one whose owner is gone.
bool ModalDialog::isOwnerAlive() const {
    return _owner && _owner->alive();
}

// Null until onAdded() has made the panel, and for an unknown name or a part without a sprite.
std::shared_ptr<engine::Sprite> ModalDialog::part(std::string_view name) const {
    if (!_panel) {
        return nullptr;
    }
    auto entity = findNamed(*_panel, name);
    return entity && entity->sprite() != nullptr
               ? std::static_pointer_cast<engine::Sprite>(entity->sprite()->shared_from_this())
               : nullptr;
}

void ModalDialog::arrange(const engine::Rect& visibleArea) {
    if (!_dimmer || !_panel) {
        return;
    }
    _dimmer->setXY(visibleArea.x, visibleArea.y);
    _dimmer->setSize(visibleArea.width, visibleArea.height);
    if (engine::Sprite* panelSprite = _panel->sprite()) {
        // The panel sits inside the dimmer, which already carries the area's x and y, so just half
        // the size is used here.
        panelSprite->setXY(visibleArea.width / 2, visibleArea.height / 2);
    }
}

void ModalDialog::dismiss() {
    finish();
}

void ModalDialog::onAdded() {
    engine::Entity* entity = entityPointer();
    // An existing dimmer means the dialog is already built; adding it again must not make a second
    // panel or connect twice.
    if (entity == nullptr || _dimmer) {
        return;
    }
    _dimmer = std::make_shared<engine::FillSprite>(engine::colorFromRgb(DialogKit::kInk, DialogKit::kDimAlpha));
    entity->addComponent(_dimmer);
    _panel = engine::Entity::create("panel");
    _panel->addComponent(std::make_shared<engine::Sprite>());
    entity->addChild(_panel);
    buildPanel(*_panel);
    connectPointer();
}

void ModalDialog::connectPointer() {
    // A touch that starts on this dialog lands on the dimmer or on a part above it, and climbs to the dimmer;
    // its moves and its release are followed wherever they go, off the screen too.
    _dimmer->signalPointerDown.connect(*this, [this](const engine::PointerEvent& event) {
        // A second finger is ignored until the first is lifted; -1 stands for no finger.
        if (_pressingPointer >= 0) {
            return;
        }
        _pressingPointer = event.pointerId;
        onPress({event.viewX, event.viewY});
    });
    auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer());
    if (!input) {
        return;
    }
    input->onPointerMove(*this, [this](const engine::PointerEvent& event) {
        if (event.pointerId == _pressingPointer) {
            onDrag({event.viewX, event.viewY});
        }
    });
    input->onPointerUp(*this, [this](const engine::PointerEvent& event) {
        if (event.pointerId != _pressingPointer) {
            return;
        }
        // Cleared before onRelease(), which may answer and so dispose this dialog's entity.
        _pressingPointer = -1;
        onRelease({event.viewX, event.viewY});
    });
}

void ModalDialog::finish() {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr || entity->isDisposed()) {
        return;
    }
    // The host is looked up while the entity is still in place, and hold keeps the entity alive
    // until the host has been told.
    auto host = engine::getRootComponent<DeviceDialogs>(*entity);
    const auto hold = entity->shared_from_this();
    entity->dispose();
    if (host) {
        host->onDialogClosed();
    }
}

// The bounds are in the units of the part's parent, while each clip is in the units of its own
// sprite, hence the separate conversions. A list row scrolled below its viewport passes the first
// test and fails at the clip. A transform that cannot be inverted counts as a miss.
bool ModalDialog::isOn(std::string_view partName, engine::Point atView) const {
    auto sprite = part(partName);
    if (!sprite || !sprite->isVisible()) {
        return false;
    }
    if (!sprite->boundsOfSubtree().contains(toParentOf(*sprite, atView))) {
        return false;
    }
    for (const engine::Sprite* above = sprite.get(); above != nullptr; above = parentSprite(*above)) {
        if (above->clip()) {
            bool invertible = false;
            const engine::Point local = above->viewTransform().inverse(&invertible).apply(atView);
            if (!invertible || !above->clip()->contains(local)) {
                return false;
            }
        }
    }
    return true;
}

engine::Point ModalDialog::toParentOf(const engine::Sprite& part, engine::Point atView) const {
    const engine::Sprite* parent = parentSprite(part);
    if (parent == nullptr) {
        return atView;
    }
    bool invertible = false;
    const engine::Point local = parent->viewTransform().inverse(&invertible).apply(atView);
    return invertible ? local : engine::Point{};
}

bool ModalDialog::holdButtonAt(engine::Point atView) {
    for (const char* name : {kConfirmButton, kCancelButton}) {
        if (isOn(name, atView)) {
            _heldButton = name;
            part(name)->setScale(DialogKit::kPressedScale);
            return true;
        }
    }
    return false;
}

// The size is restored before the test, so the release is judged against the full button: 100
// units from the centre still counts at 210 wide, though the shrunken 197.4 would miss it.
std::string ModalDialog::releaseButtonAt(engine::Point atView) {
    std::string held = std::move(_heldButton);
    _heldButton.clear();
    if (held.empty()) {
        return {};
    }
    if (auto sprite = part(held)) {
        sprite->setScale(1);
    }
    return isOn(held, atView) ? held : std::string();
}

// The ribbon needs its own test because its upper half rises above the panel's face.
bool ModalDialog::isOutsidePanel(engine::Point atView) const {
    return !isOn(kPanelFace, atView) && !isOn(kTitleRibbon, atView);
}

} // namespace brazemire::device
