/*
 * Checks what buying does to a player's gems and belongings: prices, refusals, limits and
 * protection against double charges or credits. A test opens a device session, funds it with
 * giveGems, where each unit adds 100 gems, and buys through purchase or through a raw event when
 * it needs its own ids. Results are read from the answer and again from the stored record through
 * gems or critical, so an answer that disagrees with the stored state is caught. Balances carry
 * over from step to step within a test, so the order of purchases matters.
 */
#include "ServiceFixture.h"

namespace brazemire::backend::testing {
namespace {

class PurchaseRules : public ServiceFixture {};

TEST_F(PurchaseRules, NewAccountHoldsFiveChefSlotsAndNothingBought) {
    std::string session = deviceSession("device-0123456789abcdef");
    Json record = critical(session);
    EXPECT_EQ(record["currentGemAmount"], 0);
    EXPECT_EQ(record["currentChefSlotCount"], 5);
    EXPECT_EQ(record["chefsBought"], Json::array());
    EXPECT_EQ(record["skinsBought"], Json::array());
    EXPECT_EQ(record["equippedSkins"], Json::object());
    EXPECT_EQ(record["adsDisabled"], false);
    EXPECT_EQ(record["recipeSlotCount"], Json::object());
}

// A gem pack costs no gems, so currencyConsumed is 0 while the balance rises. Its details must
// repeat the amount in the code: 10 passes for gems_10, 999 does not. Packs are sold one at a
// time, and neither refusal changes the balance.
TEST_F(PurchaseRules, GemPackCreditsTheAmountOfItsCodeAndChecksItsDetails) {
    std::string session = deviceSession("device-gems-00000000");
    Json bought = purchase(session, "gems_10", 10);
    EXPECT_FALSE(bought.contains("error"));
    EXPECT_EQ(bought["currencyConsumed"], 0);
    EXPECT_EQ(bought["currentCurrencyAmount"], 10);
    EXPECT_EQ(bought["boughtItems"].size(), 1U);

    EXPECT_EQ(purchase(session, "gems_10", 999)["error"], "INVALID_DETAILS");
    EXPECT_EQ(purchase(session, "gems_10", 10, 2)["error"], "INVALID_QUANTITY");
    EXPECT_EQ(gems(session), 10);
}

TEST_F(PurchaseRules, EachGoodCostsItsOnePriceFromTheTables) {
    struct Case {
        const char* code;
        Json details;
        std::int64_t price;
    };
    // The prices add up to 230, so the 500 gems given cover the whole list and 270 remain. A new
    // row has to fit into that remainder.
    const Case cases[] = {
        {"chef_slot", nullptr, 10},
        {"disable_ads", nullptr, 20},
        {"chef_unlock_high", "tubs", 60},
        {"chef_unlock_low", "orsinia", 30},
        {"skin_mid", "tubs_panda", 25},
        {"ingredient_pack_gold", nullptr, 15},
        {"recipe_slot", "jiro", 5},
        {"stat_reset", nullptr, 8},
        {"trait_3", nullptr, 12},
        {"black_market_common", nullptr, 5},
        {"black_market_rare", nullptr, 15},
        {"second_wind", nullptr, 10},
        {"salvage_ingredients", nullptr, 2},
        {"instalearn_recipe", nullptr, 10},
        {"pvp_fee", nullptr, 2},
        // Locations price fast travel differently; the backend never takes more than the cheapest.
        {"fast_travel", nullptr, 1},
    };
    std::string session = deviceSession("device-prices-000000");
    giveGems(session, 5);
    std::int64_t balance = gems(session);
    for (const Case& c : cases) {
        Json bought = purchase(session, c.code, c.details);
        // Fatal on purpose: after one failed purchase every later balance in the loop would be
        // wrong as well.
        ASSERT_FALSE(bought.contains("error")) << c.code << ": " << bought.dump();
        EXPECT_EQ(bought["currencyConsumed"], c.price) << c.code;
        balance -= c.price;
        EXPECT_EQ(bought["currentCurrencyAmount"], balance) << c.code;
    }
    EXPECT_EQ(gems(session), balance);
}

TEST_F(PurchaseRules, RefusalsTakeNothing) {
    struct Case {
        const char* what;
        const char* code;
        Json details;
        const char* error;
    };
    // Several rows use a real item under the wrong code: tubs is sold as chef_unlock_high, not
    // low. The last row puts SQL into the chef id, which must be refused like any other malformed
    // id.
    const Case cases[] = {
        {"unknown good", "golden_spoon", nullptr, "UNKNOWN_GOOD"},
        {"chef not sold under this code", "chef_unlock_low", "tubs", "INVALID_DETAILS"},
        {"chef unlock without a chef", "chef_unlock_high", nullptr, "INVALID_DETAILS"},
        {"skin of another code", "skin_mid", "tubs_tuxedo", "INVALID_DETAILS"},
        {"fee with details", "pvp_fee", "paris", "INVALID_DETAILS"},
        {"recipe slot for no chef", "recipe_slot", nullptr, "INVALID_DETAILS"},
        {"recipe slot for a malformed chef id", "recipe_slot", "Robert'); DROP TABLE players;--", "INVALID_DETAILS"},
    };
    std::string session = deviceSession("device-refusals-0000");
    giveGems(session, 1);
    for (const Case& c : cases) {
        Json answer = purchase(session, c.code, c.details);
        EXPECT_EQ(answer["error"], c.error) << c.what;
        EXPECT_EQ(answer["currencyConsumed"], 0) << c.what;
        EXPECT_EQ(answer["boughtItems"], Json::array()) << c.what;
        // With 100 gems the player could pay for any of the known goods listed, the dearest being
        // 60, so no refusal here can come from a lack of funds.
        EXPECT_EQ(answer["currentCurrencyAmount"], 100) << c.what;
    }
    EXPECT_EQ(gems(session), 100);
}

TEST_F(PurchaseRules, ShortGemsAndOwnedGoodsAreRefused) {
    std::string session = deviceSession("device-owned-0000000");
    EXPECT_EQ(purchase(session, "chef_unlock_high", "tubs")["error"], "INSUFFICIENT_FUNDS");
    giveGems(session, 1);
    EXPECT_FALSE(purchase(session, "chef_unlock_high", "tubs").contains("error"));
    // 40 gems are left against a price of 60, yet the answer is ALREADY_OWNED: ownership is
    // reported ahead of missing funds.
    EXPECT_EQ(purchase(session, "chef_unlock_high", "tubs")["error"], "ALREADY_OWNED");
    // 40 gems are left: a second chef of the same code costs 60.
    EXPECT_EQ(purchase(session, "chef_unlock_high", "cheswick")["error"], "INSUFFICIENT_FUNDS");
    EXPECT_FALSE(purchase(session, "disable_ads").contains("error"));
    // The 20 gems left would pay for this exactly, so only ownership stops it.
    EXPECT_EQ(purchase(session, "disable_ads")["error"], "ALREADY_OWNED");
    Json record = critical(session);
    EXPECT_EQ(record["chefsBought"], Json::array({"tubs"}));
    EXPECT_EQ(record["adsDisabled"], true);
    EXPECT_EQ(record["currentGemAmount"], 20);
}

TEST_F(PurchaseRules, ChefSlotsStopAtTheMost) {
    std::string session = deviceSession("device-slots-0000000");
    giveGems(session, 1);
    // Starts at 6 because a new account already holds 5 slots. Five purchases at 10 gems each
    // reach the limit of 10.
    for (int slots = 6; slots <= 10; ++slots) {
        ASSERT_FALSE(purchase(session, "chef_slot").contains("error"));
        EXPECT_EQ(critical(session)["currentChefSlotCount"], slots);
    }
    EXPECT_EQ(purchase(session, "chef_slot")["error"], "LIMIT_REACHED");
    // Half of the 100 gems remain, so the refusal came from the limit and not from the price.
    EXPECT_EQ(gems(session), 50);
}

TEST_F(PurchaseRules, RecipeSlotsRiseByOneFromTheChefsStartToTwenty) {
    std::string session = deviceSession("device-recipes-00000");
    giveGems(session, 3);
    // Chefs start with different slot counts but share the limit of 20, and each count is kept
    // separately under the chef's id. Jiro's first purchase therefore gives 6 and vedori's gives
    // 11.
    for (auto [chef, start] : {std::pair{"jiro", 5}, std::pair{"vedori", 10}}) {
        for (int slots = start + 1; slots <= 20; ++slots) {
            ASSERT_FALSE(purchase(session, "recipe_slot", chef).contains("error")) << chef << " " << slots;
            EXPECT_EQ(critical(session)["recipeSlotCount"][chef], slots);
        }
        EXPECT_EQ(purchase(session, "recipe_slot", chef)["error"], "LIMIT_REACHED") << chef;
    }
    // 15 slots for jiro and 10 for vedori at 5 gems each.
    EXPECT_EQ(gems(session), 300 - 25 * 5);
}

TEST_F(PurchaseRules, ARequestSentAgainIsAppliedOnceAndAnsweredTheSame) {
    std::string session = deviceSession("device-repeat-000000");
    giveGems(session, 1);
    Json first = event(session, "purchase_virtual_good",
                       {{"virtual_good", {{"shortCode", "pvp_fee"}, {"quantity", 1}, {"details", nullptr}}}}, "fee-1");
    Json again = event(session, "purchase_virtual_good",
                       {{"virtual_good", {{"shortCode", "pvp_fee"}, {"quantity", 1}, {"details", nullptr}}}}, "fee-1");
    // The whole answers are compared, including the balance, so the repeat must return the first
    // result and not a newly computed one. A single fee of 2 leaves 98 of the 100 gems.
    EXPECT_EQ(first, again);
    EXPECT_EQ(gems(session), 98);

    // The id belongs to its player: another player's request with the same id is their own.
    std::string other = deviceSession("device-repeat-111111");
    giveGems(other, 1);
    Json theirs = event(other, "purchase_virtual_good",
                        {{"virtual_good", {{"shortCode", "pvp_fee"}, {"quantity", 1}, {"details", nullptr}}}}, "fee-1");
    EXPECT_EQ(theirs["scriptData"]["purchase_virtual_good_response"]["currentCurrencyAmount"], 98);
}

// A paid pack's grant asked for again under its purchase id, as a device does when the first answer was lost.
TEST_F(PurchaseRules, APaidPackIsCreditedOncePerPurchaseIdAlsoAfterARestart) {
    // Builds the event by hand because the purchase calls elsewhere in these tests carry no
    // purchase id. It sets no request id, unlike the test above, so the repeat has to be
    // recognised by the purchase id alone. The id is taken as Json and passed on unchanged.
    auto grant = [this](const std::string& session, const std::string& code, int gems, const Json& purchaseId) {
        Json good = {{"shortCode", code}, {"quantity", 1}, {"details", gems}, {"purchaseId", purchaseId}};
        return event(session, "purchase_virtual_good",
                     {{"virtual_good", good}})["scriptData"]["purchase_virtual_good_response"];
    };
    const std::string paid = "5f0c3a9e1b7d4e2f8a6c0b3d9e1f2a4c";
    std::string session = deviceSession("device-receipt-00000");
    Json first = grant(session, "gems_10", 10, paid);
    EXPECT_FALSE(first.contains("error")) << first.dump();
    // The flag appears only on a repeat; a first grant leaves the key out instead of setting it to
    // false.
    EXPECT_FALSE(first.contains("alreadyGranted"));
    EXPECT_EQ(first["currentCurrencyAmount"], 10);

    Json again = grant(session, "gems_10", 10, paid);
    EXPECT_FALSE(again.contains("error")) << again.dump();
    // A repeat is a success, not an error: the device gets the same items again, with the balance
    // still at 10.
    EXPECT_EQ(again["boughtItems"], first["boughtItems"]);
    EXPECT_EQ(again["currentCurrencyAmount"], 10);
    EXPECT_EQ(again["alreadyGranted"], true);

    reopen();
    EXPECT_EQ(grant(session, "gems_10", 10, paid)["alreadyGranted"], true) << "the grant is kept in the database";
    EXPECT_EQ(gems(session), 10);
    // A known id with a different pack is neither a repeat nor a new payment, so it is refused and
    // the balance stays at 10.
    EXPECT_EQ(grant(session, "gems_100", 100, paid)["error"], "PURCHASE_ID_TAKEN");
    EXPECT_EQ(grant(session, "gems_10", 10, "b81e2f03c4d5a6e7f8091a2b3c4d5e6f")["currentCurrencyAmount"], 20)
        << "another payment is another grant";
    EXPECT_EQ(gems(session), 20);

    // The id names a payment of its player only.
    std::string other = deviceSession("device-receipt-11111");
    // The same id used by another player counts as a first grant and is credited in full.
    EXPECT_FALSE(grant(other, "gems_10", 10, paid).contains("alreadyGranted"));
    EXPECT_EQ(gems(other), 10);
}

TEST_F(PurchaseRules, MalformedPurchaseIdsAreRefusedAndCreditNothing) {
    struct Case {
        const char* what;
        const char* code;
        Json details;
        Json purchaseId;
        const char* error;
    };
    // Ids of 32 characters pass in the test above; here 6 and 65 characters are refused, as are a
    // number and text with markup. The last row has a well-formed id, but on a good that is paid
    // with gems, so it fails as a matter of details.
    const Case cases[] = {
        {"too short", "gems_10", 10, "abc123", "INVALID_ATTRIBUTE"},
        {"too long", "gems_10", 10, std::string(65, 'a'), "INVALID_ATTRIBUTE"},
        {"not a text", "gems_10", 10, 12345678901234567, "INVALID_ATTRIBUTE"},
        {"markup and quotes", "gems_10", 10, "<b>'; DROP TABLE players;--</b>", "INVALID_ATTRIBUTE"},
        {"on a good paid with gems", "chef_slot", nullptr, "5f0c3a9e1b7d4e2f8a6c0b3d9e1f2a4c", "INVALID_DETAILS"},
    };
    std::string session = deviceSession("device-receipt-bad00");
    for (const Case& c : cases) {
        Json good = {{"shortCode", c.code}, {"quantity", 1}, {"details", c.details}, {"purchaseId", c.purchaseId}};
        Json answer = event(session, "purchase_virtual_good", {{"virtual_good", good}});
        // A refusal can sit in two places: a malformed attribute is reported at the top level of
        // the answer, a broken purchase rule inside the purchase response.
        Json refusal = answer.contains("error") ? answer["error"]["error"]
                                                : answer["scriptData"]["purchase_virtual_good_response"]["error"];
        EXPECT_EQ(refusal, c.error) << c.what << ": " << answer.dump();
    }
    // The player never had gems, so the chef slot row also shows that a misplaced purchase id is
    // reported ahead of missing funds.
    EXPECT_EQ(gems(session), 0);
}

TEST_F(PurchaseRules, WithoutTablesNothingIsSold) {
    // The tables are emptied before the reopen so that the service starts again without them.
    tables.clear();
    reopen();
    std::string session = deviceSession("device-no-tables-000");
    EXPECT_EQ(purchase(session, "gems_100", 100)["error"], "UNKNOWN_GOOD");
    // The five starting slots do not come from the tables, so a new account still has them.
    EXPECT_EQ(critical(session)["currentChefSlotCount"], 5);
}

} // namespace
} // namespace brazemire::backend::testing
