#include "output/thread_jobs.h"

#include <stdexcept>
#include <utility>

#include "platform/os_stack.h"

namespace pixmerle {

void ThreadJobs::queue(std::function<void()> job, bool afterPause) {
    {
        const std::lock_guard lock(mutex_);
        if (ended_) throw std::runtime_error("the jobs have ended");
        // A thread that cannot be started throws here, before anything waits for it.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        jobs_.push_back({std::move(job), afterPause});
    }
    work_.notify_one();
}

void ThreadJobs::finish() {
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    work_.notify_one();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
}

void ThreadJobs::run() {
    std::unique_lock lock(mutex_);
    const auto woken = [this] { return finishing_ || !jobs_.empty(); };
    for (;;) {
        if (!woken()) {
            // Waiting until the next capture: the stack's pages go back meanwhile.
            lock.unlock();
            os_stack::GiveBackUnusedStack();
            lock.lock();
        }
        work_.wait(lock, woken);
        if (jobs_.empty()) return;  // the end, and everything has run
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // A retry waits its pause unless the end comes first; a job posted meanwhile does not
        // shorten it.
        if (job.afterPause && !finishing_) work_.wait_for(lock, Pause, [this] { return finishing_; });
        lock.unlock();
        try {
            job.run();
        } catch (...) {
            // The writers catch and log their own failures; nothing may end the program here.
        }
        job = {};
        lock.lock();
    }
}

}  // namespace pixmerle
