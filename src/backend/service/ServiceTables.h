#pragma once

#include "backend/service/GoodsCatalogue.h"
#include "backend/service/TableShelf.h"

#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace brazemire::backend {

/// The goods on sale and the tables on offer, read from the tables folder on a thread of their own: reading every
/// table takes a moment that a game starting up should not wait for, and its first requests need none of them.
/// Whatever asks for them before they are read waits until they are.
class ServiceTables {
public:
    /// No goods and no tables.
    ServiceTables();
    /// Starts reading the folder; an empty path reads nothing, and says so in the warnings.
    explicit ServiceTables(std::filesystem::path folder);

    const GoodsCatalogue& catalogue() const { return read().catalogue; }
    const TableShelf& shelf() const { return read().shelf; }
    /// What was wrong with the tables: the goods left unsold and the tables not offered.
    const std::vector<std::string>& warnings() const { return read().warnings; }

private:
    struct Read {
        GoodsCatalogue catalogue;
        TableShelf shelf;
        std::vector<std::string> warnings;
    };

    const Read& read() const { return _read.get(); }

    // A read that is still going is waited for when the last copy goes.
    std::shared_future<Read> _read;
};

} // namespace brazemire::backend
