#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class TableFiles;

/// What one black-market trader sells on one weekday.
class BlackMarketItem {
public:
    struct Fields {
        std::string npcId;
        int dayNumber = 0;
        std::string title;
        std::string ingredientId;
        std::string gsShortcode;
        int quantity = 0;
        int cashCost = 0;
        int gemCost = 0;
    };

    explicit BlackMarketItem(Fields fields) : _fields(std::move(fields)) {}
    static std::shared_ptr<BlackMarketItem> createFromJSON(const engine::Json& row);

    const std::string& getNpcId() const { return _fields.npcId; }
    const std::string& getTitle() const { return _fields.title; }
    int getQuantity() const { return _fields.quantity; }
    const std::string& getIngredientId() const { return _fields.ingredientId; }
    int getGemCost() const { return _fields.gemCost; }
    /// 1 for Monday to 7 for Sunday.
    int getDayNumber() const { return _fields.dayNumber; }
    int getCashCost() const { return _fields.cashCost; }

private:
    Fields _fields;
};

/// The black-market offers by trader.
class BlackMarketRecords {
public:
    static constexpr const char* kTableName = "black_market";

    BlackMarketRecords(const TableFiles& files, const engine::Json& offered);

    /// That trader's offers of a weekday (Sunday is 7), in table order.
    std::vector<std::shared_ptr<BlackMarketItem>> getBlackMarketItems(const std::string& npcID, int day) const;
    std::size_t getOfferCount() const;

private:
    std::map<std::string, std::vector<std::shared_ptr<BlackMarketItem>>> _marketMap;
};

} // namespace brazemire
