#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// A thread of its own that runs jobs one at a time in the order posted, so
// that slow work (encoding a frame) overlaps with what posts it (playing
// the next event). At most `depth` jobs wait; posting more blocks until one
// has begun, which bounds the memory they hold. The first job that throws
// drops the rest, and its exception comes out of the next Post or Wait.
class JobThread {
public:
    explicit JobThread(std::size_t depth);
    // Drops the jobs not begun and waits for the one running.
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    void Post(std::function<void()> job);
    // Returns once every job posted has run.
    void Wait();

private:
    void Run();

    const std::size_t depth_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_; // last: it starts once the rest is ready
};
