#include "output/autosave_writer.h"

#include <exception>
#include <new>
#include <utility>

#include "output/save_error.h"

namespace pixmerle {

AutosaveWriter::~AutosaveWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void AutosaveWriter::submit(AutosaveJob job) {
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [this] { return queue_.size() < MaxWaiting; });
    queue_.push_back(std::move(job));
    pending_.fetch_add(1, std::memory_order_acq_rel);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    lock.unlock();
    work_.notify_one();
}

std::vector<AutosaveOutcome> AutosaveWriter::takeFinished() {
    const std::lock_guard lock(mutex_);
    finished_.store(false, std::memory_order_release);
    return std::exchange(done_, {});
}

void AutosaveWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [this] { return pending_.load(std::memory_order_acquire) == 0; });
}

void AutosaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        AutosaveJob job = std::move(queue_.front());
        queue_.pop_front();
        progress_.notify_all();  // room in the queue
        lock.unlock();
        std::string path;
        FailedSave failure{job.settings.directory};
        try {
            path = AutosaveCapture(files_, job.capture.moment(), job.capture.view(), job.settings);
        } catch (const SaveError& e) {
            failure = {e.path(), e.systemError()};
        } catch (const std::bad_alloc&) {
            failure.systemError = system_error::NotEnoughMemory;
        } catch (const std::exception&) {
            // Any other error while creating, encoding or writing the file is a failed save too.
        }
        lock.lock();
        done_.push_back({std::move(job), std::move(path), std::move(failure)});
        finished_.store(true, std::memory_order_release);
        pending_.fetch_sub(1, std::memory_order_acq_rel);
        progress_.notify_all();
    }
}

}  // namespace pixmerle
