#pragma once
// The copy after each capture runs on a thread of its own: a clipboard that another program
// holds open, or an owner that answers no message, never holds up the key poll or the window.
// Only the newest picture waits for its turn: the clipboard would end with it anyway.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "core/picture_buffer.h"
#include "platform/clipboard.h"

namespace pixmerle {

class ClipboardWriter {
public:
    explicit ClipboardWriter(Clipboard& clipboard) : clipboard_(clipboard) {}
    // Finishes the copy under way and the one waiting: the clipboard ends with the newest.
    ~ClipboardWriter();
    ClipboardWriter(const ClipboardWriter&) = delete;
    ClipboardWriter& operator=(const ClipboardWriter&) = delete;

    // Copies the pixels at once; a picture that waits is replaced by this one.
    void submit(WindowId owner, const PictureView& picture);
    // Returns once nothing waits and no copy is under way.
    void waitIdle();

private:
    struct Job {
        WindowId owner;
        PictureBuffer picture;
    };
    void run();

    Clipboard& clipboard_;
    std::mutex mutex_;
    std::condition_variable work_;  // a picture came, or the end
    std::condition_variable idle_;  // a copy ended with nothing waiting
    std::optional<Job> waiting_;
    bool copying_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started with the first picture
};

}  // namespace pixmerle
