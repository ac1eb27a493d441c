/*
 * Lets the first instance start and makes a later one hand over its arguments. checkinst searches
 * the windows of its own window's class for the tag. If another window has it, the arguments go
 * there as one string, that window comes forward, and false ends the start-up.
 */
#include "app/checkinst.h"

namespace pixmerle {

WindowId FindRunningInstance(InstanceWindows& windows, WindowId own, std::uintptr_t tag) {
    const std::string cls = windows.className(own);
    // Each search resumes after w; 0 starts the walk and ends it.
    for (WindowId w = windows.findNext(cls, 0); w != 0; w = windows.findNext(cls, w)) {
        if (windows.property(w, InstanceProperty) == tag) return w;
    }
    windows.setProperty(own, InstanceProperty, tag);
    return own;
}

// The one argument a"b becomes a blank and then "a""b"; an empty argument still gives a pair of
// quotes, and no arguments give empty text.
std::string BuildCommandLine(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        text += " \"";
        for (char c : arg) {
            if (c == '"') text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

void SendCommandLine(InstanceWindows& windows, WindowId target, const std::string& text, WindowId sender,
                     std::uintptr_t data) {
    // std::string keeps a terminating zero after size(): send it too.
    windows.sendCopyData(target, sender, data, std::string_view(text.c_str(), text.size() + 1));
}

void ActivateInstance(InstanceWindows& windows, WindowId window) {
    const WindowId owner = windows.owner(window);
    if (windows.isMinimized(owner)) windows.restore(owner);
    windows.setForeground(owner);
}

bool checkinst(InstanceWindows& windows, WindowId own, const std::vector<std::string>& args) {
    const WindowId running = FindRunningInstance(windows, own, InstanceTag);
    if (running == own) return true;
    SendCommandLine(windows, running, BuildCommandLine(args), own, 0);
    ActivateInstance(windows, running);
    return false;
}

}  // namespace pixmerle
