/*
 * Stacks elements on child entities and scrolls them together by changing the container's own y,
 * so an element's y stays the slot it was given and both scroll methods test only where the
 * container would end up.
 */
#include "brazemire/ui/scroll/ScrollableContainer.h"

#include "engine/Entity.h"

namespace brazemire {

ScrollableContainer::ScrollableContainer(double spacingBetweenElements, double startingYPos)
    : _spacingBetweenElements(spacingBetweenElements), _startingYPos(startingYPos) {
    y = startingYPos;
}

void ScrollableContainer::addAtIndex(int index, std::shared_ptr<engine::Sprite> element) {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr || !element) {
        return;
    }
    element->y = index * _spacingBetweenElements;
    auto holder = engine::Entity::create("scroll_element");
    holder->addComponent(element);
    owner->addChild(holder);
    _elementsArray.push_back(std::move(element));
}

void ScrollableContainer::scrollUp(double distance) {
    // A refused scroll stays where it is rather than stopping at the bound.
    if (y + distance <= _startingYPos) {
        y = y + distance;
    }
}

void ScrollableContainer::scrollDown(double distance) {
    if (_elementsArray.size() < 2) {
        return;
    }
    // With elements at 0, 100, 200 and 300 the second-to-last is at 200: from y 0 a step of 100
    // reaches -100, and the next is refused because -200 is not greater than -200.
    const double lastReachable = _elementsArray[_elementsArray.size() - 2]->y;
    if (y - distance > -lastReachable) {
        y = y - distance;
    }
}

void ScrollableContainer::resetPosition() {
    y = _startingYPos;
}

void ScrollableContainer::removeAllItems() {
    for (const auto& element : _elementsArray) {
        // Disposes the entity that addAtIndex made for the element; an element that no longer has
        // one is just dropped from the list.
        if (auto holder = element->entity()) {
            holder->dispose();
        }
    }
    _elementsArray.clear();
    resetPosition();
}

} // namespace brazemire
