#pragma once

#include "brazemire/enums/ItemStoreCategory.h"
#include "brazemire/enums/RarityType.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

/// One thing the item store sells: a feature as it stands, or one of the kinds below.
class StoreItem {
public:
    StoreItem(std::string id, std::string gsShortcode, std::string name, std::string description,
              ItemStoreCategory category, std::string textureID, double cost)
        : _id(std::move(id)), _gsShortcode(std::move(gsShortcode)), _name(std::move(name)),
          _description(std::move(description)), _category(category), _textureID(std::move(textureID)), _cost(cost) {}
    virtual ~StoreItem() = default;

    /// The item of the row's category, or null for a category the store does not know.
    static std::shared_ptr<StoreItem> createFromJSON(const std::string& itemID, const engine::Json& row);

    const std::string& getID() const { return _id; }
    const std::string& getGsShortcode() const { return _gsShortcode; }
    const std::string& getName() const { return _name; }
    const std::string& getDescription() const { return _description; }
    ItemStoreCategory getCategory() const { return _category; }
    const std::string& getTextureID() const { return _textureID; }
    /// Real money for a gem pack, gems for everything else.
    double getCost() const { return _cost; }

private:
    std::string _id;
    std::string _gsShortcode;
    std::string _name;
    std::string _description;
    ItemStoreCategory _category;
    std::string _textureID;
    double _cost;
};

/// A pack of gems bought with real money, with the price text the billing service gives it.
class GemsStoreItem final : public StoreItem {
public:
    GemsStoreItem(const StoreItem& item, int gemReceived) : StoreItem(item), _gemReceived(gemReceived) {}

    int getGemReceived() const { return _gemReceived; }
    const std::optional<std::string>& getCurrencyString() const { return _currencyString; }
    void setCurrencyString(std::string currency) { _currencyString = std::move(currency); }

private:
    int _gemReceived;
    std::optional<std::string> _currencyString;
};

/// A chef to unlock, or a skin for one.
class ChefsStoreItem final : public StoreItem {
public:
    ChefsStoreItem(const StoreItem& item, std::string chefID) : StoreItem(item), _chefID(std::move(chefID)) {}

    const std::string& getChefID() const { return _chefID; }
    bool getIsLocked() const { return _isLocked; }
    void setIsLocked(bool locked) { _isLocked = locked; }
    /// The item id, or with `withoutChefPrefix` the skin's own name: "tubs_panda" of "tubs" gives "panda".
    std::string getSkinID(bool withoutChefPrefix = false) const;

private:
    std::string _chefID;
    bool _isLocked = false;
};

/// A pack of ingredients up to a rarity.
class IngredientsStoreItem final : public StoreItem {
public:
    IngredientsStoreItem(const StoreItem& item, std::optional<RarityType> maxIngredientTier)
        : StoreItem(item), _maxIngredientTier(maxIngredientTier) {}

    std::optional<RarityType> getMaxIngredientTier() const { return _maxIngredientTier; }

private:
    std::optional<RarityType> _maxIngredientTier;
};

} // namespace brazemire
