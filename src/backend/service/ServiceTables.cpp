#include "backend/service/ServiceTables.h"

#include <utility>

namespace brazemire::backend {

ServiceTables::ServiceTables() {
    std::promise<Read> nothing;
    nothing.set_value({});
    _read = nothing.get_future().share();
}

ServiceTables::ServiceTables(std::filesystem::path folder) {
    _read = std::async(std::launch::async, [folder = std::move(folder)] {
                Read read;
                if (folder.empty()) {
                    read.warnings.emplace_back("no tables folder: no good is sold and no table is offered");
                    return read;
                }
                read.catalogue = GoodsCatalogue::load(folder, read.warnings);
                read.shelf = TableShelf::load(folder, read.warnings);
                return read;
            }).share();
}

} // namespace brazemire::backend
