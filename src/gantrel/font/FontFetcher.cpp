/*
 * Looks fonts up in the asset loader on its own entity, and returns null when there is no entity
 * or no loader.
 */
#include "gantrel/font/FontFetcher.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"

namespace brazemire::gantrel {

std::shared_ptr<engine::Font> FontFetcher::getVectorFont(const std::string& path, bool required) const {
    engine::Entity* owner = entityPointer();
    auto assets = owner != nullptr ? owner->getComponent<engine::AssetLoader>() : nullptr;
    return assets ? assets->getFont(path, required) : nullptr;
}

} // namespace brazemire::gantrel
