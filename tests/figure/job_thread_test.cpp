// The encoders' threads: work done in the order given, its results and its
// failures through the futures, and the work not begun dropped at the end.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "output/JobThread.h"

namespace {

TEST(JobThread, DoesTheWorkInTheOrderGivenAndGivesEachResult) {
    std::vector<int> order; // only the thread touches it until the last result
    JobThread thread;
    std::vector<std::future<int>> results;
    for (int work = 0; work < 100; ++work) {
        results.push_back(thread.Run([&order, work] {
            order.push_back(work);
            return work * work;
        }));
    }
    for (int work = 0; work < 100; ++work) {
        EXPECT_EQ(results[static_cast<std::size_t>(work)].get(), work * work);
    }
    ASSERT_EQ(order.size(), 100u);
    for (int work = 0; work < 100; ++work) {
        EXPECT_EQ(order[static_cast<std::size_t>(work)], work);
    }
}

TEST(JobThread, AFailureComesOutOfItsOwnFutureAndTheNextWorkStillRuns) {
    JobThread thread;
    auto failed = thread.Run([]() -> int { throw std::runtime_error("the disk is full"); });
    auto next = thread.Run([] { return 7; });
    try {
        failed.get();
        ADD_FAILURE() << "no failure came back";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "the disk is full");
    }
    EXPECT_EQ(next.get(), 7);
}

TEST(JobThread, ItsEndDropsTheWorkNotBegunAndWaitsForTheWorkUnderWay) {
    auto thread = std::make_unique<JobThread>();
    std::promise<void> begun;
    std::promise<void> release;
    bool finished = false;
    auto underWay = thread->Run([&begun, &finished, released = release.get_future().share()] {
        begun.set_value();
        released.wait();
        finished = true;
    });
    auto notBegun = thread->Run([] { return 1; });
    begun.get_future().wait();
    std::thread ending([&thread] { thread.reset(); });
    notBegun.wait(); // dropped: its promise broken
    EXPECT_THROW(notBegun.get(), std::future_error);
    release.set_value();
    ending.join();
    EXPECT_TRUE(finished);
    EXPECT_NO_THROW(underWay.get());
}

} // namespace
