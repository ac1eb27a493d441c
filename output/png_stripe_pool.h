#pragma once
// The PNG writer's threads: a picture's row stripes are filtered and compressed side by side.
// The threads start with the first striped save and stay, waiting, for the next one (their
// stacks' pages given back while they wait).
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pixmerle {

class PngStripePool {
public:
    // `helpers` threads besides the caller's.
    explicit PngStripePool(unsigned helpers);
    PngStripePool(const PngStripePool&) = delete;
    PngStripePool& operator=(const PngStripePool&) = delete;
    PngStripePool(PngStripePool&&) = delete;
    PngStripePool& operator=(PngStripePool&&) = delete;
    ~PngStripePool();

    // Threads that take part in a run, the caller's included.
    [[nodiscard]] unsigned width() const { return helpers_ + 1; }
    // Runs job(0, slot) .. job(count - 1, slot), the caller taking its share, and returns when all
    // are done. `slot` (0 .. width() - 1) names the thread, so that each uses its own memory.
    // The first exception a job throws is rethrown here once every job has ended. One run at a
    // time (the PNG writer's saves never overlap).
    using Job = std::function<void(std::size_t index, unsigned slot)>;
    void run(std::size_t count, const Job& job);

private:
    void work(unsigned slot);
    // Takes and runs jobs of the current run until none is left.
    void drain(std::unique_lock<std::mutex>& lock, unsigned slot);

    unsigned helpers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const Job* job_ = nullptr;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    std::size_t running_ = 0;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;  // started by the first run
};

// The PNG writer's pool: one helper per further processor, up to three.
PngStripePool& SharedPngStripePool();

}  // namespace pixmerle
