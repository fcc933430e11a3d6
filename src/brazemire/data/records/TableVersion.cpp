#include "brazemire/data/records/TableVersion.h"

namespace brazemire {

bool TableVersion::isTable(const engine::Json& copy) {
    return copy.isObject() && copy.contains("data");
}

bool TableVersion::fitsPackaged(const engine::Json& packaged, const engine::Json& offered) {
    // Rows of another kind than the packaged ones read as no rows at all: the table would come out empty.
    const engine::Json rows = packaged["data"];
    const bool packagedHasRows = isTable(packaged) && (rows.isObject() || rows.isArray());
    return isTable(offered) && (!packagedHasRows || offered["data"].type() == rows.type());
}

engine::Json TableVersion::choose(const engine::Json& packaged, const engine::Json& offered) {
    if (!fitsPackaged(packaged, offered)) {
        return packaged;
    }
    if (isTable(packaged) && isNewer(packaged["version"].text(), offered["version"].text())) {
        return packaged;
    }
    return offered;
}

engine::Json TableVersion::chooseAnyOffered(const engine::Json& packaged, const engine::Json& offered) {
    return fitsPackaged(packaged, offered) ? offered : packaged;
}

} // namespace brazemire
