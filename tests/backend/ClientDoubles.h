#pragma once

#include "backend/client/Executor.h"
#include "backend/client/QueueStore.h"
#include "backend/client/Transport.h"
#include "platform/Clock.h"
#include "platform/Http.h"

#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace brazemire::backend::testing {

/// A clock that moves only when the test says.
class ManualClock final : public platform::Clock {
public:
    double monotonicSeconds() const override { return seconds; }
    std::int64_t wallMilliseconds() const override { return 1773144000000 + static_cast<std::int64_t>(seconds * 1000); }
    void sleepUntil(double until) override { seconds = std::max(seconds, until); }
    double seconds = 0;
};

/// Runs posted work at the next deliver(), then its completion: later than post(), on the calling thread.
/// Asked to, it starts the work posted since the last deliver() newest first, as busy workers may, and then
/// runs the completions in the order posted.
class NextFrameExecutor final : public Executor {
public:
    enum class Start { InTurn, NewestFirst };
    explicit NextFrameExecutor(Start start = Start::InTurn) : _start(start) {}

    void post(std::function<void()> work, std::function<void()> done) override {
        _jobs.emplace_back(std::move(work), std::move(done));
    }
    void deliver() override {
        auto jobs = std::move(_jobs);
        _jobs.clear();
        if (_start == Start::NewestFirst) {
            for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
                job->first();
            }
            for (auto& [work, done] : jobs) {
                done();
            }
            return;
        }
        for (auto& [work, done] : jobs) {
            work();
            done();
        }
    }

private:
    Start _start;
    std::vector<std::pair<std::function<void()>, std::function<void()>>> _jobs;
};

/// Runs posted work on threads of its own, as the game's worker pool does, and completions at deliver().
class WorkerThreadsExecutor final : public Executor {
public:
    ~WorkerThreadsExecutor() override { drain(); }
    void post(std::function<void()> work, std::function<void()> done) override {
        _workers.emplace_back([this, work = std::move(work), done = std::move(done)]() mutable {
            work();
            std::lock_guard lock(_mutex);
            _finished.push_back(std::move(done));
        });
    }
    void deliver() override {
        std::vector<std::function<void()>> finished;
        {
            std::lock_guard lock(_mutex);
            finished.swap(_finished);
        }
        for (auto& done : finished) {
            done();
        }
    }
    void drain() {
        for (auto& worker : _workers) {
            worker.join();
        }
        _workers.clear();
    }

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _finished;
    std::vector<std::thread> _workers;
};

class MemoryQueueStore final : public QueueStore {
public:
    std::optional<std::string> get(const std::string& key) const override {
        auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void set(const std::string& key, std::string value) override { values[key] = std::move(value); }
    std::map<std::string, std::string> values;
};

/// Wraps a transport with a switch: while cut, exchanges fail, probes say no, or nothing answers at all;
/// unresponsive, not even the probes.
class CuttableTransport final : public Transport {
public:
    /// `AnswerLost`: requests reach the backend and are carried out, but each answer is lost on the way back.
    enum class Mode { Through, Failing, Silent, Unresponsive, AnswerLost };

    explicit CuttableTransport(std::unique_ptr<Transport> inner) : _inner(std::move(inner)) {}

    void exchange(std::string text, int timeout, Done done) override {
        ++exchanges;
        if (*mode == Mode::Through) {
            _inner->exchange(std::move(text), timeout, std::move(done));
        } else if (*mode == Mode::AnswerLost) {
            _inner->exchange(std::move(text), timeout, [done = std::move(done)](const Outcome&) {
                done({false, {}, "the connection dropped"});
            });
        } else if (*mode == Mode::Failing) {
            _failed.push_back(std::move(done));
        }
    }
    void probe(std::function<void(bool)> done) override {
        if (*mode == Mode::Through || *mode == Mode::AnswerLost) {
            _inner->probe(std::move(done));
        } else if (*mode != Mode::Unresponsive) {
            _refused.push_back(std::move(done));
        }
    }
    void deliver() override {
        _inner->deliver();
        auto failed = std::move(_failed);
        _failed.clear();
        for (auto& done : failed) {
            done({false, {}, "connection refused"});
        }
        auto refused = std::move(_refused);
        _refused.clear();
        for (auto& done : refused) {
            done(false);
        }
    }

    std::shared_ptr<Mode> mode = std::make_shared<Mode>(Mode::Through);
    int exchanges = 0;

private:
    std::unique_ptr<Transport> _inner;
    std::vector<Done> _failed;
    std::vector<std::function<void(bool)>> _refused;
};

/// The platform's HTTP client played by a real HTTP exchange on loopback, answered at the next deliver().
class LoopbackHttpClient final : public platform::HttpClient {
public:
    void send(platform::HttpRequest request, Done done) override {
        auto schemeEnd = request.url.find("://") + 3;
        auto pathStart = request.url.find('/', schemeEnd);
        httplib::Client client(request.url.substr(0, pathStart));
        client.set_read_timeout(request.timeoutMilliseconds / 1000 + 1, 0);
        std::string path = request.url.substr(pathStart);
        auto result = request.method == "POST" ? client.Post(path, request.body, "application/json") : client.Get(path);
        if (!result) {
            _finished.emplace_back(std::move(done), platform::Failure{"no connection to " + request.url});
            return;
        }
        platform::HttpResponse response;
        response.status = result->status;
        response.body = result->body;
        _finished.emplace_back(std::move(done), std::move(response));
        ++sent;
    }
    void deliver() override {
        auto finished = std::move(_finished);
        _finished.clear();
        for (auto& [done, result] : finished) {
            done(std::move(result));
        }
    }
    int sent = 0;

private:
    std::vector<std::pair<Done, platform::Result<platform::HttpResponse>>> _finished;
};

} // namespace brazemire::backend::testing
