// Speed figures of the backend: mixed events over loopback HTTP, and board and arena reads as players grow.
// Run by hand (build/release/bin/backend_bench); nothing here is asserted.

#include "backend/protocol/Codec.h"
#include "backend/server/BackendHttpServer.h"
#include "backend/service/BackendService.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <httplib.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

using namespace brazemire::backend;
using Json = nlohmann::json;

// Without the variable the path is relative, so the benchmark must then be started from the
// directory that holds tests/data.
std::filesystem::path tablesFolder() {
    const char* folder = std::getenv("BRAZEMIRE_TEST_DATA");
    return std::filesystem::path(folder != nullptr ? folder : "tests/data") / "backend" / "tables";
}

/// The run's own folder of databases, removed when the run ends.
struct ScratchFolder {
    // The process id keeps two runs at the same time out of each other's databases.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("brazemire-bench-" + std::to_string(::getpid()));
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Gives a path with no database at it, so a benchmark that asks for the same name again starts
// without the earlier players.
std::filesystem::path freshDatabase(const std::string& name) {
    // Made on first use, so it outlives the services opened on its databases.
    static const ScratchFolder folder;
    auto path = folder.path / name;
    // SQLite keeps its write-ahead log and shared-memory index beside the main file, so all three
    // must go together. Removing a file that is not there is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + suffix);
    }
    return path;
}

std::shared_ptr<BackendService> openService(const std::filesystem::path& database) {
    BackendSettings settings;
    settings.databaseFile = database;
    settings.tablesFolder = tablesFolder();
    // population() registers up to 100,000 players, each with a password, so a higher cost would
    // be paid that many times before the first read is timed.
    settings.passwordCost = PasswordCost::Minimal;
    std::string error;
    return BackendService::open(settings, error);
}

// Builds the request text that both handleText() and the HTTP route take, so the in-process and
// loopback benchmarks send the same format.
std::string eventText(const std::string& id, const std::string& session, const std::string& key,
                      const Json& attributes) {
    return Json({{"requestId", id},
                 {"session", session},
                 {"kind", "logEvent"},
                 {"eventKey", key},
                 {"attributes", attributes}})
        .dump();
}

// The name goes into the request id and the user name, so it must differ between players of one
// service. The answer's authToken is the session for later events.
Answer registerPlayer(BackendService& service, const std::string& name) {
    return service.handle(
        {"reg-" + name, "", RegistrationRequest{name + "@bench.example", "bench password", name, "x"}});
}

// Starts a server on loopback, registers the players, then lets 8 client threads send 2,500 events
// each, 20,000 per iteration. Registration and the gem packs come before the timed loop and are
// not measured.
void MixedEventsOverLoopback(benchmark::State& state) {
    constexpr int kThreads = 8;
    constexpr int kPlayers = 256;
    constexpr int kEventsPerThread = 2500;
    auto service = openService(freshDatabase("mixed.sqlite"));
    // Every client here shares one address: the per-address allowance would measure itself.
    BackendHttpServer server(service, ListenSettings{"127.0.0.1", 0, "", "", 0});
    std::string error;
    // Binding comes before the serving thread starts, so a failure can return here with no running
    // thread left to join.
    if (!server.bind(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::thread serving([&server] { server.serve(); });

    std::vector<std::string> sessions;
    for (int p = 0; p < kPlayers; ++p) {
        sessions.push_back(registerPlayer(*service, "mixed" + std::to_string(p)).authToken);
        for (int pack = 0; pack < 3; ++pack) {
            // The ids pack0 to pack2 recur for every player, but under a different session each
            // time.
            service->handleText(
                eventText("pack" + std::to_string(pack), sessions.back(), "purchase_virtual_good",
                          {{"virtual_good", {{"shortCode", "gems_100"}, {"quantity", 1}, {"details", 100}}}}));
        }
    }
    const std::vector<std::pair<std::string, Json>> mix = {
        {"get_gem_count", Json::object()},
        {"purchase_virtual_good",
         {{"virtual_good", {{"shortCode", "pvp_fee"}, {"quantity", 1}, {"details", nullptr}}}}},
        {"send_score_to_board", {{"score", 1234}}},
        {"set_player_calendar", {{"player_calendar", {{"year", 2}, {"day", 33.5}}}}},
        {"getPvpCityRankDetails",
         {{"locationId", "paris"}, {"competitionId", "paris_pvparena1"}, {"matchMakingRange", 500}, {"fameLevel", 3}}},
        {"sendPlayerPvpData",
         {{"locationId", "paris"},
          {"fameIncrease", 5},
          {"fameLevel", 3},
          {"competitionId", "paris_pvparena1"},
          {"hasPlayerWon", 1},
          {"chefId", "vedori"},
          {"chefSkin", "default"},
          {"recipeId", "soup"},
          {"recipePower", 40}}},
        {"get_player_main_critical", Json::object()},
        {"request_login_reward", Json::object()},
    };

    // Goes into the request ids, so that the second iteration does not repeat the ids the first
    // one sent under the same sessions.
    int run = 0;
    for ([[maybe_unused]] auto _ : state) {
        ++run;
        // One list per thread, all made before the threads start, so each thread appends to its
        // own without a lock.
        std::vector<std::vector<double>> latencies(kThreads);
        auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        clients.reserve(kThreads);
        for (int t = 0; t < kThreads; ++t) {
            // `t` is copied because the loop changes it while threads run; what is captured by
            // reference lives until the joins below.
            clients.emplace_back([&, t] {
                // The port is asked of the server, since the settings above leave it at 0 for the
                // system to choose. Keep-alive reuses one connection per thread, and no-delay
                // stops small requests from being held back to be merged.
                httplib::Client client("127.0.0.1", server.port());
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                for (int i = 0; i < kEventsPerThread; ++i) {
                    const auto& [key, attributes] = mix[static_cast<std::size_t>(i) % mix.size()];
                    // Thread t walks through players t, t + 8, t + 16 up to t + 248, so no two
                    // threads share a session. For t = 3 and i = 33 the index is 3 + 8 * (33 % 32)
                    // = 11.
                    const std::string& session =
                        sessions[static_cast<std::size_t>(t) + static_cast<std::size_t>(kThreads) *
                                                                   static_cast<std::size_t>(i % (kPlayers / kThreads))];
                    std::string id = "run" + std::to_string(run) + "-" + std::to_string(t) + "-" + std::to_string(i);
                    // Taken before eventText() runs, so building the JSON counts towards the
                    // latency, while building the id does not.
                    auto sent = std::chrono::steady_clock::now();
                    auto answer = client.Post("/request", eventText(id, session, key, attributes), "application/json");
                    auto took =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
                    // False when no HTTP response came back. Such events are left out of the
                    // latencies, so an "answered" figure below 20,000 shows that some were lost.
                    if (answer) {
                        latencies[static_cast<std::size_t>(t)].push_back(took);
                    }
                }
            });
        }
        for (auto& client : clients) {
            client.join();
        }
        // Measured after the joins, so it covers the slowest thread and also the starting of the
        // threads.
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::vector<double> all;
        for (auto& list : latencies) {
            all.insert(all.end(), list.begin(), list.end());
        }
        std::sort(all.begin(), all.end());
        state.SetIterationTime(seconds);
        // The counters are assigned, not summed, so the report shows the figures of the last
        // iteration.
        state.counters["events_per_second"] = static_cast<double>(all.size()) / seconds;
        // Positions in the sorted list: with 20,000 answers p50 is element 10,000 and p99 element
        // 19,800. The empty case is caught because there would be no element 0.
        state.counters["p50_ms"] = all.empty() ? 0 : all[all.size() / 2];
        state.counters["p99_ms"] = all.empty() ? 0 : all[all.size() * 99 / 100];
        state.counters["answered"] = static_cast<double>(all.size());
    }
    // serve() occupies its thread until the server is stopped, so joining first would wait
    // forever.
    server.stop();
    serving.join();
}
// Manual time makes the library use the value given to SetIterationTime. The fixed count keeps it
// from running the whole body again, registrations included, in search of a suitable number of
// iterations.
BENCHMARK(MixedEventsOverLoopback)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// A backend with `players` players, each on the board and in the Paris arena, built once per size.
struct Population {
    std::shared_ptr<BackendService> service;
    // The player registered halfway, not the one ranked in the middle: scores are random, so the
    // rank can be anywhere.
    std::string middleSession;
    /// Sessions spread over the board, so that reads are not one player's and stay within each one's
    /// allowance.
    std::vector<std::string> sampled;
};

// A target, not a limit: 1,000 players are sampled at every step and 100,000 at every 100th, both
// giving 1,000, but 2,500 would give 1,250.
constexpr int kSampledSessions = 1000;

// The library may call a benchmark several times, and several benchmarks use the same size, so a
// population is kept once built. The returned reference stays good because a std::map does not
// move its elements when others are added.
Population& population(int players) {
    static std::map<int, Population> built;
    auto found = built.find(players);
    if (found != built.end()) {
        return found->second;
    }
    Population made;
    made.service = openService(freshDatabase("board-" + std::to_string(players) + ".sqlite"));
    // A fixed seed gives the same scores and fame in each run. Two numbers are drawn per player,
    // so another draw in the loop would change the data of those that follow.
    std::mt19937 random(7);
    for (int p = 0; p < players; ++p) {
        std::string name = "p" + std::to_string(p);
        std::string session = registerPlayer(*made.service, name).authToken;
        made.service->handleText(eventText("s", session, "send_score_to_board", {{"score", random() % 100000}}));
        made.service->handleText(eventText("a", session, "sendPlayerPvpData",
                                           {{"locationId", "paris"},
                                            {"fameIncrease", static_cast<int>(random() % 20)},
                                            {"fameLevel", 3},
                                            {"competitionId", "paris_pvparena1"},
                                            {"hasPlayerWon", 1},
                                            {"chefId", "vedori"},
                                            {"chefSkin", "default"},
                                            {"recipeId", "soup"},
                                            {"recipePower", 40}}));
        if (p == players / 2) {
            made.middleSession = session;
        }
        // The step is at least 1, since fewer than 1,000 players would otherwise mean a remainder
        // by zero. Player 0 always matches, so the list is not empty.
        if (p % std::max(1, players / kSampledSessions) == 0) {
            made.sampled.push_back(session);
        }
    }
    // Stored only when complete, so an exception while building leaves no half-filled population
    // behind.
    return built.emplace(players, std::move(made)).first->second;
}

void LeaderboardTopFive(benchmark::State& state) {
    Population& world = population(static_cast<int>(state.range(0)));
    int i = 0;
    for ([[maybe_unused]] auto _ : state) {
        // Calls handle() with a ready request, so no JSON parsing is in the figure. DoNotOptimize
        // keeps the compiler from dropping the unused answer.
        benchmark::DoNotOptimize(world.service->handle({"top" + std::to_string(++i), world.middleSession,
                                                        LeaderboardRequest{"main_leaderboard", 5, false, false}}));
    }
}
// The two sizes are a factor of 100 apart, which shows how the cost grows with the board.
BENCHMARK(LeaderboardTopFive)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Reads the same board with the same session as LeaderboardTopFive, so the two differ in the
// request's count and last flag.
void LeaderboardAroundMe(benchmark::State& state) {
    Population& world = population(static_cast<int>(state.range(0)));
    int i = 0;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(world.service->handle({"around" + std::to_string(++i), world.middleSession,
                                                        LeaderboardRequest{"main_leaderboard", 1, false, true}}));
    }
}
BENCHMARK(LeaderboardAroundMe)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void ArenaCityDetails(benchmark::State& state) {
    Population& world = population(static_cast<int>(state.range(0)));
    int i = 0;
    for ([[maybe_unused]] auto _ : state) {
        ++i;
        // Moves to the next sampled player at each read. With 1,000 sessions, reads 1 and 1,001
        // both use index 1.
        const std::string& session = world.sampled[static_cast<std::size_t>(i) % world.sampled.size()];
        benchmark::DoNotOptimize(
            world.service->handleText(eventText("arena" + std::to_string(i), session, "getPvpCityRankDetails",
                                                {{"locationId", "paris"},
                                                 {"competitionId", "paris_pvparena1"},
                                                 {"matchMakingRange", 500},
                                                 {"fameLevel", 3}})));
    }
}
BENCHMARK(ArenaCityDetails)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

// Defines main(), which must be in the global namespace, so it stands after the closing brace.
BENCHMARK_MAIN();
