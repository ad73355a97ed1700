// The encoder's thread: jobs in the order posted, and a failure that comes
// back to the poster and stops what was posted after it.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <vector>

#include "output/JobThread.h"

namespace {

TEST(JobThread, RunsEveryJobInTheOrderPostedBeyondItsDepth) {
    std::vector<int> ran; // only the thread touches it until Wait returns
    JobThread jobs(2);
    for (int job = 0; job < 100; ++job) {
        jobs.Post([&ran, job] { ran.push_back(job); });
    }
    jobs.Wait();
    ASSERT_EQ(ran.size(), 100u);
    for (int job = 0; job < 100; ++job) {
        EXPECT_EQ(ran[static_cast<std::size_t>(job)], job);
    }
}

TEST(JobThread, AFailedJobComesBackFromWaitAndPostAndStopsTheRest) {
    bool later = false;
    std::promise<void> bothPosted;
    JobThread jobs(4);
    jobs.Post([posted = bothPosted.get_future().share()] {
        posted.wait();
        throw std::runtime_error("the disk is full");
    });
    jobs.Post([&later] { later = true; });
    bothPosted.set_value();
    EXPECT_THROW(
        {
            try {
                jobs.Wait();
            } catch (const std::runtime_error& failure) {
                EXPECT_STREQ(failure.what(), "the disk is full");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(jobs.Post([&later] { later = true; }), std::runtime_error);
    EXPECT_THROW(jobs.Wait(), std::runtime_error);
    EXPECT_FALSE(later);
}

} // namespace
