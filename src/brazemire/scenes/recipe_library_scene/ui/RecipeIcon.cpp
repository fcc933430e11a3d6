/*
 * Fills one slot with a recipe's picture and name. Setting a recipe shows the texture that is
 * available at once and replaces it when the loaded one arrives, provided the slot still holds the
 * same recipe. The name is written both when the recipe is set and when the label is assigned, so
 * the two can come in either order.
 */
#include "brazemire/scenes/recipe_library_scene/ui/RecipeIcon.h"

#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"

namespace brazemire {

std::shared_ptr<engine::ImageSprite> RecipeIcon::image() const {
    engine::Entity* owner = entityPointer();
    return owner != nullptr ? owner->getComponentFromChildren<engine::ImageSprite>() : nullptr;
}

void RecipeIcon::setup(const std::shared_ptr<Recipe>& recipe) {
    // Stored before the request, because the callback compares its id with this field.
    _recipe = recipe;
    engine::Entity* owner = entityPointer();
    const auto assets = owner != nullptr ? engine::getRootComponent<engine::AssetLoader>(*owner) : nullptr;
    if (recipe && assets) {
        const std::string id = recipe->get_recipeID().get_recipeIDString();
        showPicture(RecipeAssetsManager::getRecipeTexture(
            id, *assets, *this, [this, id](const std::shared_ptr<engine::Texture>& picture) {
                // The slot may show another recipe by the time a picture arrives.
                if (_recipe && _recipe->get_recipeID().get_recipeIDString() == id) {
                    showPicture(picture);
                }
            }));
    }
    writeName();
}

void RecipeIcon::showPicture(const std::shared_ptr<engine::Texture>& picture) {
    const auto sprite = image();
    // Without a new texture the old one stays.
    if (!sprite || !picture) {
        return;
    }
    sprite->setTexture(picture);
    // Centred again because textures can differ in size.
    sprite->centerAnchor();
}

void RecipeIcon::assignNameLabel(const std::shared_ptr<engine::TextSprite>& label) {
    _nameLabel = label;
    writeName();
}

void RecipeIcon::writeName() {
    if (_nameLabel && _recipe) {
        _nameLabel->setText(_recipe->get_recipeName());
    }
}

} // namespace brazemire
