#pragma once
// A primary output whose answers a test scripts: its description, a refused start, the frames.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_duplication.h"

namespace pixmerle::fake {

class FakeDesktopDuplication : public DesktopDuplication {
public:
    struct Frame {
        FrameOutcome outcome = FrameOutcome::NewImage;
        std::vector<std::uint16_t> image;  // with NewImage: R, G, B, A halfs, top row first
        std::string failure;
        int width = 0;  // the image's size
        int height = 0;
    };

    DuplicatedOutput describe() override { return output; }
    DuplicationStart start() override {
        ++starts;
        current_.reset();
        return {refusal, sdrWhiteNits};
    }
    FrameOutcome acquire(int timeoutMs, std::string& failure) override {
        ++acquires;
        waitedMs += timeoutMs;
        if (frames.empty()) return FrameOutcome::Timeout;  // a frame that never comes
        Frame frame = std::move(frames.front());
        frames.pop_front();
        if (frame.outcome == FrameOutcome::NewImage) {
            current_ = std::move(frame.image);
            width_ = frame.width;
            height_ = frame.height;
        }
        failure = frame.failure;
        return frame.outcome;
    }
    HalfFloatImage image() override {
        if (!current_) return {};
        return {current_->data(), width_, height_, static_cast<std::size_t>(width_) * 8};
    }
    void stop() override {
        ++stops;
        current_.reset();
    }

    DuplicatedOutput output{{}, true, {0, 0, 4, 3}};
    std::string refusal;  // start's failure; empty: it starts
    double sdrWhiteNits = 80.0;
    std::deque<Frame> frames;
    int starts = 0;
    int stops = 0;
    int acquires = 0;
    int waitedMs = 0;

private:
    std::optional<std::vector<std::uint16_t>> current_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pixmerle::fake
