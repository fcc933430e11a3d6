#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

#include <string>

namespace brazemire {

/// A named amount that never goes below 0 and announces every change: cash, gems, fame.
class Resource final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 103;
    engine::ComponentKind kind() const override { return kKind; }

    explicit Resource(std::string name) : _resourceName(std::move(name)) {}

    /// Sets the amount (at least 0) and emits (amount, change), also when nothing changed.
    void setAmount(int amount);
    void increaseAmount(int amount) { setAmount(_currentAmount + amount); }
    void decreaseAmount(int amount) { setAmount(_currentAmount - amount); }
    int getCurrentAmount() const { return _currentAmount; }
    bool canAfford(int cost) const { return _currentAmount - cost >= 0; }
    const std::string& getResourceName() const { return _resourceName; }

    /// (amount, change); the change is taken before the floor at 0.
    engine::Signal<int, int> signalOnAmountChanged;

protected:
    void onStart() override;

private:
    void logAmount();

    std::string _resourceName;
    int _currentAmount = 0;
    bool _logsToOverlay = false;
};

} // namespace brazemire
