#pragma once

#include "engine/EditorButton.h"
#include "engine/PointerEvent.h"

#include <functional>
#include <memory>

namespace brazemire::engine {
class ImageSprite;
}

namespace brazemire {

class Chef;

/// A chef's tab wherever the player picks one of the school's chefs: a placed button showing the chef's
/// portrait that tells the screen which tab, and so which chef, was tapped. Once disabled it stays so.
class ChefSelectionButton : public engine::EditorButton {
public:
    static constexpr const char* kClassPath =
        "brazemire.scenes.recipe_selection.creator_objects.ui.ChefSelectionButton";
    static constexpr const char* kPortraitSheet = "portraits/portraits";
    static constexpr double kPortraitScale = 0.67;
    static constexpr double kDisabledScale = 0.5;
    static constexpr double kDisabledAlpha = 0.5;

    using ChefSelected = std::function<void(ChefSelectionButton&, const std::shared_ptr<Chef>&)>;

    /// Shows `chef`'s own portrait (a skin does not change it) and reports taps to `toCallOnChefSelected`.
    void setupChef(const std::shared_ptr<Chef>& chef, ChefSelected toCallOnChefSelected);
    const std::shared_ptr<Chef>& getAssignedChef() const { return _assignedChef; }
    void disable();
    bool isDisabled() const { return _isDisabled; }

protected:
    void onStart() override;
    void onDispose() override;
    /// A release on the tab's picture; screens that refuse some chefs put their check in front of it.
    virtual void onButtonClicked(const engine::PointerEvent& event);

private:
    void setOnClicked();
    engine::ImageSprite* buttonImageSprite() const;

    std::shared_ptr<Chef> _assignedChef;
    ChefSelected _toCallOnChefSelected;
    bool _isDisabled = false;
};

} // namespace brazemire
