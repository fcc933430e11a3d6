/*
 * Exercises the services around the game that ask the player something or draw for them:
 * purchases, a social identity, profile pictures and the rating prompt, plus the rule for table
 * addresses. `ScriptedDialogs` takes the place of the screen: a service opens a dialog, its
 * callbacks wait in a queue, and the test replies with `choose` or `type`. The fixture attaches
 * the services to one device and gives the same dialogs to those that ask questions. Purchases and
 * the social login must also be started with `initialize` inside the test.
 */
#include "brazemire/accounts/AccountsFixture.h"
#include "brazemire/backend/BackendRecordsSource.h"
#include "brazemire/managers/GameDialogs.h"
#include "brazemire/managers/RatingsManager.h"
#include "brazemire/managers/external/PurchaseManagerAndroid.h"
#include "brazemire/managers/external/SocialProfileManager.h"
#include "brazemire/managers/external/VireloManager.h"
#include "engine/Texture.h"

#include <deque>

namespace brazemire::test {
namespace {

/// Dialogs that the test answers: each choice and text waits in line for the test's reply.
class ScriptedDialogs final : public GameDialogs {
public:
    // Closes at once, because a notification leaves nothing to decide. Only its text is kept for
    // the test.
    void showNotification(const std::string& header, const std::string& body, const std::string&,
                          std::function<void()> onClosed) override {
        shown.push_back(header + ": " + body);
        onClosed();
    }
    void showChoice(const std::string& header, const std::string& body, const std::string&, const std::string&,
                    std::function<void()> onLeft, std::function<void()> onRight) override {
        shown.push_back(header + ": " + body);
        choices.emplace_back(std::move(onLeft), std::move(onRight));
    }
    void askText(const std::string& title, const std::string&, const std::string&,
                 std::function<void(std::optional<std::string>)> onClosed) override {
        shown.push_back(title);
        texts.push_back(std::move(onClosed));
    }
    // Reports a registration straight away with a null value, so no flow can get stuck waiting for
    // a login scene.
    void showLoginScene(LoginManager&, CredentialsCallback, CredentialsCallback onRegistered) override {
        onRegistered(engine::Json(nullptr));
    }
    // Answers the oldest open choice; true takes the left button. An empty queue fails the test
    // here, as `front` on an empty deque is undefined behaviour.
    void choose(bool left) {
        ASSERT_FALSE(choices.empty());
        // The callbacks are moved out and the entry removed before either one runs. A callback may
        // open another choice, as the rating prompt does, and it then finds the queue already up
        // to date.
        auto [onLeft, onRight] = std::move(choices.front());
        choices.pop_front();
        (left ? onLeft : onRight)();
    }
    // Same order as in `choose`: the text goes to the oldest open question, which is removed
    // before its callback runs.
    void type(std::optional<std::string> text) {
        ASSERT_FALSE(texts.empty());
        auto onClosed = std::move(texts.front());
        texts.pop_front();
        onClosed(std::move(text));
    }

    // Grows with each dialog and is not shortened by an answer, so `back()` is the newest text
    // even when that dialog has been dealt with.
    std::vector<std::string> shown;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> choices;
    std::deque<std::function<void(std::optional<std::string>)>> texts;
};

class ExternalServicesTest : public ::testing::Test {
protected:
    // `pictures` gets no dialogs since it has no questions to ask. Sharing one object among the
    // others means their choices would queue together, in the order they were opened.
    void SetUp() override {
        device.root->addComponent(billing);
        device.root->addComponent(social);
        device.root->addComponent(pictures);
        device.root->addComponent(ratings);
        billing->setDialogs(dialogs);
        social->setDialogs(dialogs);
        ratings->setDialogs(dialogs);
    }

    // The order of these members matters, as they are built from top to bottom: `device` uses
    // `backend.service`, and `ratings` takes pointers to the clock and network inside `device`.
    SharedBackend backend;
    Device device{backend.service};
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<PurchaseManagerAndroid> billing = std::make_shared<PurchaseManagerAndroid>();
    std::shared_ptr<VireloManager> social = std::make_shared<VireloManager>();
    std::shared_ptr<SocialProfileManager> pictures = std::make_shared<SocialProfileManager>();
    // Because it points at the device's own clock and network, a test can move time or cut the
    // connection and the next call sees it.
    std::shared_ptr<RatingsManager> ratings = std::make_shared<RatingsManager>(&device.clock, &device.network);
};

TEST_F(ExternalServicesTest, TestPurchasesAreConfirmedPlainlyAndConsumed) {
    std::vector<std::string> outcomes;
    // `code` is captured by copy because the outcome may arrive after `buy` has returned. The
    // other capture is a reference to a list that lives as long as the test.
    auto buy = [&](const std::string& code) {
        billing->purchaseProduct(
            code, [&outcomes, code] { outcomes.push_back(code + " bought"); },
            [&outcomes, code] { outcomes.push_back(code + " failed"); });
    };
    buy("gems_10");
    EXPECT_EQ(outcomes, std::vector<std::string>{"gems_10 failed"}) << "before the service is ready: at once";
    // The service becomes ready by the next frame; a purchase before that fails inside the call
    // itself.
    billing->initialize();
    device.frame();
    ASSERT_TRUE(billing->isServiceReady());

    buy("gems_10");
    ASSERT_EQ(dialogs->choices.size(), 1u);
    EXPECT_NE(dialogs->shown.back().find("No money is charged"), std::string::npos) << dialogs->shown.back();
    dialogs->choose(true);
    // The purchase answers some time after the choice, so the device runs for half a second before
    // the outcomes are read.
    device.until([] { return false; }, 0.5);
    buy("gems_100");
    dialogs->choose(false);
    device.until([] { return false; }, 0.5);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"gems_10 failed", "gems_10 bought", "gems_100 failed"}));

    // Only the newer of two purchases can answer.
    buy("gems_10");
    buy("gems_50");
    // The first reply confirms gems_10, which the later purchase has replaced, so it adds nothing.
    // The second confirms gems_50, and the list grows from three entries to four, not five.
    dialogs->choose(true);
    dialogs->choose(true);
    device.until([] { return false; }, 0.5);
    EXPECT_EQ(outcomes.back(), "gems_50 bought");
    EXPECT_EQ(outcomes.size(), 4u);

    std::vector<device::ProductDetails> details;
    // Asked with the short code and answered with the full product id. The failure callback does
    // nothing, so a failure would show as an empty list in the size check.
    billing->getProductDetails(
        {"gems_10"}, [&details](const auto& d) { details = d; }, [] {});
    device.frame();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].itemId, PurchaseManagerAndroid::fullProductId("gems_10"));
}

// The token has the form name, colon, secret. The first half of the test covers how it is
// obtained, the second how the backend ties the name to the secret it first saw.
TEST_F(ExternalServicesTest, TheSocialIdentityNeedsConsentAndKeepsItsSecretOnTheDevice) {
    social->initialize();
    std::vector<std::string> tokens;
    // Stays connected, unlike `connectOnce`, so that a repeated login adds a second entry.
    social->signalToCallOnLoggedIn.connect(*device.root,
                                           [&tokens](const std::string& token) { tokens.push_back(token); });
    social->loginToFacebook();
    dialogs->choose(false);
    EXPECT_TRUE(tokens.empty()) << "declined: nothing is emitted";
    social->loginToFacebook();
    dialogs->choose(true);
    // The spaces around the name are trimmed before the token is made, hence the check for "Ann:"
    // at its very start.
    dialogs->type(std::string("  Ann  "));
    ASSERT_EQ(tokens.size(), 1u);
    const std::string token = tokens[0];
    // `rfind` with position 0 can match only at the beginning, so a result of 0 means the token
    // starts with the name. The length check then asks for at least 16 characters of secret: 4 +
    // 16 = 20.
    EXPECT_EQ(token.rfind("Ann:", 0), 0u);
    EXPECT_GE(token.size(), std::string("Ann:").size() + 16);
    social->loginToFacebook();
    EXPECT_EQ(tokens, (std::vector<std::string>{token, token})) << "already logged in: the same token at once";
    EXPECT_FALSE(device.store->get(device::LocalSocialNetwork::kSecretKey).has_value());

    // The backend takes the identity; another device typing the same name has another secret and is refused.
    device.connect();
    // The identity is linked to an account that is already logged in, here the device account.
    ASSERT_TRUE(device.logInAtStart());
    std::optional<bool> linked;
    device.session->signalOnAuthenticated().connectOnce(*device.root,
                                                        [&linked](bool ok, const std::string&) { linked = ok; });
    device.session->connectToFacebook(token, false, false, true, true, true);
    ASSERT_TRUE(device.until([&linked] { return linked.has_value(); }));
    EXPECT_TRUE(*linked);
    EXPECT_TRUE(device.session->getIsAccountLinkedToFacebook());

    Device other(backend.service);
    other.connect();
    std::optional<bool> impostor;
    other.session->signalOnAuthenticated().connectOnce(*other.root,
                                                       [&impostor](bool ok, const std::string&) { impostor = ok; });
    // The same name with a made-up secret of 32 letters. It must be refused because the backend
    // already knows "Ann" by another secret; the name alone proves nothing.
    other.session->connectToFacebook("Ann:" + std::string(32, 'a'), true);
    ASSERT_TRUE(other.until([&impostor] { return impostor.has_value(); }));
    EXPECT_FALSE(*impostor);

    // A name of spaces only has nothing left after trimming. A colon is refused, being the mark
    // that separates name and secret in the token. The last entry has 25 characters and is too
    // long, while inner spaces and hyphens are fine.
    const std::pair<const char*, bool> names[] = {
        {"Ann", true}, {"   ", false}, {"a:b", false}, {"Chef Ann-2", true}, {"0123456789012345678901234", false}};
    for (const auto& [name, usable] : names) {
        EXPECT_EQ(device::LocalSocialNetwork::cleanName(name).has_value(), usable) << name;
    }
}

// An id is drawn once and its texture kept, so the second request returns the same object and not
// just an equal picture. The picture depends only on the id, which the byte comparisons of
// `drawPicture` check.
TEST_F(ExternalServicesTest, ProfilePicturesAreDrawnOnceAnIdAndAlike) {
    std::vector<std::shared_ptr<engine::Texture>> got;
    pictures->getProfilePicTexture("ann", [&got](auto texture) { got.push_back(texture); });
    EXPECT_TRUE(got.empty()) << "a new picture comes on a later frame";
    device.frame();
    ASSERT_EQ(got.size(), 1u);
    pictures->getProfilePicTexture("ann", [&got](auto texture) { got.push_back(texture); });
    ASSERT_EQ(got.size(), 2u) << "a known picture comes at once";
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(SocialProfileManager::drawPicture("ann"), SocialProfileManager::drawPicture("ann"));
    EXPECT_NE(SocialProfileManager::drawPicture("ann"), SocialProfileManager::drawPicture("bea"));
    // The middle and the ring always differ; the pixel at the centre and one halfway out show them.
    constexpr int kSize = SocialProfileManager::kPictureSize;
    const auto colourAt = [](const std::vector<std::uint8_t>& rgba, int x, int y) {
        // Pixels are stored row by row with four bytes each. For x = 3 and y = 2 the pixel index
        // is 2 * `kSize` + 3, and the byte offset four times that.
        const auto at = static_cast<std::size_t>(y * kSize + x) * 4;
        // Three of the four bytes are returned; alpha is left out so that only the colour is
        // compared.
        return std::vector<std::uint8_t>(rgba.begin() + static_cast<std::ptrdiff_t>(at),
                                         rgba.begin() + static_cast<std::ptrdiff_t>(at) + 3);
    };
    // The colours come from the id, so a single picture could differ by luck. Many ids make a
    // clash between middle and ring likely to be seen.
    for (int player = 0; player < 64; ++player) {
        const auto rgba = SocialProfileManager::drawPicture("player_" + std::to_string(player));
        // The second point lies straight above the centre. For a size of 100 it would be at y = 50
        // - 30 = 20. Multiplying before dividing matters, since 3 / 10 alone is 0 in integers.
        EXPECT_NE(colourAt(rgba, kSize / 2, kSize / 2), colourAt(rgba, kSize / 2, kSize / 2 - kSize * 3 / 10))
            << "player_" << player;
    }
}

// Walks through the conditions one at a time: network, fame level, a day since the last prompt,
// and not yet rated. Time is moved by adding to the clock, so nothing really waits.
TEST_F(ExternalServicesTest, TheRatingPromptWaitsADayAndEndsOnceRated) {
    device.network.setOn(false);
    EXPECT_FALSE(ratings->canShowRatingsPage(3)) << "without a network";
    device.network.setOn(true);
    EXPECT_FALSE(ratings->canShowRatingsPage(2)) << "below the fame level";
    ASSERT_TRUE(ratings->canShowRatingsPage(3));
    ratings->showRatingsPage();
    // Declining still counts as a prompt, which is why the next check fails even with a higher
    // fame level.
    dialogs->choose(false);
    EXPECT_FALSE(ratings->canShowRatingsPage(5)) << "prompted less than a day ago";
    // Exactly one day, 24 * 3,600 seconds, is already enough.
    device.clock.seconds += 86'400;
    ASSERT_TRUE(ratings->canShowRatingsPage(5));
    ratings->showRatingsPage();
    dialogs->choose(true);
    // Accepting the first choice opens a second one, and only after both are accepted is the game
    // counted as rated.
    dialogs->choose(true);
    EXPECT_TRUE(ratings->hasAlreadyRated());
    // Ten days are far beyond the waiting time, so the refusal below can come only from the
    // rating. The flag is also read from the stored record, which shows that it was saved.
    device.clock.seconds += 10 * 86'400;
    EXPECT_FALSE(ratings->canShowRatingsPage(5));
    EXPECT_TRUE(device.storedJson(SaveManager::kRatingsManagerSaveData)["hasRated"].boolean());
}

// `tableNameAt` returns the table's bare name, or an empty string when the address is not a table
// of this backend. Refused here are a path that climbs out of the folder, another file ending,
// another host, and a file with no name before ".json".
TEST_F(ExternalServicesTest, TablesTheBackendServesAreFetchedFromItByName) {
    const std::string base = "http://127.0.0.1:8080";
    const std::pair<std::string, std::string> cases[] = {
        {base + "/tables/store.json", "store"}, {base + "/tables/../secrets.json", ""},
        {base + "/tables/store.txt", ""},       {"https://elsewhere.example/tables/store.json", ""},
        {base + "/tables/.json", ""},
    };
    for (const auto& [url, name] : cases) {
        EXPECT_EQ(BackendRecordsSource::tableNameAt(base, url), name) << url;
    }
}

} // namespace
} // namespace brazemire::test
