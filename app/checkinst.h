#pragma once
// Single-instance guard: the first instance tags its application window; a later one
// finds the tag, forwards its command line there and ends.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/instance_windows.h"

namespace pixmerle {

// Tag stored in the "UID" property; every build that must recognise the others uses it.
inline constexpr std::uintptr_t InstanceTag = 0x50784D6C;  // "PxMl"
inline constexpr const char* InstanceProperty = "UID";

// The tagged window of a running instance, or `own` after tagging it.
WindowId FindRunningInstance(InstanceWindows& windows, WindowId own, std::uintptr_t tag);

// Each element as: blank, quote, text with quotes doubled, quote.
std::string BuildCommandLine(const std::vector<std::string>& args);

// Sends the text with its terminating zero (cbData counts it).
void SendCommandLine(InstanceWindows& windows, WindowId target, const std::string& text, WindowId sender,
                     std::uintptr_t data);

void ActivateInstance(InstanceWindows& windows, WindowId window);

// Runs the guard; true when this is the first instance and start-up may go on.
bool checkinst(InstanceWindows& windows, WindowId own, const std::vector<std::string>& args);

}  // namespace pixmerle
