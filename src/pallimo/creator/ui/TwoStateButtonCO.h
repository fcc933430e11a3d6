#pragma once

#include "pallimo/creator/ui/ButtonWithText.h"

#include <functional>
#include <optional>
#include <string>

namespace brazemire::pallimo::creator {

/// A toggle between two states, each shown by its text and, when given, its face: every release moves to the
/// other state and calls the callback of the state it left. A state is known by its text, so two equal texts
/// always take the first state's way. It listens to its own releases: give it no click function on top.
class TwoStateButtonCO : public ButtonWithText {
public:
    static constexpr const char* kClassPath = "pallimo.creator.ui.TwoStateButtonCO";

    using StateCallback = std::function<void()>;

    TwoStateButtonCO();

    /// The two states, their callbacks and faces; the button shows the first one.
    void setup(const std::string& firstState, StateCallback toCallOnFirstState,
               std::optional<std::string> firstStateTexturePath, const std::string& secondState,
               StateCallback toCallOnSecondState, std::optional<std::string> secondStateTexturePath);

    const std::string& currentState() const { return _currentState; }
    void updateButtonText();
    void updateButtonTexture();

    std::string firstState = "OFF";
    std::string secondState = "ON";

protected:
    void onStart() override;
    void onClicked(const engine::PointerEvent& event) override;

private:
    std::string _currentState;
    StateCallback _toCallOnFirstState;
    StateCallback _toCallOnSecondState;
    std::optional<std::string> _firstStateTexturePath;
    std::optional<std::string> _secondStateTexturePath;
    bool _stateChosen = false;
};

} // namespace brazemire::pallimo::creator
