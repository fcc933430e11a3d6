/*
 * Answers whether a chef or a skin has a figure, from the game tables on the root and the store
 * records they may carry.
 */
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefFigureRoster.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "engine/Entity.h"

namespace brazemire {

ChefFigureRoster ChefFigureRoster::of(engine::Entity& anyEntity) {
    auto tables = engine::getRootComponent<GameTables>(anyEntity);
    // Tables that are not a RecordsManager still answer for chefs, but bring no store, so
    // holdsSkin is then false.
    auto records = std::dynamic_pointer_cast<RecordsManager>(tables);
    return ChefFigureRoster(tables, records ? records->getStoreRecords() : nullptr);
}

bool ChefFigureRoster::holdsChef(const ChefID& chefID) const {
    return _tables && (_tables->doesChefExist(chefID) || _tables->doesEnemyExist(chefID));
}

bool ChefFigureRoster::holdsSkin(const ChefID& chefID, const std::string& skinName) const {
    if (!_store) {
        return false;
    }
    const auto item =
        std::dynamic_pointer_cast<ChefsStoreItem>(_store->getItemById(chefID.chefIDString + "_" + skinName));
    // Chef "a_b" with skin "c" and chef "a" with skin "b_c" share one item id; comparing the
    // item's chef tells them apart.
    return item && item->getCategory() == ItemStoreCategory::SKINS && item->getChefID() == chefID.chefIDString;
}

} // namespace brazemire
