/*
 * Loads recipe pictures by id on demand and bridges the wait with an item of the recipe atlas.
 * getRecipeTexture() answers at once with the best picture at hand and, given a callback, goes
 * through loadRecipeAssets(), which builds a manifest of what is not yet in memory. The class
 * keeps no state: the asset loader passed in holds the pictures.
 */
#include "brazemire/managers/RecipeAssetsManager.h"

#include "engine/AssetLoader.h"
#include "engine/AssetPack.h"
#include "engine/TextureSheet.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

gantrel::Manifest RecipeAssetsManager::generateManifest(const std::vector<std::string>& recipeIDs,
                                                        const std::string& packName) {
    gantrel::Manifest manifest(packName);
    for (const auto& id : recipeIDs) {
        // The id "soup" gives the entry "soup" for "recipes/soup.png". The entry must be the bare
        // id, since getTexture() is asked for that later.
        manifest.add(id, kPictureFolder + id + kPictureExtension);
    }
    return manifest;
}

void RecipeAssetsManager::loadRecipeAssets(const std::vector<std::string>& recipeIDs, engine::AssetLoader& assets,
                                           const std::optional<std::string>& packName, const engine::Disposable& owner,
                                           Finished onFinished) {
    std::vector<std::string> missing;
    for (const auto& id : recipeIDs) {
        if (!assets.getTexture(id, false)) {
            missing.push_back(id);
        }
    }
    const gantrel::Manifest manifest = generateManifest(missing, packName.value_or(""));
    // When nothing is missing the empty manifest still goes through the loader, so the caller
    // hears the outcome by the same path.
    assets.loadManifest(manifest, packName)
        .then(owner,
              [onFinished = std::move(onFinished)](const engine::Result<std::shared_ptr<engine::AssetPack>>& outcome) {
                  if (!outcome.ok()) {
                      gantrel::Debug::logWarning("Recipe pictures could not be loaded: " + outcome.error());
                  }
                  if (onFinished) {
                      onFinished(outcome.ok());
                  }
              });
}

std::shared_ptr<engine::Texture> RecipeAssetsManager::getRecipeTexture(const std::string& recipeID,
                                                                       engine::AssetLoader& assets,
                                                                       const engine::Disposable& owner, Loaded onLoaded,
                                                                       const std::optional<std::string>& packName) {
    if (auto loaded = assets.getTexture(recipeID, false)) {
        return loaded;
    }
    const auto atlas = assets.getSheet(kAtlas);
    std::shared_ptr<engine::Texture> standIn = atlas ? atlas->texture(recipeID) : nullptr;
    // An id the atlas does not know falls back on the general loading item.
    if (!standIn && atlas) {
        standIn = atlas->texture(kLoadingItem);
    }
    if (onLoaded) {
        // The load can finish after the loader is gone, so it is held weakly until then.
        const std::weak_ptr<engine::Component> store = assets.weak_from_this();
        loadRecipeAssets({recipeID}, assets, packName, owner,
                         [store, recipeID, onLoaded = std::move(onLoaded)](bool ok) {
                             const auto loader = std::static_pointer_cast<engine::AssetLoader>(store.lock());
                             if (!ok || !loader) {
                                 return;
                             }
                             if (auto picture = loader->getTexture(recipeID, false)) {
                                 onLoaded(picture);
                             }
                         });
    }
    return standIn;
}

} // namespace brazemire
