#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace brazemire {

class ChefTrait;

/// What a chef's traits added to one dish or one judge's score, and which traits took effect, once per effect.
class TraitApplicationResult {
public:
    TraitApplicationResult(double pointIncrease, std::vector<std::shared_ptr<ChefTrait>> activatedTraits)
        : _pointIncrease(pointIncrease), _activatedTraits(std::move(activatedTraits)) {}

    double getPointIncrease() const { return _pointIncrease; }
    const std::vector<std::shared_ptr<ChefTrait>>& getActivatedTraits() const { return _activatedTraits; }

private:
    double _pointIncrease = 0;
    std::vector<std::shared_ptr<ChefTrait>> _activatedTraits;
};

} // namespace brazemire
