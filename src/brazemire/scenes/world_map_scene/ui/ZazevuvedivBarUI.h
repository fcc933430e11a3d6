#pragma once

#include "engine/Component.h"

#include <array>
#include <memory>

namespace brazemire::engine {
class Sprite;
}

namespace brazemire {

/// The villain's meter as ten bar pictures of the enclosing layout, "zazevuvediv_10" to "zazevuvediv_100",
/// one shown per tick.
class ZazevuvedivBarUI final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 56;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr int kBarCount = 10;
    static constexpr const char* kBarPrefix = "zazevuvediv_";

    explicit ZazevuvedivBarUI(int startingTick = 0) : _startingTick(startingTick) {}

    /// Before the meter has started there are no bars to show, and the count is not kept.
    void setCurrentTickAmount(int ticks) { updateZazevuvedivBarsVisibility(ticks); }
    void onTickChanged(int ticks) { updateZazevuvedivBarsVisibility(ticks); }

    /// Whether bar `index` (from 0) shows at that tick count: below 0 none does, from 10 on all do.
    static bool isBarShown(int index, int ticks) { return index < ticks; }

protected:
    void onStart() override;

private:
    void updateZazevuvedivBarsVisibility(int ticks);

    int _startingTick;
    bool _hasBars = false;
    std::array<std::shared_ptr<engine::Sprite>, kBarCount> _zazevuvedivBars;
};

} // namespace brazemire
