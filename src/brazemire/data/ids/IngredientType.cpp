#include "brazemire/data/ids/IngredientType.h"

#include "brazemire/data/ids/IdNames.h"

namespace brazemire {

std::string IngredientType::convertToID(std::string_view name) {
    return IdNames::convertFromNameToID(name);
}

std::string IngredientType::convertToName(std::string_view id) {
    return IdNames::convertFromIDToName(id);
}

} // namespace brazemire
