#pragma once

#include <functional>
#include <optional>
#include <string>

namespace brazemire::engine {
class SceneLayout;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

/// What the login and register forms share: the dimmed screen behind them, and their fields, each filled
/// through the device's text-input dialog.
struct FormFields {
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kDimSeconds = 0.35;
    static constexpr std::size_t kMaxCharacters = 1024;
    /// The widest a field's text is drawn, inside the margins of its box.
    static constexpr double kFieldTextWidth = 460;

    /// What a field asks for.
    struct Question {
        std::string title;
        std::string message;
        std::string prompt;
        bool secure = false;
    };

    /// Dims what lies beneath the form.
    static void dimBackground(gantrel::SceneComponent& form);
    /// Opens the text-input dialog; `onClosed` hears the entry when confirmed, none when declined, and only
    /// while the form lives.
    static void ask(gantrel::SceneComponent& form, const Question& question,
                    std::function<void(std::optional<std::string> entry)> onClosed);
    /// Lets a tap anywhere on a field's box open its dialog, not only one on its text.
    static void alsoOpenFrom(gantrel::SceneComponent& form, const engine::SceneLayout& layout, const char* boxName,
                             std::function<void()> open);
    /// Shows a field's text centred where the layout placed it, shrunk to the box when it is longer.
    static void show(engine::TextSprite& label, const std::string& text);
    /// A password as its field shows it: one asterisk a character.
    static std::string masked(const std::string& password);
};

} // namespace brazemire
