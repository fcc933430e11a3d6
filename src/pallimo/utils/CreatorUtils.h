#pragma once

#include <memory>
#include <string_view>

namespace brazemire::engine {
class Entity;
class SceneLayout;
class Sprite;
} // namespace brazemire::engine

namespace brazemire::pallimo {

/// Work on objects placed in editor layouts: copies of them, their editor placeholders, and moving them
/// under another parent without a jump on screen.
class CreatorUtils {
public:
    /// A new copy of the layout's placed object of that name, in the same layer just behind the original
    /// (at the original's place in the layout file). Null, with a warning, when no layer places that name.
    static std::shared_ptr<engine::Entity> spawnCreatorObject(engine::SceneLayout& layout, std::string_view name);
    /// Swaps the entity's placeholder picture, which only shows the object in the editor, for an empty
    /// sprite at the point the picture's anchor marked.
    static void replaceTemporaryCreatorSprite(engine::Entity& entity);
    /// Makes the sprite's entity the last child of `newParent` and moves it so it stays where it was on
    /// screen, as long as neither it nor the two parents are scaled or turned within the layout.
    static void addButMaintainGlobalPosition(engine::Sprite& sprite, engine::Entity& newParent);
};

} // namespace brazemire::pallimo
