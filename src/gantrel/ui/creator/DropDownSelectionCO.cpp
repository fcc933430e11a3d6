/*
 * Puts a drop-down list on a new child of an object placed by a layout and sizes its rows from the
 * placed rectangle. Starting the object runs the virtual setup step, which makes the list and
 * passes it to the placing step. A subclass can override the setup to supply its own kind of list
 * and still reuse the placing.
 */
#include "gantrel/ui/creator/DropDownSelectionCO.h"

#include "engine/Entity.h"
#include "engine/LayoutObject.h"
#include "engine/Sprite.h"
#include "gantrel/ui/drop_down_selection/DropDownSelection.h"

namespace brazemire::gantrel {

void DropDownSelectionCO::onStart() {
    engine::EditorObject::onStart();
    setupDropDownSelection();
}

void DropDownSelectionCO::setupDropDownSelection() {
    placeDropDownSelection(std::make_shared<DropDownSelection>(placedWidth(), placedHeight()));
}

void DropDownSelectionCO::placeDropDownSelection(std::shared_ptr<DropDownSelection> list) {
    engine::Entity* entity = entityPointer();
    // The first list placed stays: a later call changes nothing, and the list it brings is not
    // used.
    if (entity == nullptr || _dropDownSelection) {
        return;
    }
    _dropDownSelection = std::move(list);
    auto listEntity = engine::Entity::create("drop_down_selection");
    listEntity->addComponent(_dropDownSelection);
    entity->addChild(listEntity);
    // The list lives in the placed object's own units, where its anchor is the point the layout placed.
    if (const engine::Sprite* placed = entity->sprite()) {
        _dropDownSelection->setXY(placed->anchorX, placed->anchorY);
    }
}

double DropDownSelectionCO::placedWidth() const {
    // The layout's record wins over the picture: a sprite 64 wide that was placed 200 wide gives
    // rows 200 wide. Without a record the sprite's natural width counts, and without a sprite the
    // result is 0.
    if (const engine::LayoutObject* record = layoutObject()) {
        return record->width;
    }
    const engine::Entity* entity = entityPointer();
    return entity != nullptr && entity->sprite() != nullptr ? entity->sprite()->naturalWidth() : 0;
}

double DropDownSelectionCO::placedHeight() const {
    if (const engine::LayoutObject* record = layoutObject()) {
        return record->height;
    }
    const engine::Entity* entity = entityPointer();
    return entity != nullptr && entity->sprite() != nullptr ? entity->sprite()->naturalHeight() : 0;
}

} // namespace brazemire::gantrel
