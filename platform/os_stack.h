#pragma once
// The calling thread's stack, one implementation per system (platform/win32/os_stack.cpp,
// platform/posix/os_stack.cpp).

namespace pixmerle::os_stack {

// Tells the system that the calling thread's stack below the caller's frames (all but a
// margin) holds nothing of value, so that its pages leave the working set; they stay usable
// and come back zeroed when touched. A thread calls it before it waits for long: Wine writes
// about a megabyte of each new thread's stack, which would otherwise stay with the program
// for as long as the thread lives.
void GiveBackUnusedStack();

}  // namespace pixmerle::os_stack
