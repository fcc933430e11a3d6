#pragma once

#include <memory>

namespace brazemire {

class Chef;
class Recipe;

/// A chef up for an award at the yearly show, and the dish presented with it when the award is for a dish.
class AwardNominee {
public:
    AwardNominee(std::shared_ptr<Chef> chef, bool isOwnChef) : _chef(std::move(chef)), _isOwnChef(isOwnChef) {}

    const std::shared_ptr<Chef>& getChef() const { return _chef; }
    /// Whether the chef belongs to the player's school.
    bool getIsOwnChef() const { return _isOwnChef; }
    /// None for a chef nominated for itself rather than for a dish.
    const std::shared_ptr<Recipe>& getNominatedRecipe() const { return _nominatedRecipe; }
    void setNominatedRecipe(std::shared_ptr<Recipe> recipe) { _nominatedRecipe = std::move(recipe); }

private:
    std::shared_ptr<Chef> _chef;
    bool _isOwnChef;
    std::shared_ptr<Recipe> _nominatedRecipe;
};

} // namespace brazemire
