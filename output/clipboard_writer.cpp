/*
 * Puts captured pictures on the clipboard from a job worker that lets a single picture wait.
 * submit() queues a copy of the pixels; copy() turns it into clipboard formats, offers them, and
 * asks for another try while the clipboard is busy. A picture dropped on the way leaves a line in
 * the log.
 */
#include "output/clipboard_writer.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "output/clipboard_payloads.h"

namespace pixmerle {

ClipboardWriter::ClipboardWriter(Clipboard& clipboard, JobExecutor& jobs, EventLog& log)
    : clipboard_(clipboard),
      log_(log),
      worker_(
          jobs, 1, [this](Job& job) { return copy(job); },
          [this](Job&, GivenUp why) {
              log_.write(why == GivenUp::Newer
                             ? "Clipboard copy skipped: a newer capture came while the clipboard was busy"
                             : "Clipboard copy skipped: no thread to copy it");
          }) {}

void ClipboardWriter::submit(WindowId owner, const PictureView& picture, bool tellRefusal) {
    // Only the newest picture waits: the clipboard would end with it anyway.
    if (worker_.submit({owner, PictureBuffer::copyOf(picture), tellRefusal, {}}))
        log_.write("Clipboard copy skipped: a newer capture came while the copy waited");
}

JobEnd ClipboardWriter::copy(Job& job) {
    PictureCopy result = PictureCopy::Failed;
    std::string skipped;  // why this picture never reached the clipboard
    try {
        // Empty formats mark the first try. A retry must reuse them, because the picture is
        // released as soon as they are made.
        if (job.formats.empty()) {
            job.formats = ClipboardPayloads(job.picture.view());
            job.picture = {};
        }
        result = clipboard_.setPicture(job.owner, job.formats);
        if (result == PictureCopy::Failed) skipped = "the clipboard refused it";
    } catch (const std::bad_alloc&) {
        skipped = "not enough memory";
    } catch (const std::exception& e) {
        skipped = std::string("error: ") + e.what();
    }
    // An exception leaves the result at Failed, so it counts here like a refusal.
    if (result == PictureCopy::Failed && job.tellRefusal) refusals_.fetch_add(1, std::memory_order_acq_rel);
    if (result == PictureCopy::Busy) {
        // Once the worker is ending, 20 busy results ask for another pause and the 21st gives up.
        // The count is not reset between jobs.
        if (!worker_.ending() || ++triesAtEnd_ <= TriesAtTheEnd) return JobEnd::Again;
        skipped = "the clipboard was still busy when the program ended";
    }
    if (!skipped.empty()) log_.write("Clipboard copy skipped: " + skipped);
    return JobEnd::Done;
}

}  // namespace pixmerle
