#include "output/JobThread.h"

namespace {

// Runs the job, and lets go of what it holds, before the lock is taken again.
std::exception_ptr RunOne(std::function<void()> job) {
    try {
        job();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

} // namespace

JobThread::JobThread(std::size_t depth) : depth_(depth), thread_([this] { Run(); }) {}

JobThread::~JobThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void JobThread::Post(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failure_ || jobs_.size() < depth_; });
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    jobs_.push_back(std::move(job));
    changed_.notify_all();
}

void JobThread::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failure_ || (jobs_.empty() && !busy_); });
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

void JobThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        changed_.notify_all(); // room for one more
        lock.unlock();
        const std::exception_ptr failure = RunOne(std::move(job));
        lock.lock();
        busy_ = false;
        if (failure) {
            failure_ = failure;
            jobs_.clear();
        }
        changed_.notify_all();
    }
}
