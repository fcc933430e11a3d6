/*
 * Builds ingredients from table rows and finds their pictures in the shared icon sheet. The name
 * comes from the id and the other details from the row. Both picture methods end in the lookup by
 * id, so a full ingredient and a bare id get the same fallback.
 */
#include "brazemire/objects/ingredient/Ingredient.h"

#include "brazemire/data/ids/IngredientType.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/tools/IDUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Json.h"
#include "engine/TextureSheet.h"
#include "engine/Utf8.h"

namespace brazemire {

std::shared_ptr<Ingredient> Ingredient::createFromJSON(const std::string& ingredientID, const engine::Json& row) {
    // The constructor is private, which std::make_shared cannot reach, so the object is created
    // with new inside the class.
    auto ingredient = std::shared_ptr<Ingredient>(new Ingredient(IngredientID(ingredientID)));
    ingredient->_ingredientName = IDUtils::convertFromIDToName(ingredientID);
    ingredient->_description = RowReader::text(row["description"]).value_or("");
    // Lowering the case first lets "Vegetables" and "vegetables" reach the conversion as the same
    // text.
    ingredient->_ingredientType =
        IngredientType::convertToID(engine::utf8::lower(RowReader::text(row["ingredientType"]).value_or("")));
    ingredient->_location = RowReader::text(row["location"]);
    ingredient->_rarity = EnumUtil::getEnumConstructorFromString<RarityType>(RowReader::text(row["rarity"]));
    ingredient->_powerIncrease = RowReader::real(row["powerIncrease"]);
    // Only whether the column is missing counts; its value is not read.
    ingredient->_isEnabled = !row["enabled"].isMissing();
    return ingredient;
}

std::shared_ptr<engine::Texture> Ingredient::getIconPathTexture(engine::AssetLoader& assets) const {
    return getIconPathTexture(assets, _ingredientID.get_ingredientIDString());
}

std::shared_ptr<engine::Texture> Ingredient::getIconPathTexture(engine::AssetLoader& assets,
                                                                const std::string& ingredientID) {
    const auto sheet = assets.getSheet(kIconSheet);
    if (!sheet) {
        return nullptr;
    }
    // An id the sheet has no picture for falls through to the picture named "default".
    auto picture = sheet->texture(ingredientID);
    return picture ? picture : sheet->texture(kDefaultIcon);
}

} // namespace brazemire
