#pragma once

#include "engine/EditorObject.h"

namespace brazemire::engine {

/// A placed button's press effect: while the pointer is down on the object's picture, the picture sits lower by
/// the press distance, and it comes back at the next release anywhere.
class EditorButton : public EditorObject {
public:
    static constexpr double kDefaultPressDistance = 10;

    EditorButton();

    double pressDistance() const { return _pressDistance; }

protected:
    void onStart() override;

private:
    void sink();
    void rise();

    double _pressDistance = kDefaultPressDistance;
    bool _pressed = false;
};

} // namespace brazemire::engine
