#pragma once
// Autosaves encoded and written on a thread of their own, one at a time and in order: the poll
// tick that saw a key is free at once for the next press. Names and numbers are fixed when the
// key is seen (the job's settings); the report of a failure and the capture itself go back to
// the thread that submitted them.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "output/autosave.h"
#include "output/save_error_report.h"
#include "platform/capture.h"

namespace pixmerle {

struct AutosaveJob {
    Capture capture;
    AutosaveSettings settings;
    std::string advancedNumber;  // the number field after this capture; empty for date names
};

struct AutosaveOutcome {
    AutosaveJob job;
    std::string path;    // the written file; empty when the save failed
    FailedSave failure;  // what the report names when it failed
};

class AutosaveWriter {
public:
    // At most this many captures wait; a further one waits for room (each is a whole screen).
    static constexpr std::size_t MaxWaiting = 8;

    explicit AutosaveWriter(Files& files) : files_(files) {}
    // Writes what is queued, then ends the thread.
    ~AutosaveWriter();
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    void submit(AutosaveJob job);
    // One atomic load each: for the poll tick.
    [[nodiscard]] bool hasFinished() const { return finished_.load(std::memory_order_acquire); }
    [[nodiscard]] bool idle() const { return pending_.load(std::memory_order_acquire) == 0; }
    [[nodiscard]] std::vector<AutosaveOutcome> takeFinished();
    // Returns once every submitted job is written or failed.
    void waitIdle();

private:
    void run();

    Files& files_;
    std::mutex mutex_;
    std::condition_variable work_;      // a job came, or the end
    std::condition_variable progress_;  // a job finished
    std::deque<AutosaveJob> queue_;
    std::vector<AutosaveOutcome> done_;
    bool stopping_ = false;
    std::atomic<std::size_t> pending_{0};  // queued or being written
    std::atomic<bool> finished_{false};
    std::thread thread_;  // started with the first job
};

}  // namespace pixmerle
