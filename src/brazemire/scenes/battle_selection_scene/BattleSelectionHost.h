#pragma once

namespace brazemire {

/// What the battle list needs of the screen it opens over: that screen hid its HUD to make room for the list
/// and shows it again when the list closes.
class BattleSelectionHost {
public:
    virtual ~BattleSelectionHost() = default;
    virtual void showElementsOnOccluded() = 0;
};

} // namespace brazemire
