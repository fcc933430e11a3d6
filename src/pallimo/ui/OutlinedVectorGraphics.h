#pragma once

#include "engine/VectorGraphicsObject.h"

namespace brazemire::pallimo {

/// A placed shape shown as an unfilled rectangular frame of the placed size, whatever shape was placed.
class OutlinedVectorGraphics : public engine::VectorGraphicsObject {
public:
    static constexpr const char* kClassPath = "pallimo.ui.OutlinedVectorGraphics";

protected:
    void onStart() override;
};

} // namespace brazemire::pallimo
