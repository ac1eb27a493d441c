#include "output/clipboard_writer.h"

#include <utility>

namespace pixmerle {

ClipboardWriter::~ClipboardWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void ClipboardWriter::submit(WindowId owner, const PictureView& picture) {
    Job job{owner, PictureBuffer::copyOf(picture)};
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    work_.notify_one();
}

void ClipboardWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !copying_ && !waiting_; });
}

void ClipboardWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || waiting_; });
        if (!waiting_) return;  // the end, and everything copied
        Job job = std::move(*waiting_);
        waiting_.reset();
        copying_ = true;
        lock.unlock();
        // A refusal goes unreported, as for the copy in the pipeline.
        (void)clipboard_.setPicture(job.owner, job.picture.view());
        job = {};  // the copy's memory goes before the next one is made
        lock.lock();
        copying_ = false;
        if (!waiting_) idle_.notify_all();
    }
}

}  // namespace pixmerle
