#pragma once
// The program's job executor: one thread, started with the first job, ended by finish() (or
// the destructor) once everything queued has run.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "output/job_executor.h"

namespace pixmerle {

class ThreadJobs : public JobExecutor {
public:
    static constexpr std::chrono::milliseconds Pause{100};

    ThreadJobs() = default;
    ~ThreadJobs() override { finish(); }
    ThreadJobs(const ThreadJobs&) = delete;
    ThreadJobs& operator=(const ThreadJobs&) = delete;

    void post(std::function<void()> job) override { queue(std::move(job), false); }
    void postAfterPause(std::function<void()> job) override { queue(std::move(job), true); }
    void finish() override;

private:
    struct Job {
        std::function<void()> run;
        bool afterPause;
    };
    void queue(std::function<void()> job, bool afterPause);
    void run();

    std::mutex mutex_;
    std::condition_variable work_;  // a job came, or the end
    std::deque<Job> jobs_;
    bool finishing_ = false;
    bool ended_ = false;  // the thread was joined: nothing runs any more
    std::thread thread_;
};

}  // namespace pixmerle
