#include "brazemire/managers/RecordsManager.h"

#include "RecordsFixture.h"
#include "brazemire/data/records/RecordsBackend.h"
#include "brazemire/data/records/RecordsStorage.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/data/records/TipsRecords.h"
#include "brazemire/objects/chef/Chef.h"
#include "engine/Disposable.h"
#include "engine/Random.h"
#include "engine/SceneWorld.h"

#include <deque>
#include <map>

namespace brazemire {
namespace {

using Pending = std::deque<std::function<void()>>;

/// The device's storage, answering on a later frame like the real one.
class FakeStorage final : public RecordsStorage {
public:
    explicit FakeStorage(Pending& pending) : _pending(pending) {}

    void loadVersions(const engine::Disposable& owner, Answer answer, engine::Json fallback) override {
        // The value is chosen when the question is asked, not when the answer is delivered, so a
        // save in between does not change which one was picked.
        answerLater(owner, std::move(answer), versions.isAbsent() ? fallback : versions);
    }
    void saveVersions(const engine::Json& saved) override {
        versions = saved;
        // Counted because a test has to tell that no save happened at all, which the saved value
        // alone might not show.
        ++versionSaves;
    }
    void loadCopy(const std::string& tableName, const engine::Disposable& owner, Answer answer,
                  engine::Json fallback) override {
        const auto found = copies.find(tableName);
        answerLater(owner, std::move(answer), found == copies.end() ? fallback : found->second);
    }
    void saveCopy(const std::string& tableName, const engine::Json& copy) override { copies[tableName] = copy; }

    engine::Json versions;
    int versionSaves = 0;
    std::map<std::string, engine::Json> copies;

private:
    // Queues an answer that is dropped if its owner has gone by the time it is due. The weak
    // pointer keeps the token from being held alive by the queue, and alive() is asked as well
    // because a token can still exist after its owner has ended. The lambda holds nothing of the
    // storage itself, so a test may replace the storage while answers are waiting.
    void answerLater(const engine::Disposable& owner, Answer answer, engine::Json value) {
        std::weak_ptr<engine::LifeToken> alive = owner.lifeToken();
        _pending.push_back([alive, answer = std::move(answer), value = std::move(value)] {
            if (const auto token = alive.lock(); token && token->alive()) {
                answer(value);
            }
        });
    }
    Pending& _pending;
};

/// A backend that answers what it is told to, or stays silent where it has nothing to say.
class FakeBackend final : public RecordsBackend {
public:
    explicit FakeBackend(Pending& pending) : _pending(pending) {}

    bool isLoggedIn() const override { return loggedIn; }
    void getLiveJsonDataVersions(const std::string&, Answer answer) override {
        // Counted before looking for an answer, so a request that meets silence is still seen by
        // the tests.
        ++versionRequests;
        if (liveVersions) {
            _pending.push_back([answer, value = *liveVersions] { answer(value); });
        }
    }
    void getLatestJsonUrls(const std::string&, const std::vector<std::string>& names, Answer answer) override {
        urlRequests.push_back(names);
        if (urls) {
            _pending.push_back([answer, value = *urls] { answer(value); });
        }
    }
    // A URL without a body gets no answer at all, not a failure, so the manager has to end the
    // wait itself. The URL is noted in either case, which lets a test check what was asked for.
    void download(const std::string& url, std::size_t, Download answer) override {
        downloads.push_back(url);
        const auto found = bodies.find(url);
        if (found != bodies.end()) {
            _pending.push_back([answer, body = found->second] { answer(body); });
        }
    }

    bool loggedIn = true;
    // Empty means that the backend stays silent. That differs from holding a null JSON value,
    // which is delivered as an answer.
    std::optional<engine::Json> liveVersions;
    std::optional<engine::Json> urls;
    std::map<std::string, std::shared_ptr<const std::string>> bodies;
    int versionRequests = 0;
    std::vector<std::vector<std::string>> urlRequests;
    std::vector<std::string> downloads;

private:
    Pending& _pending;
};

engine::Json json(const std::string& text) {
    auto parsed = engine::Json::parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed ? *parsed : engine::Json();
}

// Makes a version answer in which each known table is at 1_0_0, the version the packaged test
// tables carry, so that only the tables in changed look newer. The two entries that are not tables
// stand among the versions so that the manager has to leave them out.
engine::Json announcing(const std::map<std::string, std::string>& changed) {
    engine::Json versions = engine::Json::object();
    versions.set("_id", "abc");
    versions.set("build_version", "brazemire");
    for (const char* name : RecordsManager::kRecordsArray) {
        versions.set(name, "1_0_0");
    }
    // Runs after the defaults so that it overrides them, and also adds names the game does not
    // know: {"tips": "1_0_1"} replaces one entry, while an unknown table becomes an extra one.
    for (const auto& [name, version] : changed) {
        versions.set(name, version);
    }
    engine::Json answer = engine::Json::object();
    answer.set("json_versions", versions);
    return answer;
}

constexpr const char* kNewerTips = R"({"version": "1_0_1", "data": {"n1": {"location": "global", "tip": "Newer"}}})";

/// A billing service that knows one price and answers at once.
class OnePriceBilling final : public ProductDetailsSource {
public:
    void getProductDetails(const std::vector<std::string>& shortcodes,
                           std::function<void(const std::vector<ProductDetail>&)> onSuccess,
                           std::function<void()>) override {
        askedFor.push_back(shortcodes);
        // Answers before the call returns, and with the same price whatever was asked, so a test
        // has to look at askedFor to see the request.
        onSuccess({{"com.example.gems_100", "4.99 EUR"}});
    }
    std::vector<std::vector<std::string>> askedFor;
};

class RecordsManagerTest : public ::testing::Test {
protected:
    // Only these three tables are packaged, so each full build in these tests also has to finish
    // with the others absent.
    RecordsManagerTest() {
        auto packaged = std::make_shared<MemoryTableFiles>();
        testing::putTable(*packaged, "tips", R"({"p1": {"location": "global", "tip": "Packaged"}})");
        testing::putTable(*packaged, "chefs", R"({"vedori": {"name": "Vedori", "gender": "male"}})");
        testing::putTable(*packaged, "store",
                          R"([{"item_id": "gems_100", "category": "gems", "gs_shortcode": "gems_100"}])");
        files = packaged;
    }

    // Starts a manager, ending the previous one first. The extra frame delivers or drops the
    // answers the old one was still waiting for before the new one joins the scene. Storage,
    // backend and billing are handed over here, so a test has to set or replace them before this
    // call.
    std::shared_ptr<RecordsManager> startTitle() {
        if (manager) {
            manager->dispose();
            frame();
        }
        manager = std::make_shared<RecordsManager>(RecordsManager::Sources{storage, backend, random, {}, billing});
        world.root->addComponent(manager);
        return manager;
    }

    void frame() {
        world.frame();
        Pending now;
        // Swapping the queue out first means that an answer which asks a new question gets its
        // reply on the next frame. It also keeps the loop valid, since new entries go into pending
        // and not into the deque being walked.
        now.swap(pending);
        for (auto& answer : now) {
            answer();
        }
    }

    /// Runs frames until the flag is set, and tells how many seconds that took; fails past the limit.
    double runUntil(const bool& done, double limitSeconds = 30) {
        const double start = world.elapsed;
        // The flag is a reference to the caller's variable, which a callback sets during frame().
        // The limit counts scene seconds, so a callback that never comes fails the test instead of
        // hanging it.
        while (!done && world.elapsed - start < limitSeconds) {
            frame();
        }
        EXPECT_TRUE(done) << "still waiting after " << limitSeconds << " s";
        return world.elapsed - start;
    }

    void checkVersions() {
        bool done = false;
        int calls = 0;
        manager->loadAndPrepareVersions([&] {
            done = true;
            ++calls;
        });
        runUntil(done);
        // Runs on past the backend patience, so that a timer left over from the check would fire
        // now and raise calls to 2. The counter is a local captured by reference, so this wait has
        // to happen before the method returns.
        world.runFor(11);
        EXPECT_EQ(calls, 1);
    }

    double buildTables() {
        bool done = false;
        int calls = 0;
        manager->loadAllRecords(files, [&] {
            done = true;
            ++calls;
        });
        // The time is taken before the extra eleven seconds, so the result covers the build alone.
        const double seconds = runUntil(done);
        world.runFor(11);
        EXPECT_EQ(calls, 1);
        return seconds;
    }

    // Tells which copy of the tips won, by its text. The tables that should win hold a single
    // global tip each, so the draw has one candidate and the seed does not matter. It needs a
    // finished build, because there are no tip records before it.
    std::string globalTip() {
        engine::Random draw(1);
        const auto tip = manager->getTipRecords()->fetchRandomGlobalTip(draw);
        return tip ? tip->getTipText() : "";
    }

    engine::testing::SceneWorld world;
    // Has to be declared before the storage and the backend, whose initializers take a reference
    // to it.
    Pending pending;
    engine::Random random{5};
    std::shared_ptr<FakeStorage> storage = std::make_shared<FakeStorage>(pending);
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>(pending);
    // Stays null unless a test sets it before startTitle().
    std::shared_ptr<ProductDetailsSource> billing;
    std::shared_ptr<const TableFiles> files;
    std::shared_ptr<RecordsManager> manager;
};

TEST_F(RecordsManagerTest, AFirstStartBuildsEveryTableFromThePackagedFilesInTimedSteps) {
    backend->liveVersions = announcing({});
    startTitle();
    checkVersions();
    ASSERT_TRUE(manager->getRecordsToRequest().has_value());
    EXPECT_TRUE(manager->getRecordsToRequest()->empty()) << "_id and build_version are no tables";
    EXPECT_EQ(manager->getTipRecords(), nullptr);

    bool done = false;
    manager->loadAllRecords(files, [&] { done = true; });
    // Advances the scene without emptying the queue, so the storage answers pile up until
    // runUntil() delivers them. The span has room for 26 steps of 0.2 s.
    world.runFor(5.2);
    EXPECT_EQ(manager->getCompetitionRecords(), nullptr) << "device copies are read first, one every 0.2 s";
    const double seconds = runUntil(done);
    EXPECT_LT(seconds, 1.5);
    EXPECT_EQ(globalTip(), "Packaged");
    EXPECT_NE(manager->getTileCostRecords(), nullptr);
    EXPECT_NE(manager->getIngredientPoolRecords(), nullptr);
    EXPECT_EQ(storage->versions["tips"].text(), "1_0_0");
    EXPECT_TRUE(backend->urlRequests.empty() || backend->urlRequests.front().empty());

    bool again = false;
    manager->loadAllRecords(files, [&] { again = true; });
    // No frame runs between the call and this check, so the callback has to come from inside the
    // call.
    EXPECT_TRUE(again) << "a second build calls back at once";
}

TEST_F(RecordsManagerTest, ANewerTableIsFetchedAloneStoredAndUsedAfterARestartWithoutARequest) {
    backend->liveVersions = announcing({{"tips", "1_0_1"}});
    backend->urls = json(R"({"tips": "https://tables.example/tips.json"})");
    backend->bodies["https://tables.example/tips.json"] = std::make_shared<const std::string>(kNewerTips);
    startTitle();
    checkVersions();
    EXPECT_EQ(*manager->getRecordsToRequest(), std::vector<std::string>{"tips"});
    buildTables();
    EXPECT_EQ(backend->urlRequests, (std::vector<std::vector<std::string>>{{"tips"}}));
    EXPECT_EQ(globalTip(), "Newer");
    EXPECT_EQ(storage->copies["tips"]["version"].text(), "1_0_1");
    EXPECT_EQ(storage->versions["tips"].text(), "1_0_1");

    // The storage now holds the new tips and their version, so the same announcement no longer
    // differs from what the device has.
    startTitle();
    checkVersions();
    EXPECT_TRUE(manager->getRecordsToRequest()->empty());
    buildTables();
    EXPECT_EQ(backend->urlRequests.size(), 1u) << "nothing is asked for after the restart";
    EXPECT_EQ(globalTip(), "Newer");
}

TEST_F(RecordsManagerTest, ASilentBackendDelaysTheTitleAndTheBuildByTenSecondsAtMost) {
    startTitle();
    bool checked = false;
    manager->loadAndPrepareVersions([&] { checked = true; });
    const double waited = runUntil(checked);
    // The extra 0.1 s leaves room for the frames in which the time-out is noticed and passed on.
    EXPECT_LE(waited, RecordsManager::kBackendPatienceSeconds + 0.1);
    EXPECT_FALSE(storage->versions.isObject());

    // Now the versions are answered but the addresses are not, so this time the silence meets the
    // build and not the check.
    backend->liveVersions = announcing({{"tips", "1_0_1"}});
    startTitle();
    checkVersions();
    const double building = buildTables();
    // Adds up the reading of the device copies, one full wait for the backend, the building steps
    // and a little slack. With a patience of ten seconds that is 5.2 + 10 + 1.0 + 0.2 = 16.4 s.
    EXPECT_LE(building, 5.2 + RecordsManager::kBackendPatienceSeconds + 1.0 + 0.2);
    EXPECT_EQ(globalTip(), "Packaged");
    // Saving the announced 1_0_1 here would make the next check believe the table had arrived, and
    // it would not be requested again.
    EXPECT_EQ(storage->versions["tips"].text(), "1_0_0") << "a table that was not stored is not current";

    startTitle();
    checkVersions();
    EXPECT_EQ(*manager->getRecordsToRequest(), std::vector<std::string>{"tips"}) << "so it is asked for again";
}

TEST_F(RecordsManagerTest, BadOfferedTablesLoseToThePackagedOnes) {
    struct Case {
        const char* name;
        const char* urls;
        // Left empty, no body is registered for the address, so the download is met with silence.
        std::optional<std::string> body;
    };
    // The first cases spoil the content and the later ones the address. Those with a bad address
    // carry sound newer tips, so a wrongly accepted address would show up as the tip "Newer". The
    // bad contents mostly claim version 9_9_9, above the packaged 1_0_0, so being older cannot be
    // what makes them lose.
    const Case cases[] = {
        {"a failed download", R"({"tips": "https://tables.example/tips.json"})", std::nullopt},
        {"a broken file", R"({"tips": "https://tables.example/tips.json"})", std::string("{\"version\": ")},
        {"a file without rows", R"({"tips": "https://tables.example/tips.json"})",
         std::string(R"({"version": "9_9_9", "data": {}})")},
        {"rows of the wrong kind", R"({"tips": "https://tables.example/tips.json"})",
         std::string(R"({"version": "9_9_9", "data": "all of them"})")},
        {"a list where the table keys its rows", R"({"tips": "https://tables.example/tips.json"})",
         std::string(R"({"version": "9_9_9", "data": [{"location": "global", "tip": "Listed"}]})")},
        {"rows that are no records", R"({"tips": "https://tables.example/tips.json"})",
         std::string(R"({"version": "9_9_9", "data": {"p1": "Offered"}})")},
        {"an address that is no web address", R"({"tips": "file:///etc/passwd"})", std::string(kNewerTips)},
        {"an address with blanks", R"({"tips": "https://tables.example/a b.json"})", std::string(kNewerTips)},
        {"an undefined address", R"({"tips": "undefined"})", std::string(kNewerTips)},
        {"no addresses", "null", std::string(kNewerTips)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh device and backend for each case, so that nothing stored or requested by one can
        // decide the next.
        storage = std::make_shared<FakeStorage>(pending);
        backend = std::make_shared<FakeBackend>(pending);
        backend->liveVersions = announcing({{"tips", "1_0_1"}, {"unknown_table", "1_0_1"}});
        backend->urls = json(c.urls);
        if (c.body) {
            // The body is registered under the very address on offer, however odd, so the fake
            // would serve it if the manager asked.
            const auto url = backend->urls->operator[]("tips").text();
            backend->bodies[url] = std::make_shared<const std::string>(*c.body);
        }
        startTitle();
        checkVersions();
        EXPECT_EQ(*manager->getRecordsToRequest(), std::vector<std::string>{"tips"}) << "only the game's tables";
        buildTables();
        EXPECT_EQ(globalTip(), "Packaged");
        EXPECT_EQ(storage->copies.count("tips"), 0u);
        EXPECT_EQ(storage->versions["tips"].text(), "1_0_0");
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check. It also passes when nothing was downloaded, as a refused address requires.
        for (const auto& url : backend->downloads) {
            EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
        }
    }
}

TEST_F(RecordsManagerTest, ABrokenDeviceCopyLosesToThePackagedTable) {
    // Both copies claim a higher version than the packaged tables but hold no usable rows, one
    // null and one an empty list, so the version alone must not decide.
    storage->copies["tips"] = json(R"({"version": "5_0_0", "data": null})");
    storage->copies["chefs"] = json(R"({"version": "5_0_0", "data": []})");
    backend->loggedIn = false;
    startTitle();
    buildTables();
    EXPECT_EQ(globalTip(), "Packaged");
    EXPECT_TRUE(manager->doesChefExist(ChefID("vedori")));
    EXPECT_EQ(storage->versionSaves, 0) << "without a version check no versions are saved";
}

TEST_F(RecordsManagerTest, TheBuiltStoreAsksTheBillingForItsGemPackPricesOnce) {
    // Kept under its own type as well, because the fixture's pointer gives no access to askedFor.
    const auto prices = std::make_shared<OnePriceBilling>();
    billing = prices;
    backend->loggedIn = false;
    startTitle();
    buildTables();
    ASSERT_TRUE(manager->getStoreRecords());
    // Compares the whole list of requests, so a second request during the extra seconds of
    // buildTables() would fail here too.
    EXPECT_EQ(prices->askedFor, (std::vector<std::vector<std::string>>{{"gems_100"}}));
    const auto pack = std::dynamic_pointer_cast<GemsStoreItem>(manager->getStoreRecords()->getItemById("gems_100"));
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->getCurrencyString(), "4.99 EUR");
}

TEST_F(RecordsManagerTest, ASecondCheckWhileTablesAreListedCallsBackAtOnce) {
    backend->liveVersions = announcing({{"tips", "1_0_1"}});
    startTitle();
    checkVersions();
    bool again = false;
    // The first check left "tips" waiting to be requested, so this one has to call back without a
    // frame and without asking the backend again.
    manager->loadAndPrepareVersions([&] { again = true; });
    EXPECT_TRUE(again);
    EXPECT_EQ(backend->versionRequests, 1);
}

TEST_F(RecordsManagerTest, NoChefIsFoundBeforeTheBuildAndAfterItTheKeptOneIsHandedOut) {
    backend->loggedIn = false;
    startTitle();
    EXPECT_EQ(manager->fetchChefData(ChefID("vedori")), nullptr) << "nothing before the build";
    buildTables();
    const auto member = manager->fetchChefData(ChefID("vedori"));
    ASSERT_NE(member, nullptr);
    // Compares the pointers, not the contents: a second fetch has to hand out the same chef and
    // not an equal copy.
    EXPECT_EQ(manager->fetchChefData(ChefID("vedori")), member);
}

TEST_F(RecordsManagerTest, UrlsAreCheckedBeforeAnythingIsFetched) {
    EXPECT_TRUE(RecordsManager::isAcceptableUrl("https://tables.example/tips.json"));
    // The scheme may be in capitals, and plain http with a port is accepted as well.
    EXPECT_TRUE(RecordsManager::isAcceptableUrl("HTTP://127.0.0.1:8080/tables/tips.json"));
    // Covers other schemes, a bare path, a missing host, blanks and line breaks, and a second
    // "://" further along.
    for (const char* bad : {"", "ftp://x/tips.json", "/tables/tips.json", "https://", "https://a b", "https://x/\n",
                            "javascript:alert(1)", "https://x/a://b"}) {
        EXPECT_FALSE(RecordsManager::isAcceptableUrl(bad)) << bad;
    }
    // The prefix has ten characters, so this address is exactly ten over the limit and is refused
    // for its length alone.
    EXPECT_FALSE(RecordsManager::isAcceptableUrl("https://x/" + std::string(RecordsManager::kMaxUrlLength, 'a')));
}

} // namespace
} // namespace brazemire
