#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace brazemire::engine {
class FillSprite;
class LifeToken;
class ShapeSprite;
class Sprite;
struct PointerEvent;
} // namespace brazemire::engine

namespace brazemire::platform {
struct InputEvent;
}

namespace brazemire::device {

class DeviceDialogs;

/// A dialog that holds the whole screen until it is answered: the screen behind it dims and takes no touch,
/// and the keys come to it alone. Its answer goes to a callback bound to the owner that asked; once that
/// owner is gone the dialog closes without answering.
///
/// Its entity's sprite is the dimmer over the visible screen; the panel is drawn centred on it, in design
/// units. Subclasses build their panel, answer touches (in view pixels, as the device gives them), and
/// close through finish().
class ModalDialog : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 141;
    engine::ComponentKind kind() const final { return kKind; }

    /// The parts every dialog has, by name.
    static constexpr const char* kConfirmButton = "ok_button";
    static constexpr const char* kCancelButton = "cancel_button";
    static constexpr const char* kPanelFace = "panel_face";
    static constexpr const char* kTitleRibbon = "title_ribbon";

    explicit ModalDialog(std::shared_ptr<engine::LifeToken> owner) : _owner(std::move(owner)) {}

    /// Whether the owner that asked still lives; a dialog whose owner is gone closes unanswered.
    bool isOwnerAlive() const;
    /// Whether the dialog wants typed text, so the device's text input is on while it is in front.
    virtual bool takesText() const { return false; }
    /// A named part of the panel ("ok_button", "row_2", "entry_field"), for whoever must press on it.
    std::shared_ptr<engine::Sprite> part(std::string_view name) const;

    /// Covers `visibleArea` (design units) and centres the panel on it.
    void arrange(const engine::Rect& visibleArea);

    virtual void onKeyDown(const platform::InputEvent& event) { (void)event; }
    virtual void onTextInput(const std::string& text) { (void)text; }
    /// The back button (Escape on a desktop) declines the dialog.
    virtual void onBack() = 0;
    /// Closes without an answer, as when the owner is gone.
    void dismiss();

protected:
    void onAdded() override;
    /// Builds the panel's parts under `panel`, centred on its origin.
    virtual void buildPanel(engine::Entity& panel) = 0;
    virtual void onPress(engine::Point atView) { (void)atView; }
    virtual void onDrag(engine::Point atView) { (void)atView; }
    virtual void onRelease(engine::Point atView) { (void)atView; }

    /// The labels of the two answers and the title, as a dialog's request gives them.
    struct Answers {
        std::string title;
        std::string cancelLabel;
        std::string confirmLabel;
    };
    /// Finishes a panel whose parts reach down to `contentBottom`: Cancel and OK side by side under them, the
    /// cream panel `width` wide behind everything on `face`, and the title ribbon on its top edge; the panel is
    /// centred vertically on the dialog.
    void closePanel(engine::Entity& content, engine::ShapeSprite& face, double contentBottom, double width,
                    const Answers& answers);

    /// Takes the dialog off the screen; the subclass answers its caller after this, so that the caller may
    /// open another dialog at once.
    void finish();
    /// Whether a point of the view falls on what a named part shows, and inside every clip above it.
    bool isOn(std::string_view partName, engine::Point atView) const;
    /// A point of the view in the units of a part's parent, where the part's position is given.
    engine::Point toParentOf(const engine::Sprite& part, engine::Point atView) const;
    /// Holds (shrinks) the confirm or cancel button when the press is on it; false when it is on neither.
    bool holdButtonAt(engine::Point atView);
    /// Lets the held button go: the name of the button when the release is on it as well, else empty.
    std::string releaseButtonAt(engine::Point atView);
    /// Whether a point of the view lies off the panel and its title, on the dimmed screen.
    bool isOutsidePanel(engine::Point atView) const;
    engine::Entity* panel() const { return _panel.get(); }

private:
    void connectPointer();

    std::shared_ptr<engine::LifeToken> _owner;
    std::shared_ptr<engine::FillSprite> _dimmer;
    std::shared_ptr<engine::Entity> _panel;
    std::string _heldButton;
    int _pressingPointer = -1;
};

} // namespace brazemire::device
