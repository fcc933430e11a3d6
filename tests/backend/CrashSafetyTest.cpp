/*
 * Checks that purchases survive a server process killed without warning. The test starts the real
 * server binary on a free port, lets several threads buy at once, kills the process in the middle
 * and starts another on the same database. It then sends each fee again under its old request id
 * and compares answers and the final gem count. The order matters: the old process must be gone
 * before the new one opens the database and port, and the buyers must be joined before their
 * answers are read without the lock.
 */
#include "ServiceFixture.h"

#include <chrono>
#include <csignal>
#include <httplib.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace brazemire::backend::testing {
namespace {

using namespace std::chrono_literals;

// Binds a socket to port 0, which makes the system choose a free port, reads the choice back and
// closes the socket so that the server can take the port. Returns 0 when binding fails.
int freeLoopbackPort() {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(probe);
        return 0;
    }
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

/// One brazemire-server process that the test starts, and kills by its own id.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& database, int port) {
        // The argument strings are built before fork(), so the child has nothing to do but start
        // the server.
        std::string listen = "127.0.0.1:" + std::to_string(port);
        std::string db = database.string();
        std::string tables = fixtureTables().string();
        _pid = ::fork();
        // Only the child comes in here. execl() returns only if it fails, and _exit() then ends
        // the child without running the test program's own cleanup a second time.
        if (_pid == 0) {
            ::execl(BRAZEMIRE_SERVER_BINARY, BRAZEMIRE_SERVER_BINARY, "--listen", listen.c_str(), "--db", db.c_str(),
                    "--tables", tables.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        httplib::Client client("127.0.0.1", port);
        // Asks for up to 100 times with 50 ms between, about five seconds. If the server never
        // answers, the constructor still returns normally, so callers must check ready().
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (auto health = client.Get("/health"); health && health->status == 200) {
                _ready = true;
                return;
            }
            std::this_thread::sleep_for(50ms);
        }
    }
    ~ServerProcess() {
        // Skipped after killHard() or a failed fork(), both of which leave -1. Otherwise the
        // process is asked to end and waited for, so none outlives the test.
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    bool ready() const { return _ready; }
    // SIGKILL cannot be caught, so the server gets no chance to flush or close anything. Waiting
    // here makes sure it is gone before a successor uses the same files. Requires a running child.
    void killHard() {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        // Keeps the destructor from signalling an id that the system may have given to another
        // process.
        _pid = -1;
    }

private:
    pid_t _pid = -1;
    bool _ready = false;
};

// The request id is what marks a repeat: the same id sent again stands for the same purchase, so
// callers must give each new purchase its own.
std::string purchaseText(const std::string& id, const std::string& session, const std::string& code, Json details) {
    Json good = {{"shortCode", code}, {"quantity", 1}, {"details", std::move(details)}};
    Json request = {{"requestId", id},
                    {"session", session},
                    {"kind", "logEvent"},
                    {"eventKey", "purchase_virtual_good"},
                    {"attributes", {{"virtual_good", good}}}};
    return request.dump();
}

TEST(CrashSafety, KillingTheServerUnderLoadLosesNoConfirmedPurchaseAndAppliesNoneTwice) {
    constexpr int kThreads = 3;
    constexpr int kFeesPerThread = 40;
    constexpr int kFeePrice = 2;
    // The kill should fall in the middle of the 3 * 40 = 120 fees: late enough to have answers to
    // compare, early enough that some are still missing.
    constexpr int kAnswersBeforeKill = 45;
    TemporaryFolder folder;
    auto database = folder.path() / "server.sqlite";
    int port = freeLoopbackPort();
    auto server = std::make_unique<ServerProcess>(database, port);
    ASSERT_TRUE(server->ready());

    httplib::Client client("127.0.0.1", port);
    const std::string device = "device-crash-safety-01";
    auto registered = client.Post("/request",
                                  Json({{"requestId", "register-1"},
                                        {"kind", "registration"},
                                        {"userName", device},
                                        {"password", device},
                                        {"displayName", device}})
                                      .dump(),
                                  "application/json");
    ASSERT_TRUE(registered);
    std::string session = Json::parse(registered->body)["authToken"];
    // Five packs give 500 gems, more than the 240 that all fees cost, so no fee can be refused for
    // lack of gems.
    for (int i = 0; i < 5; ++i) {
        auto pack = client.Post("/request", purchaseText("pack-" + std::to_string(i), session, "gems_100", 100),
                                "application/json");
        ASSERT_TRUE(pack);
    }

    std::mutex lock;
    std::map<std::string, std::string> confirmed;
    std::vector<std::thread> buyers;
    buyers.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop goes on changing it; the rest is shared by
        // reference and outlives the threads, which are joined below.
        buyers.emplace_back([&, t] {
            httplib::Client mine("127.0.0.1", port);
            for (int i = 0; i < kFeesPerThread; ++i) {
                std::string id = "fee-" + std::to_string(t) + "-" + std::to_string(i);
                auto answer = mine.Post("/request", purchaseText(id, session, "pvp_fee", nullptr), "application/json");
                // No answer means the server has died. Whether this purchase was applied is
                // unknown, so it is not noted as confirmed.
                if (!answer) {
                    return;
                }
                std::lock_guard guard(lock);
                confirmed[id] = answer->body;
            }
        });
    }
    // Looks every 5 ms, for about two seconds at most. The lock is released before each sleep so
    // that the buyers can go on recording.
    for (int wait = 0; wait < 400; ++wait) {
        {
            std::lock_guard guard(lock);
            if (confirmed.size() >= kAnswersBeforeKill) {
                break;
            }
        }
        std::this_thread::sleep_for(5ms);
    }
    // The kill comes before the joins, while buyers are still sending; their next request then
    // fails and ends their loops.
    server->killHard();
    for (auto& buyer : buyers) {
        buyer.join();
    }
    // The buyers have ended, so no lock is needed. The count may exceed 45, as answers can still
    // come in between the last look and the kill.
    std::size_t confirmedBeforeKill = confirmed.size();
    ASSERT_GE(confirmedBeforeKill, static_cast<std::size_t>(kAnswersBeforeKill));
    ASSERT_LT(confirmedBeforeKill, static_cast<std::size_t>(kThreads * kFeesPerThread))
        << "the kill came too late to test anything";

    // The new process starts before the old object is destroyed. That works because killHard() has
    // already ended the old one and freed its port.
    server = std::make_unique<ServerProcess>(database, port);
    ASSERT_TRUE(server->ready());
    httplib::Client again("127.0.0.1", port);
    // Every request is sent again, as a client that lost its answers would: each is applied exactly once.
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kFeesPerThread; ++i) {
            std::string id = "fee-" + std::to_string(t) + "-" + std::to_string(i);
            auto answer = again.Post("/request", purchaseText(id, session, "pvp_fee", nullptr), "application/json");
            ASSERT_TRUE(answer) << id;
            Json response = Json::parse(answer->body)["scriptData"]["purchase_virtual_good_response"];
            EXPECT_FALSE(response.contains("error")) << id << " " << answer->body;
            // A fee confirmed before the kill must get the same answer again, not a fresh one. For
            // the others it is enough that they succeed now.
            if (auto before = confirmed.find(id); before != confirmed.end()) {
                EXPECT_EQ(Json::parse(before->second), Json::parse(answer->body)) << id;
            }
        }
    }
    auto count = again.Post(
        "/request",
        Json({{"requestId", "count-1"}, {"session", session}, {"kind", "logEvent"}, {"eventKey", "get_gem_count"}})
            .dump(),
        "application/json");
    ASSERT_TRUE(count);
    // 500 - 3 * 40 * 2 = 260. One lost fee would leave 262, and one applied twice 258.
    EXPECT_EQ(Json::parse(count->body)["scriptData"]["gemCount"], 500 - kThreads * kFeesPerThread * kFeePrice);
}

} // namespace
} // namespace brazemire::backend::testing
