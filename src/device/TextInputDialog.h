#pragma once

#include "device/ModalDialog.h"
#include "device/TextEntry.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class FillSprite;
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::device {

/// What the text-input dialog is opened with.
struct TextInputRequest {
    static constexpr std::size_t kDefaultMaxCharacters = 1024;

    std::string title;
    std::string message;
    std::string confirmLabel = "OK";
    /// Shown in the empty field.
    std::string prompt;
    std::string cancelLabel = "Cancel";
    /// The longest entry, in characters; typing and pasting stop there.
    std::size_t maxCharacters = kDefaultMaxCharacters;
    /// Masks every character of the entry, as for a password.
    bool secure = false;
};

/// How the text-input dialog was answered: the label of the button that closed it, and the entry.
struct TextInputResult {
    std::string pressedLabel;
    std::string text;
    bool confirmed = false;
};

/// A modal dialog with a one-line field. The player types, pastes (the paste key, Ctrl+V or Shift+Insert),
/// moves the caret with the arrows, Home and End or by a tap in the field, and confirms with Enter or the
/// confirm button, or declines with the back button (Escape) or the cancel button. A masked entry shows a dot
/// a character, and nothing of what was typed.
class TextInputDialog final : public ModalDialog {
public:
    using Callback = std::function<void(const TextInputResult&)>;

    static constexpr double kWidth = 640;
    static constexpr double kFieldHeight = 66;
    static constexpr double kEntryFontSize = 30;
    /// The caret shows for half of each period, and stays on while the player types.
    static constexpr double kCaretBlinkSeconds = 1.0;
    static constexpr const char* kEntryField = "entry_field";
    static constexpr const char* kMaskCharacter = "\u2022";

    TextInputDialog(std::shared_ptr<engine::LifeToken> owner, TextInputRequest request, Callback callback);

    bool takesText() const override { return true; }
    const TextEntry& entry() const { return _entry; }
    /// What the field shows: the entry, or its mask.
    std::string shownText() const;
    bool isCaretShown() const;
    /// Where the caret stands, in field units from the field's left edge.
    double caretX() const;

    void onKeyDown(const platform::InputEvent& event) override;
    void onTextInput(const std::string& text) override;
    void onBack() override { answer(false); }

protected:
    void buildPanel(engine::Entity& panel) override;
    void onUpdate(double elapsedSeconds) override;
    void onPress(engine::Point atView) override;
    void onRelease(engine::Point atView) override;

private:
    void buildField(engine::Entity& content, double top);
    void paste();
    void refresh();
    /// The pen position before each character of what the field shows, and after the last.
    std::vector<double> penPositions() const;
    void placeCaretAt(engine::Point atView);
    void answer(bool confirmed);

    TextInputRequest _request;
    Callback _callback;
    TextEntry _entry;
    std::shared_ptr<engine::Sprite> _scroller;
    std::shared_ptr<engine::TextSprite> _entryText;
    std::shared_ptr<engine::TextSprite> _promptText;
    std::shared_ptr<engine::FillSprite> _caret;
    double _fieldWidth = 0;
    double _scroll = 0;
    double _blinkClock = 0;
};

} // namespace brazemire::device
