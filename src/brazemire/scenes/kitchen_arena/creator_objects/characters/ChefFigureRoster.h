#pragma once

#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

class GameTables;
class StoreRecords;
struct ChefID;

/// Which chefs and skins have figures to show: the chefs and enemies of the tables, and the skins the item store
/// sells for each chef. A name neither holds never becomes part of a folder's path.
class ChefFigureRoster {
public:
    ChefFigureRoster(std::shared_ptr<GameTables> tables, std::shared_ptr<const StoreRecords> store)
        : _tables(std::move(tables)), _store(std::move(store)) {}

    /// The roster of the run's tables on the root; before they are built it holds nobody.
    static ChefFigureRoster of(engine::Entity& anyEntity);

    bool holdsChef(const ChefID& chefID) const;
    /// Whether the store sells the skin, by its bare name ("white" of "astrid_white"), for that chef.
    bool holdsSkin(const ChefID& chefID, const std::string& skinName) const;

private:
    std::shared_ptr<GameTables> _tables;
    std::shared_ptr<const StoreRecords> _store;
};

} // namespace brazemire
