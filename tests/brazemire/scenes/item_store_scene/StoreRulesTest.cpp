/*
 * Exercises the store's rules without a running scene: which backend good an item is, whether gems
 * cover it, how its price and notice read, what its card button offers and what an ingredient pack
 * draws. The helpers build items from short JSON rows through StoreItem::createFromJSON, so the
 * rules see parsed items. The basket tests share an in-memory ingredient table and draw with
 * seeded chance.
 */
#include "brazemire/scenes/item_store_scene/StoreRules.h"

#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/records/RecordsFixture.h"
#include "engine/Json.h"
#include "engine/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace brazemire {
namespace {

// The row must be valid JSON: a failed parse is only recorded by the expectation, and the result
// is dereferenced right after it.
std::shared_ptr<StoreItem> item(const std::string& id, const std::string& row) {
    auto parsed = engine::Json::parse(row);
    EXPECT_TRUE(parsed.ok());
    return StoreItem::createFromJSON(id, *parsed);
}

// The price goes into the row as quoted text, so the spaces in " 0.99 " reach the item, while the
// gems go in as a bare number.
std::shared_ptr<StoreItem> pack(const std::string& id, const std::string& price, int gems) {
    return item(id, R"({"category": "gems", "gs_shortcode": ")" + id + R"(", "name": "Pack", "usd_cost": ")" + price +
                        R"(", "gem_received": )" + std::to_string(gems) + "}");
}

// Every row carries the name "Floral Apron", whatever its category; the costume notice expects
// exactly that name.
std::shared_ptr<StoreItem> priced(const std::string& id, const std::string& category, int gems,
                                  const std::string& chef = "") {
    return item(id, R"({"category": ")" + category + R"(", "gs_shortcode": "code", "name": "Floral Apron", )" +
                        R"("gem_cost": )" + std::to_string(gems) + R"(, "chef": ")" + chef + R"("})");
}

TEST(StoreRulesTest, EachItemIsOneBackendGoodWithItsDetail) {
    struct Case {
        std::shared_ptr<StoreItem> item;
        // No value marks an item that is no backend good; its detail is then not looked at.
        std::optional<VirtualGoodType> type;
        // The detail as dumped JSON, so text keeps its quotes and a good without a detail reads
        // null.
        std::string detail;
    };
    // The category alone does not decide: gems_7, free_hat and ingredient_pack_bronze sit in known
    // categories but match no good. A costume's detail is its own id, vedori_floral, and not that
    // of its chef, vedori.
    const Case cases[] = {
        {pack("gems_10", " 0.99 ", 10), VirtualGoodType::GEMS_10, "10"},
        {pack("gems_999", "49.99", 999), VirtualGoodType::GEMS_999, "999"},
        {pack("gems_7", "1", 7), std::nullopt, ""},
        {priced("chef_slot", "features", 10), VirtualGoodType::CHEF_SLOT, "null"},
        {priced("disable_ads", "features", 10), VirtualGoodType::DISABLE_ADS, "null"},
        {priced("free_hat", "features", 10), std::nullopt, ""},
        {priced("tubs", "chefs", 60, "tubs"), VirtualGoodType::CHEF_UNLOCK, "\"tubs\""},
        {priced("vedori_floral", "skins", 20, "vedori"), VirtualGoodType::CHEF_SKIN, "\"vedori_floral\""},
        {priced("ingredient_pack_gold", "ingredients", 25), VirtualGoodType::INGREDIENT_PACK_GOLD, "null"},
        {priced("ingredient_pack_bronze", "ingredients", 5), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto type = StoreRules::determineVirtualGoodType(*c.item);
        EXPECT_EQ(type, c.type) << c.item->getID();
        if (type) {
            EXPECT_EQ(StoreRules::getVirtualGoodDetail(*type, *c.item).dump(), c.detail) << c.item->getID();
        }
    }
}

TEST(StoreRulesTest, GemsMustCoverTheWholePriceWhileMoneyPacksAlwaysPass) {
    const auto slot = priced("chef_slot", "features", 10);
    EXPECT_TRUE(StoreRules::determineIfCanPurchase(*slot, 10)) << "the exact price is enough";
    EXPECT_FALSE(StoreRules::determineIfCanPurchase(*slot, 9));
    EXPECT_TRUE(StoreRules::determineIfCanPurchase(*pack("gems_10", "0.99", 10), 0));
    // The cost arrives as the text "10.7" and is cut to 10, not rounded to 11, so a player with 10
    // gems can still buy the item.
    const auto fractional = item("x", R"({"category": "features", "gem_cost": "10.7"})");
    EXPECT_EQ(StoreRules::wholeCost(*fractional), 10);
    EXPECT_TRUE(StoreRules::determineIfCanPurchase(*fractional, 10));
}

TEST(StoreRulesTest, PricesReadAsTheQuestionNamesThem) {
    EXPECT_EQ(StoreRules::priceText(*pack("gems_10", "  0.99 ", 10)), "0.99 USD");
    EXPECT_EQ(StoreRules::priceText(*pack("gems_50", "4.5", 50)), "4.50 USD");
    auto known = pack("gems_100", "8.99", 100);
    // The cast is unchecked and relies on a row of the category "gems" giving a GemsStoreItem.
    // Once a currency string is set it replaces the whole text, so neither 8.99 nor USD appears.
    std::static_pointer_cast<GemsStoreItem>(known)->setCurrencyString("€9,99");
    EXPECT_EQ(StoreRules::priceText(*known), "€9,99");
    EXPECT_EQ(StoreRules::priceText(*priced("minerva", "chefs", 30, "minerva")), "30 gems");
    EXPECT_EQ(StoreRules::priceText(*priced("minerva", "chefs", 30, "minerva"), false), "30");
}

// The number passed in is the slot count, which shows up in the Chef Slot notice as 6 and is
// absent from the others. With null as the last argument the notices name chefs by their ids,
// "kiki" and "vedori". An ingredient pack gives no text at all, which is different from an empty
// one.
TEST(StoreRulesTest, TheNoticeSaysWhatWasBought) {
    EXPECT_EQ(StoreRules::successText(*pack("gems_10", "0.99", 10), 5, nullptr), "You just bought \"Pack\"!");
    EXPECT_EQ(StoreRules::successText(*priced("chef_slot", "features", 10), 6, nullptr),
              "You just bought a Chef Slot! You now have 6 slots!");
    EXPECT_EQ(StoreRules::successText(*priced("kiki", "chefs", 40, "kiki"), 5, nullptr),
              "kiki can now be recruited in the world! Look out for him!");
    EXPECT_EQ(StoreRules::successText(*priced("vedori_floral", "skins", 20, "vedori"), 5, nullptr),
              "You just bought vedori's Floral Apron costume");
    EXPECT_EQ(StoreRules::successText(*priced("ingredient_pack_gold", "ingredients", 25), 5, nullptr), std::nullopt);
}

TEST(StoreRulesTest, CardButtonsFollowWhatThePlayerHas) {
    using A = StoreRules::CardAction;
    struct Case {
        std::shared_ptr<StoreItem> item;
        StoreRules::CardState state;
        std::string label;
        bool enabled;
        A action;
    };
    const auto slot = priced("chef_slot", "features", 10);
    const auto ads = priced("disable_ads", "features", 10);
    const auto chef = priced("tubs", "chefs", 60, "tubs");
    const auto skin = priced("tubs_panda", "skins", 35, "tubs");
    // Several flags can hold at once, and the cases fix which one wins: unlocked beats locked, and
    // worn beats owned. Flags not named keep their defaults. Nine slots of ten still sell, ten of
    // ten read MAX. A locked chef's button stays enabled, because its tap has an action of its
    // own.
    const Case cases[] = {
        {slot, {.chefSlots = 9, .maxChefSlots = 10}, "BUY", true, A::Purchase},
        {slot, {.chefSlots = 10, .maxChefSlots = 10}, "MAX", false, A::None},
        {ads, {.adsDisabled = true}, "BOUGHT", false, A::None},
        {chef, {.chefUnlocked = true, .chefLocked = true}, "BOUGHT", false, A::None},
        {chef, {.chefLocked = true}, "LOCKED", true, A::ShowLocked},
        {chef, {}, "BUY", true, A::Purchase},
        {skin, {.skinOwned = true, .skinWorn = true}, "EQUIPPED", false, A::None},
        {skin, {.skinOwned = true}, "EQUIP", true, A::Equip},
        {skin, {}, "BUY", true, A::Purchase},
        {pack("gems_10", "0.99", 10), {}, "BUY", true, A::Purchase},
    };
    for (const Case& c : cases) {
        const auto button = StoreRules::cardButtonFor(*c.item, c.state);
        EXPECT_EQ(button.label, c.label) << c.item->getID();
        EXPECT_EQ(button.enabled, c.enabled) << c.item->getID();
        EXPECT_EQ(button.action, c.action) << c.item->getID();
    }
}

// Seven ingredients: one staple and two each of common, uncommon and rare. The packs tested
// against this table allow two rarities, so each has a pool of four to draw three from. A staple
// in a basket would show that the rarity filter failed.
class BasketTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::putTable(files, "ingredients", R"({
            "flour": {"ingredientType": "starches", "rarity": "staple", "enabled": "X"},
            "leek": {"ingredientType": "vegetables", "rarity": "common", "enabled": "X"},
            "onion": {"ingredientType": "vegetables", "rarity": "common", "enabled": "X"},
            "fennel": {"ingredientType": "vegetables", "rarity": "uncommon", "enabled": "X"},
            "saffron": {"ingredientType": "spices", "rarity": "uncommon", "enabled": "X"},
            "truffle": {"ingredientType": "vegetables", "rarity": "rare", "enabled": "X"},
            "caviar": {"ingredientType": "proteins", "rarity": "rare", "enabled": "X"}})");
        ingredients = std::make_shared<IngredientRecords>(files, engine::Json());
    }
    // Repeated rarities collapse into one entry. Each ingredient must have a rarity, since the
    // optional is dereferenced unchecked.
    std::set<RarityType> rarities(const std::vector<std::shared_ptr<Ingredient>>& basket) {
        std::set<RarityType> found;
        for (const auto& ingredient : basket) {
            found.insert(*ingredient->getRarityType());
        }
        return found;
    }
    MemoryTableFiles files;
    std::shared_ptr<IngredientRecords> ingredients;
};

TEST_F(BasketTest, EachBasketHoldsThreeDifferentIngredientsOfItsRarities) {
    struct Case {
        std::string id;
        std::set<RarityType> allowed;
    };
    const Case cases[] = {
        {"ingredient_pack_silver", {RarityType::COMMON, RarityType::UNCOMMON}},
        {"ingredient_pack_gold", {RarityType::UNCOMMON, RarityType::RARE}},
        {"ingredient_pack_diamond", {RarityType::UNCOMMON, RarityType::RARE}},
    };
    // One seeded generator serves all the cases, so the rounds draw on a single sequence; adding
    // or reordering cases changes what the later ones draw.
    engine::Random chance(7);
    // Gathers, over the sixty diamond rounds, the positions where a rare ingredient lay. Seeing 0,
    // 1 and 2 shows that the rare one is not tied to a fixed place.
    std::set<int> rarePlaces;
    for (const Case& c : cases) {
        for (int round = 0; round < 60; ++round) {
            const auto basket = StoreRules::drawPack(c.id, *ingredients, chance);
            // This has to stop the test on a wrong size, because the loop over places below
            // indexes the basket from 0 to 2.
            ASSERT_EQ(basket.size(), 3u) << c.id;
            std::set<std::string> ids;
            for (const auto& ingredient : basket) {
                ids.insert(ingredient->get_ingredientID().get_ingredientIDString());
            }
            EXPECT_EQ(ids.size(), 3u) << c.id << ": no ingredient twice";
            for (RarityType rarity : rarities(basket)) {
                EXPECT_TRUE(c.allowed.count(rarity)) << c.id;
            }
            if (c.id == "ingredient_pack_diamond") {
                EXPECT_TRUE(rarities(basket).count(RarityType::RARE)) << "a diamond basket always shines";
                for (int place = 0; place < 3; ++place) {
                    if (basket[static_cast<std::size_t>(place)]->getRarityType() == RarityType::RARE) {
                        rarePlaces.insert(place);
                    }
                }
            }
        }
    }
    EXPECT_EQ(rarePlaces.size(), 3u) << "the rare card may lie in any place";
}

// Silver may take both leek and fennel, which gives 2. Diamond may take uncommon or rare, and with
// no rare in the table only fennel is left, which gives 1.
TEST_F(BasketTest, AShortPoolGivesWhatItHasRatherThanRepeating) {
    testing::putTable(files, "ingredients", R"({
        "leek": {"ingredientType": "vegetables", "rarity": "common", "enabled": "X"},
        "fennel": {"ingredientType": "vegetables", "rarity": "uncommon", "enabled": "X"}})");
    // The fixture's own records were built from the seven-row table, so the test builds new ones
    // after putting the short table in its place.
    const IngredientRecords shortTable(files, engine::Json());
    engine::Random chance(3);
    EXPECT_EQ(StoreRules::drawPack("ingredient_pack_silver", shortTable, chance).size(), 2u);
    EXPECT_EQ(StoreRules::drawPack("ingredient_pack_diamond", shortTable, chance).size(), 1u);
}

} // namespace
} // namespace brazemire
