#include "output/JobThread.h"

JobThread::JobThread() : thread_([this] { Loop(); }) {}

JobThread::~JobThread() {
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    dropped.clear(); // their futures learn it now, not after the wait
    posted_.notify_one();
    thread_.join();
}

void JobThread::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    posted_.notify_one();
}

void JobThread::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            posted_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job(); // a packaged task: what it throws goes to its future
    }
}
