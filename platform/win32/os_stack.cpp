// The calling thread's stack on Windows.
#include "platform/os_stack.h"

#include <windows.h>

#include <cstdint>

namespace pixmerle::os_stack {

namespace {

// Room left below this function's frame for the call that discards (its frames lie there).
constexpr std::uintptr_t Margin = 64 * 1024;
constexpr std::uintptr_t PageSize = 4096;

// The lowest committed page of the calling thread's stack. mingw's NtCurrentTeb reads the
// segment register through what GCC takes for an empty array.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
std::uintptr_t stackLimit() {
    return reinterpret_cast<std::uintptr_t>(reinterpret_cast<const NT_TIB*>(NtCurrentTeb())->StackLimit);
}
#pragma GCC diagnostic pop

}  // namespace

void GiveBackUnusedStack() {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::uintptr_t limit = stackLimit();
    if (frame < limit + Margin + PageSize) return;
    const std::uintptr_t end = (frame - Margin) & ~(PageSize - 1);
    // MEM_RESET keeps the pages committed: a deeper call later simply finds them zeroed.
    VirtualAlloc(reinterpret_cast<void*>(limit), end - limit, MEM_RESET, PAGE_READWRITE);
}

}  // namespace pixmerle::os_stack
