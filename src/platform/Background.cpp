#include "platform/Background.h"

#include <SDL_thread.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace brazemire::platform {

struct Background::Pool {
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
        std::uint64_t order = 0;
    };
    struct Finished {
        std::function<void()> done;
        std::uint64_t order = 0;
    };

    mutable std::mutex mutex;
    std::condition_variable jobQueued;
    std::condition_variable jobFinished;
    std::deque<Job> queued;
    std::vector<Finished> finished;
    std::uint64_t posted = 0;
    int running = 0;
    bool stopping = false;
    std::vector<std::thread> workers;

    void runJobs() {
        std::unique_lock lock(mutex);
        for (;;) {
            jobQueued.wait(lock, [this] { return stopping || !queued.empty(); });
            if (stopping) {
                return;
            }
            Job job = std::move(queued.front());
            queued.pop_front();
            ++running;
            lock.unlock();
            if (job.work) {
                job.work();
            }
            lock.lock();
            --running;
            finished.push_back({std::move(job.done), job.order});
            jobFinished.notify_all();
        }
    }
};

Background::Background(int threads) : _pool(std::make_unique<Pool>()) {
    const int count = std::max(threads, 1);
    for (int i = 0; i < count; ++i) {
        _pool->workers.emplace_back([pool = _pool.get()] {
            pool->runJobs();
            // A decoder that failed on this thread left its message in the library's storage for the thread,
            // which only goes when it is asked to.
            SDL_TLSCleanup();
        });
    }
}

Background::~Background() {
    {
        // Work not yet started is dropped; work under way finishes, and nobody hears of either.
        std::lock_guard lock(_pool->mutex);
        _pool->stopping = true;
        _pool->queued.clear();
    }
    _pool->jobQueued.notify_all();
    for (std::thread& worker : _pool->workers) {
        worker.join();
    }
}

void Background::post(std::function<void()> work, std::function<void()> done) {
    {
        std::lock_guard lock(_pool->mutex);
        _pool->queued.push_back({std::move(work), std::move(done), ++_pool->posted});
    }
    _pool->jobQueued.notify_one();
}

void Background::deliver() {
    std::vector<Pool::Finished> ready;
    {
        std::lock_guard lock(_pool->mutex);
        ready.swap(_pool->finished);
    }
    // The workers finish in whatever order the machine allows; the game hears of them in the order it asked.
    std::sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (Pool::Finished& finished : ready) {
        if (finished.done) {
            finished.done();
        }
    }
}

void Background::drain() {
    // A done callback may post more work, so settle again until nothing is left at all.
    for (;;) {
        {
            std::unique_lock lock(_pool->mutex);
            _pool->jobFinished.wait(lock, [this] { return _pool->queued.empty() && _pool->running == 0; });
            if (_pool->finished.empty()) {
                return;
            }
        }
        deliver();
    }
}

void Background::finishRunning() {
    std::unique_lock lock(_pool->mutex);
    _pool->jobFinished.wait(lock, [this] { return _pool->queued.empty() && _pool->running == 0; });
}

bool Background::waitForFinished(double maxSeconds) {
    std::unique_lock lock(_pool->mutex);
    _pool->jobFinished.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] {
        return !_pool->finished.empty() || (_pool->queued.empty() && _pool->running == 0);
    });
    return !_pool->finished.empty();
}

int Background::pending() const {
    std::lock_guard lock(_pool->mutex);
    return static_cast<int>(_pool->queued.size() + _pool->finished.size()) + _pool->running;
}

} // namespace brazemire::platform
