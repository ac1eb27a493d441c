// The writers' one lifecycle, driven by the test's hand: order, the bound, the tries again.
#include "output/job_worker.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/manual_jobs.h"

namespace pixmerle {
namespace {

struct WorkerRun {
    testing::ManualJobs jobs;
    std::vector<std::string> ran;
    std::vector<std::string> givenUp;
    int againFor = 0;                    // runs that ask to be tried again, from the first
    std::function<void()> whileRunning;  // once, inside the next run
    JobWorker<std::string> make(std::size_t capacity) {
        return {jobs, capacity,
                [this](std::string& job) {
                    ran.push_back(job);
                    if (whileRunning) std::exchange(whileRunning, nullptr)();
                    return againFor-- > 0 ? JobEnd::Again : JobEnd::Done;
                },
                [this](std::string& job, GivenUp why) {
                    givenUp.push_back(job + (why == GivenUp::Newer ? " newer" : " no pause"));
                }};
    }
};

TEST(JobWorker, RunsInOrderBoundsTheWaitingAndTriesAgainAfterAPause) {
    {
        // Unbounded: every job runs, in order, one run posted for each.
        WorkerRun w;
        JobWorker<std::string> worker = w.make(JobWorker<std::string>::Unbounded);
        for (const char* job : {"a", "b", "c"}) EXPECT_FALSE(worker.submit(job));
        EXPECT_EQ(w.jobs.waiting(), 3U);
        EXPECT_FALSE(worker.idle());
        worker.finish();
        EXPECT_EQ(w.ran, (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_TRUE(worker.idle());
        EXPECT_TRUE(worker.ending());
    }
    {
        // One may wait: a newer job takes its place, and no second run is posted.
        WorkerRun w;
        JobWorker<std::string> worker = w.make(1);
        EXPECT_FALSE(worker.submit("a"));
        EXPECT_EQ(worker.submit("b"), "a");
        EXPECT_EQ(w.jobs.waiting(), 1U);
        w.jobs.runAll();
        EXPECT_EQ(w.ran, (std::vector<std::string>{"b"}));
        EXPECT_TRUE(worker.idle());
    }
    {
        // Tried again after a pause until done; given up when a newer one came meanwhile.
        WorkerRun w;
        w.againFor = 2;
        JobWorker<std::string> worker = w.make(1);
        EXPECT_FALSE(worker.submit("a"));
        w.jobs.runOne();
        w.jobs.runOne();
        EXPECT_EQ(w.jobs.pauses, 2);
        EXPECT_FALSE(worker.idle());
        w.jobs.runOne();
        EXPECT_EQ(w.ran, (std::vector<std::string>{"a", "a", "a"}));
        EXPECT_TRUE(worker.idle());
        w.againFor = 1;
        EXPECT_FALSE(worker.submit("b"));
        w.whileRunning = [&worker] { EXPECT_FALSE(worker.submit("c")); };
        w.jobs.runAll();
        EXPECT_EQ(w.ran, (std::vector<std::string>{"a", "a", "a", "b", "c"}));
        EXPECT_EQ(w.givenUp, (std::vector<std::string>{"b newer"}));
        // No run can be queued for the try again: given up too.
        w.againFor = 1;
        EXPECT_FALSE(worker.submit("d"));
        w.jobs.refuseThreads = true;
        w.jobs.runAll();
        EXPECT_EQ(w.givenUp, (std::vector<std::string>{"b newer", "d no pause"}));
        EXPECT_TRUE(worker.idle());
        w.jobs.refuseThreads = false;
    }
    {
        // A thread that cannot be had: the job stays with the caller, nothing waits for it.
        WorkerRun w;
        JobWorker<std::string> worker = w.make(JobWorker<std::string>::Unbounded);
        w.jobs.refuseThreads = true;
        std::string job = "a";
        EXPECT_THROW(worker.submit(std::move(job)), std::runtime_error);
        EXPECT_EQ(job, "a");
        EXPECT_TRUE(worker.idle());
    }
}

}  // namespace
}  // namespace pixmerle
