// The calling thread's stack on the native build (unit tests, benchmarks).
#include "platform/os_stack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace pixmerle::os_stack {

namespace {
constexpr std::uintptr_t Margin = 64 * 1024;
}  // namespace

void GiveBackUnusedStack() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
    void* base = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attr, &base, &size) == 0;
    pthread_attr_destroy(&attr);
    if (!known) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // The lowest pages may be a guard or not mapped yet (a main thread's stack grows): those
    // make madvise fail, and nothing is lost.
    const auto low = (reinterpret_cast<std::uintptr_t>(base) + page - 1) & ~(page - 1);
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (frame < low + Margin + page) return;
    const std::uintptr_t end = (frame - Margin) & ~(page - 1);
    madvise(reinterpret_cast<void*>(low), end - low, MADV_DONTNEED);
}

}  // namespace pixmerle::os_stack
