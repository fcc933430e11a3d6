#pragma once

#include "engine/EditorObject.h"

namespace brazemire::pallimo::creator {

/// A named point of a layout. Its picture only shows it in the layout editor; at run time it draws nothing and
/// keeps the point, which code reads from the placed object of that name.
class CreatorMarker : public engine::EditorObject {
public:
    static constexpr const char* kClassPath = "pallimo.creator.ui.CreatorMarker";

protected:
    void onStart() override;
};

} // namespace brazemire::pallimo::creator
