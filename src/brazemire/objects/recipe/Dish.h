/*
 * Bundles a recipe's id, dish name, icon path and power, all given at construction and read
 * through getters, with no setters. Power is a whole number here while Recipe keeps a double, so
 * conversion happens before a dish is built.
 */
#pragma once

#include "brazemire/data/ids/RecipeID.h"
#include "brazemire/data/typedefs/TexturePackPath.h"

#include <string>
#include <utility>

namespace brazemire {

/// A recipe cooked in one battle round, with the power the judges score.
class Dish {
public:
    Dish(RecipeID recipeID, std::string dishName, TexturePackPath iconPath, int power)
        : _recipeID(std::move(recipeID)), _dishName(std::move(dishName)), _iconPath(std::move(iconPath)),
          _power(power) {}

    const RecipeID& get_recipeID() const { return _recipeID; }
    const std::string& get_dishName() const { return _dishName; }
    const TexturePackPath& getIconPath() const { return _iconPath; }
    int get_power() const { return _power; }

private:
    RecipeID _recipeID;
    std::string _dishName;
    TexturePackPath _iconPath;
    int _power;
};

} // namespace brazemire
