#pragma once

#include "engine/Sprite.h"

#include <memory>
#include <vector>

namespace brazemire {

/// The vertical list of the game's pop-up lists: elements stand one below the other at a fixed spacing, and the
/// list's arrows move the whole container by a distance of their choosing, between two bounds. The caller's
/// sprites clip it to its window.
class ScrollableContainer final : public engine::Sprite {
public:
    explicit ScrollableContainer(double spacingBetweenElements = 0, double startingYPos = 0);

    /// Puts the element at slot `index` of the spacing, on an entity of its own under the container. The index
    /// only places it: the list keeps the order of addition.
    void addAtIndex(int index, std::shared_ptr<engine::Sprite> element);
    /// Brings earlier elements back into view, unless that would take the list below its resting place.
    void scrollUp(double distance);
    /// Moves on towards later elements while the second-to-last stays below the container's origin line.
    void scrollDown(double distance);
    void resetPosition();
    void removeAllItems();

    const std::vector<std::shared_ptr<engine::Sprite>>& getElementsArray() const { return _elementsArray; }

private:
    double _spacingBetweenElements;
    double _startingYPos;
    std::vector<std::shared_ptr<engine::Sprite>> _elementsArray;
};

} // namespace brazemire
