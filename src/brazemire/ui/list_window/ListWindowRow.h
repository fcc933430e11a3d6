#pragma once

#include "engine/Sprite.h"

#include <memory>

namespace brazemire::engine {
class ImageSprite;
} // namespace brazemire::engine

namespace brazemire {

/// One row of a list window. Rows take no pointer input of their own: the window hands them each tap.
class ListWindowRow : public engine::Sprite {
public:
    /// Answers a tap at that view point: true when the row took it, so that no other row is asked.
    virtual bool answerTap(double viewX, double viewY) = 0;
    /// The row's plate, which the column's lowest position leaves room for.
    virtual const std::shared_ptr<engine::ImageSprite>& backgroundSprite() const = 0;
};

} // namespace brazemire
