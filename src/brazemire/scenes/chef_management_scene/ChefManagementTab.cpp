/*
 * Gives a paged tab its common behaviour: at start it looks up the two page arrows in the layout
 * above it, routes their taps to virtual handlers and begins hidden. Showing and hiding change the
 * tab's own visibility, while the arrows are switched separately, both together. The handlers here
 * do nothing, so a subclass overrides them to turn pages.
 */
#include "brazemire/scenes/chef_management_scene/ChefManagementTab.h"

#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

void ChefManagementTab::onStart() {
    engine::Sprite::onStart();
    engine::Entity* owner = entityPointer();
    const auto layout = owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (layout) {
        _upArrow = layout->find<engine::Sprite>(kUpArrow);
        _downArrow = layout->find<engine::Sprite>(kDownArrow);
    }
    if (!_upArrow || !_downArrow) {
        gantrel::Debug::logError("A chef management tab finds no page arrows in its screen's layout");
    }
    hideArrows();
    if (_upArrow) {
        _upArrow->signalPointerUp.connect(*this,
                                          [this](const engine::PointerEvent& event) { onUpArrowClicked(event); });
    }
    if (_downArrow) {
        _downArrow->signalPointerUp.connect(*this,
                                            [this](const engine::PointerEvent& event) { onDownArrowClicked(event); });
    }
    // The call is virtual, so a subclass's override runs here, before the rest of that subclass's
    // start, and must cope with members not filled yet.
    hide();
}

void ChefManagementTab::show() {
    setVisible(true);
}

void ChefManagementTab::hide() {
    setVisible(false);
}

void ChefManagementTab::showArrows() {
    for (const auto& arrow : {_upArrow, _downArrow}) {
        if (arrow) {
            arrow->setVisible(true);
        }
    }
}

void ChefManagementTab::hideArrows() {
    for (const auto& arrow : {_upArrow, _downArrow}) {
        if (arrow) {
            arrow->setVisible(false);
        }
    }
}

void ChefManagementTab::onUpArrowClicked(const engine::PointerEvent& event) {
    (void)event;
}

void ChefManagementTab::onDownArrowClicked(const engine::PointerEvent& event) {
    (void)event;
}

} // namespace brazemire
