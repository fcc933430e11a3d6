#pragma once

#include "engine/FillSprite.h"
#include "engine/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brazemire::engine {
class TextSprite;
}

namespace brazemire::gantrel {

/// One row of a drop-down list: a plain rectangle with a thin black frame and its text at the left, which
/// tells its list when the pointer is released on it.
class DropDownElement : public engine::FillSprite {
public:
    static constexpr const char* kFontPath = "fonts/roboto";
    static constexpr double kFontSize = 28;
    static constexpr double kTextLeft = 10;
    static constexpr std::uint32_t kBorderColor = 0x000000;
    static constexpr int kBorderWidth = 2;

    DropDownElement(int index, std::uint32_t color, double width, double height, std::string text);

    /// Shows another text, making the row's text first when the row has not started yet.
    void setElementString(std::string text);
    const std::string& getElementString() const { return _elementString; }
    void setElementIndex(int index) { _elementIndex = index; }
    int getElementIndex() const { return _elementIndex; }

    /// The index this row reports, at every release on it.
    engine::Signal<int> signalOnClicked;

protected:
    void onStart() override;

private:
    void setupTextSprite();
    void setupClickListener();
    void setupBorderStroke();
    void onElementClicked();

    int _elementIndex;
    std::string _elementString;
    std::shared_ptr<engine::TextSprite> _textSprite;
    bool _hasBorder = false;
};

} // namespace brazemire::gantrel
