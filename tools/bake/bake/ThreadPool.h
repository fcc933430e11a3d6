#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brazemire::bake {

/// A fixed set of worker threads that take jobs in the order they were submitted.
class ThreadPool {
public:
    explicit ThreadPool(unsigned workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    /// Queues a job; jobs may submit further jobs.
    void submit(std::function<void()> job);
    /// Returns once every submitted job, including those submitted meanwhile, has finished.
    void waitUntilIdle();

private:
    void work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    unsigned _running = 0;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

} // namespace brazemire::bake
