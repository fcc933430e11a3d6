/*
 * Feeds one queue of jobs to the workers under a single mutex: submit wakes a worker, work runs
 * the front job, and the worker that finds nothing queued or running afterwards wakes
 * waitUntilIdle.
 */
#include "bake/ThreadPool.h"

#include <algorithm>

namespace brazemire::bake {

ThreadPool::ThreadPool(unsigned workers) {
    workers = std::max(workers, 1u);
    for (unsigned i = 0; i < workers; ++i) {
        _workers.emplace_back([this] { work(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
}

void ThreadPool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void ThreadPool::waitUntilIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && _running == 0; });
}

void ThreadPool::work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        // Empty after the wait means _stopping is set, so jobs still queued at destruction run
        // first.
        if (_jobs.empty()) {
            return;
        }
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        ++_running;
        // Unlocked, since the job may itself call submit, which takes this mutex.
        lock.unlock();
        job();
        lock.lock();
        --_running;
        if (_jobs.empty() && _running == 0) {
            _idle.notify_all();
        }
    }
}

} // namespace brazemire::bake
