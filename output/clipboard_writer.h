#pragma once
// The copy after each capture runs as a job of its own (output/job_worker.h: a thread in the
// program): a clipboard that another program holds open, or an owner that answers no message,
// never holds up the key poll or the window. Only the newest picture waits for its turn: the
// clipboard would end with it anyway. A busy clipboard is tried again after a pause for as long
// as the program runs, so the newest capture lands once the clipboard is free.
#include <atomic>
#include <vector>

#include "core/picture_buffer.h"
#include "output/job_executor.h"
#include "output/job_worker.h"
#include "platform/clipboard.h"
#include "platform/event_log.h"

namespace pixmerle {

class ClipboardWriter {
public:
    // A busy clipboard is given this many more pauses once the program ends (about two seconds).
    static constexpr int TriesAtTheEnd = 20;

    ClipboardWriter(Clipboard& clipboard, JobExecutor& jobs, EventLog& log);
    // Finishes the copy under way and the one waiting: the clipboard ends with the newest.
    ~ClipboardWriter() { finish(); }
    ClipboardWriter(const ClipboardWriter&) = delete;
    ClipboardWriter& operator=(const ClipboardWriter&) = delete;

    // Copies the pixels at once; a picture that waits is replaced by this one. Throws when the
    // pixels cannot be copied (no memory) or the copy can never run (no thread); nothing changes
    // then. `tellRefusal`: a clipboard that refuses this copy counts in takeRefusals().
    void submit(WindowId owner, const PictureView& picture, bool tellRefusal = false);
    // Refused copies that asked to be told, since the last call.
    [[nodiscard]] int takeRefusals() { return refusals_.exchange(0, std::memory_order_acq_rel); }
    // Ends the copying now (before the owner window goes): what waits is copied first.
    void finish() { worker_.finish(); }

private:
    struct Job {
        WindowId owner;
        PictureBuffer picture;  // until its formats are made, on the copy's first try
        bool tellRefusal;
        std::vector<ClipboardData> formats;  // kept for the tries of a busy clipboard
    };
    JobEnd copy(Job& job);

    Clipboard& clipboard_;
    EventLog& log_;
    int triesAtEnd_ = 0;  // the worker's alone
    std::atomic<int> refusals_{0};
    JobWorker<Job> worker_;  // last: its jobs use the members above until it has finished
};

}  // namespace pixmerle
