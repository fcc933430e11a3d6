#pragma once

#include "gantrel/assets/Manifest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class AssetLoader;
class Disposable;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

/// Recipe pictures: close to a thousand small files, never loaded as a whole pack. A screen asks for the picture
/// of a recipe and gets it at once when it is in memory, else the recipe atlas's stand-in, and the real picture
/// later through its callback.
class RecipeAssetsManager {
public:
    static constexpr const char* kPictureFolder = "recipes/";
    static constexpr const char* kPictureExtension = ".png";
    static constexpr const char* kAtlas = "recipes/recipes";
    static constexpr const char* kLoadingItem = "loading";

    /// The pictures of the player's own recipes, loaded on the way from the title and kept for the run.
    static constexpr const char* kPlayerRecipesPack = "recipes";
    /// The pictures a battle's opponents cook that the player does not hold, released after the battle.
    static constexpr const char* kOpponentRecipesPack = "to_dispose_opponent_recipes";
    /// The pictures of nominated recipes the school does not hold, released after the awards show.
    static constexpr const char* kDuzozoRecipesPack = "to_dispose_duzozo_recipes";

    using Finished = std::function<void(bool loaded)>;
    using Loaded = std::function<void(const std::shared_ptr<engine::Texture>&)>;

    /// One entry per id, in order, named by the id.
    static gantrel::Manifest generateManifest(const std::vector<std::string>& recipeIDs, const std::string& packName);
    /// Loads, as one pack, the pictures of the ids not in memory yet; `onFinished` (bound to `owner`) hears
    /// whether the pack loaded.
    static void loadRecipeAssets(const std::vector<std::string>& recipeIDs, engine::AssetLoader& assets,
                                 const std::optional<std::string>& packName, const engine::Disposable& owner,
                                 Finished onFinished = nullptr);
    /// The picture when loaded, else the atlas's item of the id or its loading item; with a callback the picture
    /// is then fetched and handed to it (bound to `owner`) once it has arrived. Null only without the atlas.
    static std::shared_ptr<engine::Texture> getRecipeTexture(const std::string& recipeID, engine::AssetLoader& assets,
                                                             const engine::Disposable& owner, Loaded onLoaded = nullptr,
                                                             const std::optional<std::string>& packName = std::nullopt);
};

} // namespace brazemire
