#pragma once
// The one lifecycle of the writers: jobs wait in order, at most `capacity` of them (a newer job
// takes the place of the oldest waiting one), and run one at a time on a JobExecutor (a thread of
// their own in the program, the test's hand in the tests); idle() and finish() tell and wait.
// A job that asks to be tried again waits a pause at the head of the queue, unless a newer job
// has taken its place meanwhile.
#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

#include "output/job_executor.h"

namespace pixmerle {

// What a job's run asks for.
enum class JobEnd {
    Done,   // finished, whether it worked or not
    Again,  // tried again after a pause
};

// Why a job that asked to be tried again is not.
enum class GivenUp {
    Newer,    // a newer job took its place
    NoPause,  // no run could be queued for it
};

template <class Job>
class JobWorker {
public:
    // No bound: every job waits its turn.
    static constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

    // `run`: a job's work on the executor; `givenUp`: a job asking to be tried again that is not
    // (on the executor too).
    JobWorker(JobExecutor& jobs, std::size_t capacity, std::function<JobEnd(Job&)> run,
              std::function<void(Job&, GivenUp)> givenUp = {})
        : jobs_(jobs), capacity_(capacity), run_(std::move(run)), givenUp_(std::move(givenUp)) {}
    // Runs what waits first.
    ~JobWorker() { finish(); }
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;

    // Queues `job` and returns at once, with the waiting job it displaced, if any. Throws when the
    // job can never run (no thread for it); `job` is then as it was and nothing waits for it.
    std::optional<Job> submit(Job&& job) {
        const std::lock_guard lock(mutex_);
        if (capacity_ != Unbounded && queue_.size() >= capacity_) {
            // The displaced job's run takes the newest: no new run is posted.
            std::optional<Job> displaced(std::move(queue_.front()));
            queue_.pop_front();
            queue_.push_back(std::move(job));
            return displaced;
        }
        queue_.push_back(std::move(job));
        pending_.fetch_add(1, std::memory_order_acq_rel);
        try {
            jobs_.post([this] { runNext(); });
        } catch (...) {
            job = std::move(queue_.back());
            queue_.pop_back();
            pending_.fetch_sub(1, std::memory_order_acq_rel);
            throw;
        }
        return std::nullopt;
    }
    // Nothing waits or runs. One atomic load: for the poll tick.
    [[nodiscard]] bool idle() const { return pending_.load(std::memory_order_acquire) == 0; }
    // The program ends: what waits runs now, and this returns once it has.
    void finish() {
        ending_.store(true, std::memory_order_release);
        jobs_.finish();
    }
    // finish() was called: a job may stop asking to be tried again.
    [[nodiscard]] bool ending() const { return ending_.load(std::memory_order_acquire); }

private:
    void runNext() {
        std::optional<Job> job;
        {
            const std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            job.emplace(std::move(queue_.front()));
            queue_.pop_front();
        }
        if (run_(*job) == JobEnd::Again && tryAgain(*job)) return;
        job.reset();  // its memory goes before the next job is made
        pending_.fetch_sub(1, std::memory_order_acq_rel);
    }

    // False when the job is given up.
    bool tryAgain(Job& job) {
        GivenUp why = GivenUp::Newer;
        {
            const std::lock_guard lock(mutex_);
            if (capacity_ == Unbounded || queue_.size() < capacity_) {
                queue_.push_front(std::move(job));
                try {
                    jobs_.postAfterPause([this] { runNext(); });
                    return true;
                } catch (...) {
                    job = std::move(queue_.front());
                    queue_.pop_front();
                    why = GivenUp::NoPause;
                }
            }
        }
        if (givenUp_) givenUp_(job, why);
        return false;
    }

    JobExecutor& jobs_;
    const std::size_t capacity_;
    std::function<JobEnd(Job&)> run_;
    std::function<void(Job&, GivenUp)> givenUp_;
    std::mutex mutex_;
    std::deque<Job> queue_;
    std::atomic<std::size_t> pending_{0};  // queued or running, one per run posted
    std::atomic<bool> ending_{false};
};

}  // namespace pixmerle
