/*
 * Replaces the C allocation functions of the whole process, so that blocks pass through Count or
 * Uncount on their way from or to glibc. The two keep the live bytes and their highest value in
 * atomics, since several threads may allocate at once. ResetPeak takes the live bytes as the
 * starting point, and PeakGrowth tells how far the peak has risen above it.
 */
#include "bench/alloc_tracker.h"

#include <malloc.h>

#include <atomic>

// glibc's own allocator under the interposed names.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> base{0};

void* Count(void* p) {
    if (p != nullptr) {
        const std::size_t now = live += malloc_usable_size(p);
        std::size_t seen = peak.load();
        // A failed exchange loads the current peak into seen, so the loop ends once another thread
        // has stored a higher one.
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
    }
    return p;
}
void Uncount(void* p) {
    if (p != nullptr) live -= malloc_usable_size(p);
}
}  // namespace

// Every allocation of the process goes through these, glibc's own underneath.
extern "C" {
void* malloc(std::size_t size) { return Count(__libc_malloc(size)); }
void* calloc(std::size_t nmemb, std::size_t size) { return Count(__libc_calloc(nmemb, size)); }
void* realloc(void* ptr, std::size_t size) {
    // The old block's size must be read before the call, which may free it.
    Uncount(ptr);
    return Count(__libc_realloc(ptr, size));
}
void* memalign(std::size_t alignment, std::size_t size) { return Count(__libc_memalign(alignment, size)); }
void* aligned_alloc(std::size_t alignment, std::size_t size) { return Count(__libc_memalign(alignment, size)); }
int posix_memalign(void** memptr, std::size_t alignment, std::size_t size) {
    *memptr = Count(__libc_memalign(alignment, size));
    return *memptr != nullptr ? 0 : 12;  // ENOMEM
}
void free(void* ptr) {
    Uncount(ptr);
    __libc_free(ptr);
}
}

namespace pixbench {

void ResetPeak() {
    base = live.load();
    peak = base.load();
}

std::size_t PeakGrowth() { return peak.load() - base.load(); }

}  // namespace pixbench
