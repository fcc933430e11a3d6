#include "platform/Background.h"

#include <SDL_thread.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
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
    };

    mutable std::mutex mutex;
    std::condition_variable jobQueued;
    std::condition_variable jobFinished;
    std::deque<Job> queued;
    std::vector<std::function<void()>> finished;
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
            finished.push_back(std::move(job.done));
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
        _pool->queued.push_back({std::move(work), std::move(done)});
    }
    _pool->jobQueued.notify_one();
}

void Background::deliver() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(_pool->mutex);
        ready.swap(_pool->finished);
    }
    for (std::function<void()>& done : ready) {
        if (done) {
            done();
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
