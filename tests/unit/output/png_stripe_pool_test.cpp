/*
 * Runs batches of counting jobs through the stripe pool and checks the counts once run() has
 * returned. The counters are atomic because jobs may run on several threads at once.
 */
#include "output/png_stripe_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace pixmerle {
namespace {

TEST(PngStripePool, RunsEveryJobOnceOnItsSlotsAndIsKeptForTheNextRun) {
    // With no helpers the width is still 1, and that one slot must carry all the jobs.
    for (const unsigned helpers : {0U, 1U, 3U}) {
        PngStripePool pool(helpers);
        EXPECT_EQ(pool.width(), helpers + 1);
        for (const std::size_t count : {1U, 2U, 5U, 64U}) {  // fewer, as many and more jobs than threads
            std::vector<std::atomic<int>> runs(count);
            std::atomic<bool> slotsInRange{true};
            pool.run(count, [&](std::size_t i, unsigned slot) {
                ++runs[i];
                if (slot >= pool.width()) slotsInRange = false;
            });
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << helpers << " helpers, job " << i;
            EXPECT_TRUE(slotsInRange);
        }
    }
}

TEST(PngStripePool, AFailedJobIsRethrownOnceAllHaveEnded) {
    PngStripePool pool(1);
    std::atomic<int> ended{0};
    EXPECT_THROW(pool.run(6,
                          [&](std::size_t i, unsigned) {
                              // Counted before the throw, so the failing job is included: 6 means
                              // job 2's exception cancelled none of the others.
                              ++ended;
                              if (i == 2) throw std::runtime_error("no memory");
                          }),
                 std::runtime_error);
    EXPECT_EQ(ended, 6);
    pool.run(2, [&](std::size_t, unsigned) { ++ended; });  // still usable
    EXPECT_EQ(ended, 8);
}

}  // namespace
}  // namespace pixmerle
