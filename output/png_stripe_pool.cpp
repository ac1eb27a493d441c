/*
 * Spreads numbered jobs over the calling thread and its helpers. run publishes the job under
 * mutex_ and wakes the helpers; then all of them, the caller included, take the next index in
 * drain until none is left, and the last to finish signals done_. The mutex is released only
 * around the job itself and while waiting or giving back stack.
 */
#include "output/png_stripe_pool.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/os_stack.h"

namespace pixmerle {

PngStripePool::PngStripePool(unsigned helpers) : helpers_(helpers) {}

PngStripePool::~PngStripePool() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so a helper between its test and its wait cannot miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

// Entered and left with the lock held; taking the index under it hands each one out once.
void PngStripePool::drain(std::unique_lock<std::mutex>& lock, unsigned slot) {
    while (job_ != nullptr && next_ < count_) {
        const std::size_t index = next_++;
        ++running_;
        const auto* job = job_;
        lock.unlock();
        std::exception_ptr failure;
        // An exception leaving a helper would end the program, and one leaving the caller would
        // abandon jobs still running.
        try {
            (*job)(index, slot);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !failure_) failure_ = failure;
        if (--running_ == 0 && next_ >= count_) done_.notify_all();
    }
}

void PngStripePool::work(unsigned slot) {
    std::unique_lock lock(mutex_);
    const auto woken = [this] { return stopping_ || (job_ != nullptr && next_ < count_); };
    for (;;) {
        if (!woken()) {
            // Waiting until the next save: the stack's pages go back meanwhile.
            lock.unlock();
            os_stack::GiveBackUnusedStack();
            lock.lock();
        }
        // Work may arrive while the lock is released above; the predicate is tested before
        // sleeping, so it is not missed.
        wake_.wait(lock, woken);
        if (stopping_) return;
        drain(lock, slot);
    }
}

void PngStripePool::run(std::size_t count, const Job& job) {
    std::unique_lock lock(mutex_);
    // Threads that cannot be had leave their share to the caller.
    while (count > 1 && threads_.size() < helpers_) {
        try {
            // Slots start at 1 because the caller works as slot 0.
            threads_.emplace_back([this, slot = static_cast<unsigned>(threads_.size()) + 1] { work(slot); });
        } catch (const std::system_error&) {
            break;
        }
    }
    job_ = &job;
    next_ = 0;
    count_ = count;
    failure_ = nullptr;
    lock.unlock();
    if (!threads_.empty()) wake_.notify_all();
    lock.lock();
    drain(lock, 0);
    // Helpers may still be inside the caller's job object after the last index is taken, so
    // returning earlier would leave them a dangling pointer.
    done_.wait(lock, [this] { return running_ == 0 && next_ >= count_; });
    job_ = nullptr;
    count_ = 0;
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

PngStripePool& SharedPngStripePool() {
    // hardware_concurrency may report 0, which gives no helpers; 16 processors give 3.
    static PngStripePool pool(std::clamp(std::thread::hardware_concurrency(), 1U, 4U) - 1);
    return pool;
}

}  // namespace pixmerle
