#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::backend {

/// What buying a good does to the player's server-held record.
enum class GoodKind {
    GemPack,    ///< credits its gems; paid with real money beforehand
    ChefSlot,   ///< one more chef slot, up to the school's most
    AdsOff,     ///< owned once
    ChefUnlock, ///< owns the chef named in the details, once
    Skin,       ///< owns the skin named in the details, once
    RecipeSlot, ///< one more recipe slot for the chef named in the details, up to the most
    Consumable, ///< taken and forgotten: fast travel, fees, trainings, market offers
};

/// A virtual good as the backend sells it: one price, read from the game's own tables.
struct Good {
    std::string shortCode;
    GoodKind kind = GoodKind::Consumable;
    std::int64_t gemPrice = 0;
    std::int64_t gemsCredited = 0;
    /// For chef unlocks and skins: the chef ids or skin ids that this code may be bought for.
    std::set<std::string> allowedDetails;
};

/// Slot counts and PvP numbers of the global configuration that the rules enforce.
struct RuleNumbers {
    int startingChefSlots = 5;
    int maxChefSlots = 10;
    int startingRecipeSlots = 5;
    /// Chefs that start with other than the usual recipe slots ("startingRecipeSlots_vedori" gives vedori
    /// 10).
    std::map<std::string, int, std::less<>> startingRecipeSlotsByChef{{"vedori", 10}};
    int maxRecipeSlots = 20;
    int pvpFameGainMax = 20;
    int pvpFameLossMax = 20;
    int pvpTopChefGems = 50;

    int startingRecipeSlotsFor(std::string_view chefId) const;
};

/// Every good the backend sells and the numbers it enforces, gathered from a folder of game-data tables: the
/// store, the trainings, the black market, the locations and the global configuration.
class GoodsCatalogue {
public:
    /// Reads what it can; a missing or unreadable table leaves its goods unsold, said in `warnings`.
    static GoodsCatalogue load(const std::filesystem::path& tablesFolder, std::vector<std::string>& warnings);

    const Good* find(std::string_view shortCode) const;
    const RuleNumbers& numbers() const { return _numbers; }
    std::size_t size() const { return _goods.size(); }

private:
    // Several table rows may name one code; the good then costs the least of their prices, so that the
    // backend never takes more than a screen showed.
    void offer(Good good);

    std::map<std::string, Good, std::less<>> _goods;
    RuleNumbers _numbers;
};

} // namespace brazemire::backend
