#pragma once
// The writers' jobs run on the test's thread when the test says so: what the program does on
// its writer threads, in an order the test chooses.
#include <cstddef>
#include <deque>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

#include "output/job_executor.h"

namespace pixmerle::testing {

class ManualJobs : public JobExecutor {
public:
    void post(std::function<void()> job) override {
        if (refuseThreads) throw std::runtime_error("no thread can be started");
        if (postsOutOfMemory > 0) {
            --postsOutOfMemory;
            throw std::bad_alloc();
        }
        jobs_.push_back(std::move(job));
    }
    void postAfterPause(std::function<void()> job) override {
        ++pauses;
        post(std::move(job));
    }
    void finish() override { runAll(); }

    // Runs the oldest job; false when none waits.
    bool runOne() {
        if (jobs_.empty()) return false;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        job();
        return true;
    }
    // Runs every job, also those the jobs queue; returns how many ran.
    std::size_t runAll() {
        std::size_t ran = 0;
        while (runOne()) ++ran;
        return ran;
    }
    [[nodiscard]] std::size_t waiting() const { return jobs_.size(); }

    bool refuseThreads = false;  // post throws, as a thread that cannot be started
    int pauses = 0;              // retries asked for
    // The next posts throw std::bad_alloc: the poster's thread ran out of memory for the job,
    // after the job's picture was copied (the job is lost, the poster goes on).
    int postsOutOfMemory = 0;

private:
    std::deque<std::function<void()>> jobs_;
};

}  // namespace pixmerle::testing
