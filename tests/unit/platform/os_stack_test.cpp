/*
 * Runs on a thread of its own, touches 512 KiB of stack, calls os_stack::GiveBackUnusedStack and
 * compares the resident page counts from mincore before and after.
 */
#include "platform/os_stack.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace pixmerle {
namespace {

constexpr std::size_t DeepBytes = 512 * 1024;

// Writes every page of a large frame and tells where it lay.
[[gnu::noinline]] void writeDeepFrame(std::uintptr_t& at) {
    // volatile keeps the otherwise unread writes; noinline keeps the frame out of the caller's, so
    // it is unused stack after the return.
    volatile char frame[DeepBytes];
    for (std::size_t i = 0; i < DeepBytes; i += 1024) frame[i] = 1;
    at = reinterpret_cast<std::uintptr_t>(&frame[0]);
}

std::size_t residentPages(std::uintptr_t from, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // mincore wants a page-aligned start, so a partial first page is dropped: with 4096-byte pages
    // an unaligned 512 KiB range counts 127 pages, not 128. Hence pages - 1 in the test.
    const std::uintptr_t first = (from + page - 1) & ~(page - 1);
    const std::size_t pages = (from + bytes - first) / page;
    std::vector<unsigned char> in(pages);
    // A failed query after the call breaks the upper bound instead of passing as zero pages.
    if (mincore(reinterpret_cast<void*>(first), pages * page, in.data()) != 0) return SIZE_MAX;
    std::size_t resident = 0;
    for (const unsigned char p : in) resident += p & 1U;
    return resident;
}

TEST(OsStack, PagesBelowTheCallerLeaveTheWorkingSetAndTheStackStaysUsable) {
    std::size_t before = 0;
    std::size_t after = 0;
    int kept = 0;
    std::thread([&] {
        volatile int mine = 42;  // in a frame above the margin: untouched
        std::uintptr_t deep = 0;
        writeDeepFrame(deep);
        before = residentPages(deep, DeepBytes);
        os_stack::GiveBackUnusedStack();
        after = residentPages(deep, DeepBytes);
        writeDeepFrame(deep);  // the pages come back as they are used
        kept = mine;
    }).join();
    const std::size_t pages = DeepBytes / static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_GE(before, pages - 1);
    EXPECT_LE(after, pages / 4) << "resident before: " << before;
    EXPECT_EQ(kept, 42);
}

}  // namespace
}  // namespace pixmerle
