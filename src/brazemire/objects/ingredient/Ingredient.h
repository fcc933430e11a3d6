#pragma once

#include "brazemire/data/ids/IngredientID.h"
#include "brazemire/enums/RarityType.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class AssetLoader;
class Json;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

/// An ingredient of the table: its category, rarity, weight in recipe upgrades and whether it is in play.
class Ingredient {
public:
    static constexpr const char* kIconSheet = "ingredients/ingredients";
    /// The sheet's picture for an ingredient it has no picture of.
    static constexpr const char* kDefaultIcon = "default";

    /// An ingredient from a row of the ingredients table; its name always comes from its id.
    static std::shared_ptr<Ingredient> createFromJSON(const std::string& ingredientID, const engine::Json& row);

    const IngredientID& get_ingredientID() const { return _ingredientID; }
    const IngredientID& getIngredientID() const { return _ingredientID; }
    const std::string& get_ingredientName() const { return _ingredientName; }
    const std::string& getDescription() const { return _description; }
    /// The category id, such as "vegetables".
    const std::string& getIngredientType() const { return _ingredientType; }
    const std::optional<std::string>& getLocation() const { return _location; }
    std::optional<RarityType> getRarityType() const { return _rarity; }
    double get_powerIncrease() const { return _powerIncrease; }
    bool getIsEnabled() const { return _isEnabled; }
    /// The ingredient's picture in the ingredients sheet, the sheet's default picture when it has none of this
    /// ingredient, and null only when the sheet itself is not loaded.
    std::shared_ptr<engine::Texture> getIconPathTexture(engine::AssetLoader& assets) const;
    /// The same for an ingredient known only by its id.
    static std::shared_ptr<engine::Texture> getIconPathTexture(engine::AssetLoader& assets,
                                                               const std::string& ingredientID);

private:
    explicit Ingredient(IngredientID ingredientID) : _ingredientID(std::move(ingredientID)) {}

    IngredientID _ingredientID;
    std::string _ingredientName;
    std::string _description;
    std::string _ingredientType;
    std::optional<std::string> _location;
    std::optional<RarityType> _rarity;
    double _powerIncrease = 0;
    bool _isEnabled = false;
};

} // namespace brazemire
