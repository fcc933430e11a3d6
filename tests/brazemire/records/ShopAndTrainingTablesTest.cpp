/*
 * Feeds JSON rows through in-memory table files into the store and training records and checks
 * what they make of them. An absent Json as second argument leaves the file's rows in use, while a
 * usable offered copy takes their place. Gem pack prices take a second route: the store asks a
 * billing source for them by short code and attaches the answers to items it has already read.
 */
#include "RecordsFixture.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/data/records/TrainingData.h"
#include "brazemire/data/records/TrainingRecords.h"
#include "brazemire/objects/chef/Chef.h"
#include "engine/Random.h"

namespace brazemire {
namespace {

using testing::offeredCopy;
using testing::putTable;

// Prices and amounts come as numbers and as text, one of them padded with spaces: "  8.99 " has to
// read as 8.99 and "100" as 100. The tests also lean on two uneven rows: gems_odd, whose short
// code differs from its id, and mystery, whose category is unknown.
constexpr const char* kStore = R"([
    {"item_id": "gems_100", "category": "gems", "gs_shortcode": "gems_100", "usd_cost": "  8.99 ", "gem_received": "100"},
    {"item_id": "gems_odd", "category": "gems", "gs_shortcode": "gems_other", "usd_cost": 1},
    {"item_id": "chef_slot", "category": "features", "gem_cost": "10"},
    {"item_id": "cheswick", "category": "chefs", "chef": "cheswick", "gem_cost": 60},
    {"item_id": "tubs_panda", "category": "skins", "chef": "tubs", "gem_cost": 20},
    {"item_id": "ingredient_pack_gold", "category": "ingredients", "max_ingredient_tier": "Uncommon"},
    {"item_id": "mystery", "category": "hats"}])";

// Answers inside the call itself, so the caller's callback has already run when
// connectWithProductStores returns. Counting the requests tells a fresh question to the source
// apart from an answer out of prices already held.
class FakeBilling final : public ProductDetailsSource {
public:
    void getProductDetails(const std::vector<std::string>& shortcodes,
                           std::function<void(const std::vector<ProductDetail>&)> onSuccess,
                           std::function<void()> onFailure) override {
        ++asked;
        askedFor = shortcodes;
        if (fail) {
            onFailure();
            return;
        }
        // The product ids put com.game. in front of the short code, and the price still has to
        // find its pack. chef_slot is answered although nobody asked for it.
        onSuccess(
            {{"com.game.gems_100", "4,99 EUR"}, {"com.game.gems_other", "1 EUR"}, {"com.game.chef_slot", "9 EUR"}});
    }
    bool fail = false;
    int asked = 0;
    std::vector<std::string> askedFor;
};

TEST(StoreRecords, ItemsTakeTheKindOfTheirCategory) {
    MemoryTableFiles files;
    putTable(files, "store", kStore);
    const auto store = std::make_shared<StoreRecords>(files, engine::Json());
    EXPECT_EQ(store->getItemById("mystery"), nullptr) << "an unknown category is left out";
    const auto gems = std::dynamic_pointer_cast<GemsStoreItem>(store->getItemById("gems_100"));
    ASSERT_NE(gems, nullptr);
    EXPECT_DOUBLE_EQ(gems->getCost(), 8.99);
    EXPECT_EQ(gems->getGemReceived(), 100);
    EXPECT_DOUBLE_EQ(store->getItemById("chef_slot")->getCost(), 10);
    const auto skins = store->getItemsUnderCategory(ItemStoreCategory::SKINS);
    ASSERT_EQ(skins.size(), 1u);
    const auto panda = std::dynamic_pointer_cast<ChefsStoreItem>(skins.front());
    ASSERT_NE(panda, nullptr);
    // With true the skin's short name comes back, panda out of tubs_panda; without it the whole
    // item id does.
    EXPECT_EQ(panda->getSkinID(true), "panda");
    EXPECT_EQ(panda->getSkinID(), "tubs_panda");
    // A skin is a ChefsStoreItem too, yet it is listed under its own category alone, which leaves
    // cheswick as the single entry here.
    EXPECT_EQ(store->getItemsUnderCategory(ItemStoreCategory::CHEFS).size(), 1u);
    const auto pack = std::dynamic_pointer_cast<IngredientsStoreItem>(store->getItemById("ingredient_pack_gold"));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getMaxIngredientTier(), RarityType::UNCOMMON);
}

TEST(StoreRecords, AnyOfferedCopyIsUsedButABrokenOneIsNot) {
    MemoryTableFiles files;
    putTable(files, "store", kStore);
    // The offered rows replace the file's rows and are not merged with them: gems_10 comes from
    // the copy, and gems_100, which only the file has, is gone.
    const StoreRecords older(files, offeredCopy(R"([{"item_id": "gems_10", "category": "gems"}])", "0_0_1"));
    EXPECT_NE(older.getItemById("gems_10"), nullptr);
    EXPECT_EQ(older.getItemById("gems_100"), nullptr);
    // A plain string holds no rows, so the records fall back to the table file.
    const StoreRecords broken(files, engine::Json("not a table"));
    EXPECT_NE(broken.getItemById("gems_100"), nullptr);
}

TEST(StoreRecords, GemPackPricesAreFetchedOnceAndAttachByItemID) {
    MemoryTableFiles files;
    putTable(files, "store", kStore);
    const auto store = std::make_shared<StoreRecords>(files, engine::Json());
    FakeBilling billing;
    billing.fail = true;
    std::vector<bool> heard;
    // A failed request reports false and keeps no prices, which leaves the next call free to ask
    // again.
    store->connectWithProductStores(billing, [&](bool ok) { heard.push_back(ok); });
    EXPECT_FALSE(store->hasProductPrices());
    billing.fail = false;
    store->connectWithProductStores(billing, [&](bool ok) { heard.push_back(ok); });
    // The prices are held by now, so this call hears true without a new request: three answers,
    // but only two questions to the source.
    store->connectWithProductStores(billing, [&](bool ok) { heard.push_back(ok); });
    EXPECT_EQ(heard, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(billing.asked, 2);
    // Only the two gem packs have a short code in the table, so nothing else is asked about.
    EXPECT_EQ(billing.askedFor, (std::vector<std::string>{"gems_100", "gems_other"}));
    const auto priced = std::dynamic_pointer_cast<GemsStoreItem>(store->getItemById("gems_100"));
    EXPECT_EQ(priced->getCurrencyString(), "4,99 EUR");
    EXPECT_EQ(std::dynamic_pointer_cast<GemsStoreItem>(store->getItemById("gems_odd"))->getCurrencyString(),
              std::nullopt)
        << "a pack whose short code is not its id gets no price";
}

TEST(TrainingSuccessFormula, ReadsThePercentageAndTheStatItIsScaledBy) {
    struct Case {
        const char* formula;
        std::optional<ChefTraitType> stat;
        std::optional<double> percent;
    };
    // The percent sign is required: "80" gives no chance at all, and "lots%" has no number before
    // the sign. A stat is found capitalised or in lower case when it directly follows the star;
    // with spaces around the star the 15 is still read but the stat is lost.
    const Case cases[] = {
        {"80%", std::nullopt, 80},
        {"15%*Tenacity", ChefTraitType::TENACITY, 15},
        {"15% * tenacity", std::nullopt, 15},
        {"12.5%", std::nullopt, 12.5},
        {"10%*skill", ChefTraitType::SKILL, 10},
        {"80", std::nullopt, std::nullopt},
        {"lots%", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const TrainingSuccessFormula formula(c.formula);
        EXPECT_EQ(formula.getTraitType(), c.stat) << c.formula;
        EXPECT_EQ(formula.getChanceValue(), c.percent) << c.formula;
    }
}

TEST(TrainingRecords, OffersReadTheirPricesRewardsChancesAndLines) {
    MemoryTableFiles files;
    // One message cell holds several quoted lines parted by a comma and a newline, so class_1 has
    // two success messages. Its null gem cost reads as 0.
    putTable(files, "trainings", R"([
        {"training_ID": "class_1", "cash_cost": 50, "gem_cost": null, "success_chance": "10%*creativity",
         "success_others": "", "success_message": "\"Well done, [[player_chef_name]]!\",\n\"Great\"",
         "fail_message": ""},
        {"training_ID": "meditation_60", "success_others": "Unlocks Trait 3", "success_chance": "80"},
        {"training_ID": "meditation_30", "success_others": "unlock_trait_2"},
        {"training_ID": "odd", "success_others": "unlocks trait 3", "success_chance": "80%"}])");
    const TrainingRecords trainings(files, engine::Json());
    const auto& offers = trainings.getTrainingArray();
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_EQ(offers[0]->getCashCost(), 50);
    EXPECT_EQ(offers[0]->getGemCost(), 0);
    EXPECT_EQ(offers[0]->getSuccessRewardType(), std::nullopt);
    // The reward is recognised by its spelling: "Unlocks Trait 3" and "unlock_trait_2" both count,
    // while "unlocks trait 3" in lower case gives no reward.
    EXPECT_EQ(offers[1]->getSuccessRewardType(), SuccessRewardType::UNLOCK_TRAIT_3);
    EXPECT_EQ(offers[2]->getSuccessRewardType(), SuccessRewardType::UNLOCK_TRAIT_2);
    EXPECT_EQ(offers[3]->getSuccessRewardType(), std::nullopt);

    Chef::Row row;
    row.chefID = "vedori";
    row.baseCreativity = 7;
    const Chef chef(row, GlobalConfig());
    // The percentage is multiplied by the chef's stat: 10% times a creativity of 7 is 0.7. Without
    // a stat the percentage stands alone, so 80% is 0.8 for this chef below.
    EXPECT_DOUBLE_EQ(offers[0]->calculateSuccessChance(chef), 0.7);
    EXPECT_DOUBLE_EQ(offers[1]->calculateSuccessChance(chef), 0) << "a formula without % gives no chance";
    EXPECT_DOUBLE_EQ(offers[2]->calculateSuccessChance(chef), 0);
    EXPECT_DOUBLE_EQ(offers[3]->calculateSuccessChance(chef), 0.8);

    engine::Random random(2);
    const auto line = offers[0]->getRandomSuccessMessage(random);
    ASSERT_TRUE(line.has_value());
    // The pick is random, so either line will do. The placeholder for the chef's name is still in
    // the text at this point.
    EXPECT_TRUE(*line == "Well done, [[player_chef_name]]!" || *line == "Great") << *line;
    // An empty cell gives a single space, whereas a row with no such cell gives no message at all.
    EXPECT_EQ(offers[0]->getRandomFailMessage(random), " ");
    EXPECT_EQ(offers[1]->getRandomFailMessage(random), std::nullopt);
}

} // namespace
} // namespace brazemire
