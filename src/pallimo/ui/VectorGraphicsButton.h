#pragma once

#include "engine/PointerEvent.h"
#include "engine/VectorGraphicsObject.h"

namespace brazemire::pallimo {

/// A placed shape that dips when pressed, like a button. It reports nothing itself: what a press does comes
/// from code listening to its sprite.
class VectorGraphicsButton : public engine::VectorGraphicsObject {
public:
    static constexpr const char* kClassPath = "pallimo.ui.VectorGraphicsButton";
    static constexpr double kPressDistance = 10;
    static constexpr double kPressSeconds = 0.1;

protected:
    void onStart() override;

private:
    void onClickPressed(const engine::PointerEvent& event);
};

} // namespace brazemire::pallimo
