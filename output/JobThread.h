#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

// A thread of its own that does work one piece at a time in the order
// given, so that slow work (encoding a frame) overlaps with what gives it
// (playing the next event). Each piece's result, or what it threw, comes
// back through its future.
class JobThread {
public:
    JobThread();
    // Drops the work not begun, whose futures then hold a broken promise,
    // and waits for the piece under way.
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    template <class Work> std::future<std::invoke_result_t<Work&>> Run(Work work) {
        using Task = std::packaged_task<std::invoke_result_t<Work&>()>;
        const auto task = std::make_shared<Task>(std::move(work));
        auto result = task->get_future();
        Post([task] { (*task)(); });
        return result;
    }

private:
    void Post(std::function<void()> job);
    void Loop();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once the rest is ready
};
