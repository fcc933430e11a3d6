/*
 * Forwards both conversions to the shared id helpers, so categories follow the same naming rules
 * as they do.
 */
#include "brazemire/data/ids/IngredientType.h"

#include "brazemire/tools/IDUtils.h"

namespace brazemire {

std::string IngredientType::convertToID(std::string_view name) {
    return IDUtils::convertFromNameToID(name);
}

std::string IngredientType::convertToName(std::string_view id) {
    return IDUtils::convertFromIDToName(id);
}

} // namespace brazemire
