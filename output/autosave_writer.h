#pragma once
// Autosaves encoded and written by the writer's jobs (output/job_worker.h: a thread of their own
// in the program), one at a time and in order: the poll tick that saw a key is free at once for
// the next press, and never waits for a save. Names and numbers are fixed when the key is seen
// (the job's settings). A failed save keeps its capture in the recovery folder under the name
// and format it was meant to have; the outcome, with the capture, goes back to the window.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/picture_buffer.h"
#include "output/autosave.h"
#include "output/job_executor.h"
#include "output/job_worker.h"
#include "output/save_error_report.h"
#include "platform/capture.h"
#include "platform/event_log.h"

namespace pixmerle {

struct AutosaveJob {
    Capture capture;
    AutosaveSettings settings;
    std::string advancedNumber;  // the number field after this capture; empty for date names
    std::string numberError;     // the number field could not be advanced: told after the save
    // Save (Ctrl + S): the file the user chose, in that format (output/image_formats.h), from a copy of the capture
    // on show, which stays there; no recovery write for it.
    struct Manual {
        std::string path;
        int formatIndex = 0;
        PictureBuffer picture;
    };
    std::optional<Manual> manual;
};

struct AutosaveOutcome {
    AutosaveJob job;
    std::string path;    // the written file; empty when the save failed
    FailedSave failure;  // what the report names when it failed
    std::string keptAt;  // where a failed save's capture was kept; empty when that failed too
};

class AutosaveWriter {
public:
    // `recoveryFolder`: where failed saves are kept (its parent is made when missing); empty:
    // nowhere, the captures stay with the window.
    AutosaveWriter(Files& files, JobExecutor& jobs, EventLog& log, std::string recoveryFolder)
        : files_(files),
          log_(log),
          recoveryFolder_(std::move(recoveryFolder)),
          worker_(jobs, JobWorker<AutosaveJob>::Unbounded, [this](AutosaveJob& job) { return write(job); }) {}
    // Writes what is queued first.
    ~AutosaveWriter() { finish(); }
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    // Queues the job and returns at once. Throws when the job can never run (no writer thread);
    // `job` is then as it was and nothing waits.
    void submit(AutosaveJob&& job) { worker_.submit(std::move(job)); }
    // One atomic load each: for the poll tick.
    [[nodiscard]] bool hasFinished() const { return finished_.load(std::memory_order_acquire); }
    [[nodiscard]] bool idle() const { return worker_.idle(); }
    [[nodiscard]] std::vector<AutosaveOutcome> takeFinished();
    [[nodiscard]] const std::string& recoveryFolder() const { return recoveryFolder_; }
    // Writes what is queued now, and returns once it is written (the program's end).
    void finish() { worker_.finish(); }

private:
    JobEnd write(AutosaveJob& job);
    std::string keep(const AutosaveJob& job);

    Files& files_;
    EventLog& log_;
    const std::string recoveryFolder_;
    std::mutex mutex_;
    std::vector<AutosaveOutcome> done_;
    std::atomic<bool> finished_{false};
    JobWorker<AutosaveJob> worker_;  // last: its jobs use the members above until it has finished
};

}  // namespace pixmerle
