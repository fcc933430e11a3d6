#pragma once

#include "engine/EditorObject.h"

#include <memory>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

class Recipe;

/// One recipe's picture in a slot of a recipe list, which also writes the recipe's name into the text the
/// list assigns to it. The list finds tapped icons by position; the icon itself opens nothing.
class RecipeIcon final : public engine::EditorObject {
public:
    static constexpr const char* kClassPath = "brazemire.scenes.recipe_library_scene.ui.RecipeIcon";

    /// Shows the recipe's picture (its stand-in first while the picture loads) and names it in the assigned text.
    void setup(const std::shared_ptr<Recipe>& recipe);
    /// The text that names the icon's recipe; filled at once when a recipe is set.
    void assignNameLabel(const std::shared_ptr<engine::TextSprite>& label);
    void removeAssignedRecipe() { _recipe.reset(); }
    const std::shared_ptr<Recipe>& getRecipe() const { return _recipe; }

    /// The placed picture, or null before the icon is on its entity.
    std::shared_ptr<engine::ImageSprite> image() const;

private:
    void showPicture(const std::shared_ptr<engine::Texture>& picture);
    void writeName();

    std::shared_ptr<Recipe> _recipe;
    std::shared_ptr<engine::TextSprite> _nameLabel;
};

} // namespace brazemire
