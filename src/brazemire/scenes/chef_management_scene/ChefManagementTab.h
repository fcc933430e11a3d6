#pragma once

#include "engine/PointerEvent.h"
#include "engine/Sprite.h"

#include <memory>

namespace brazemire {

/// The base of the paged tabs of chef management (the chef's recipes, training): a sprite whose visibility is
/// the tab's own, hooked to the layout's two page arrows. The arrows are shared by every tab of the screen, so
/// each arrow tap reaches every tab; a tab that must not turn pages while hidden checks its own visibility.
class ChefManagementTab : public engine::Sprite {
public:
    static constexpr const char* kUpArrow = "up_arrow";
    static constexpr const char* kDownArrow = "down_arrow";

    virtual void show();
    virtual void hide();
    /// Both arrows together; hiding them hides them for every tab of the screen.
    void showArrows();
    void hideArrows();

    virtual void onUpArrowClicked(const engine::PointerEvent& event);
    virtual void onDownArrowClicked(const engine::PointerEvent& event);

protected:
    /// Finds and connects the arrows, hides them, then hides the tab; a subclass's start runs this first.
    void onStart() override;

private:
    std::shared_ptr<engine::Sprite> _upArrow;
    std::shared_ptr<engine::Sprite> _downArrow;
};

} // namespace brazemire
