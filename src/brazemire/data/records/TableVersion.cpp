#include "brazemire/data/records/TableVersion.h"

namespace brazemire {

bool TableVersion::isTable(const engine::Json& copy) {
    return copy.isObject() && copy.contains("data");
}

engine::Json TableVersion::choose(const engine::Json& packaged, const engine::Json& offered) {
    if (!isTable(offered)) {
        return packaged;
    }
    if (isTable(packaged) && isNewer(packaged["version"].text(), offered["version"].text())) {
        return packaged;
    }
    return offered;
}

engine::Json TableVersion::chooseAnyOffered(const engine::Json& packaged, const engine::Json& offered) {
    return isTable(offered) ? offered : packaged;
}

} // namespace brazemire
