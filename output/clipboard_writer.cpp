#include "output/clipboard_writer.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "output/clipboard_payloads.h"

namespace pixmerle {

ClipboardWriter::~ClipboardWriter() { finish(); }

void ClipboardWriter::finish() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    jobs_.finish();
}

void ClipboardWriter::submit(WindowId owner, const PictureView& picture, bool tellRefusal) {
    Job job{owner, PictureBuffer::copyOf(picture), tellRefusal, {}};
    std::optional<Job> replaced;
    {
        const std::lock_guard lock(mutex_);
        replaced = std::exchange(waiting_, std::move(job));
        if (!scheduled_) {
            try {
                jobs_.post([this] { copyWaiting(); });
            } catch (...) {
                waiting_ = std::move(replaced);
                throw;
            }
            scheduled_ = true;
        }
    }
    // Only the newest picture waits: the clipboard would end with it anyway.
    if (replaced) log_.write("Clipboard copy skipped: a newer capture came while the copy waited");
}

void ClipboardWriter::copyWaiting() {
    std::optional<Job> job;
    {
        const std::lock_guard lock(mutex_);
        job = std::exchange(waiting_, std::nullopt);
        if (!job) {
            scheduled_ = false;
            return;
        }
    }
    PictureCopy result = PictureCopy::Failed;
    std::string skipped;  // why this picture never reached the clipboard
    try {
        if (job->formats.empty()) {
            job->formats = ClipboardPayloads(job->picture.view());
            job->picture = {};
        }
        result = clipboard_.setPicture(job->owner, job->formats);
        if (result == PictureCopy::Failed) skipped = "the clipboard refused it";
    } catch (const std::bad_alloc&) {
        skipped = "not enough memory";
    } catch (const std::exception& e) {
        skipped = std::string("error: ") + e.what();
    }
    if (result == PictureCopy::Failed && job->tellRefusal) refusals_.fetch_add(1, std::memory_order_acq_rel);
    bool again = false;
    {
        const std::lock_guard lock(mutex_);
        if (result == PictureCopy::Busy) {
            if (waiting_)
                skipped = "a newer capture came while the clipboard was busy";
            else if (ending_ && ++triesAtEnd_ > TriesAtTheEnd)
                skipped = "the clipboard was still busy when the program ended";
            else
                waiting_ = std::move(job);
        }
        again = waiting_.has_value();
        scheduled_ = again;
    }
    job.reset();  // the copy's memory goes before the next one is made
    if (!skipped.empty()) log_.write("Clipboard copy skipped: " + skipped);
    if (!again) return;
    try {
        // A busy clipboard gets a pause first; a newer picture after a copy goes at once.
        if (result == PictureCopy::Busy)
            jobs_.postAfterPause([this] { copyWaiting(); });
        else
            jobs_.post([this] { copyWaiting(); });
    } catch (...) {
        const std::lock_guard lock(mutex_);
        scheduled_ = false;
        log_.write("Clipboard copy skipped: no thread to copy it");
    }
}

}  // namespace pixmerle
