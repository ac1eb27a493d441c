#pragma once
// What the single-instance guard asks of the window system.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace pixmerle {

class InstanceWindows {
public:
    virtual ~InstanceWindows() = default;
    [[nodiscard]] virtual std::string className(WindowId window) = 0;
    // Next top-level window of the class after `after` (0: the first); 0 at the end.
    [[nodiscard]] virtual WindowId findNext(const std::string& className, WindowId after) = 0;
    [[nodiscard]] virtual std::uintptr_t property(WindowId window, const char* name) = 0;
    virtual void setProperty(WindowId window, const char* name, std::uintptr_t value) = 0;
    // WM_COPYDATA with the sender as wParam; returns when the target has processed it.
    virtual void sendCopyData(WindowId target, WindowId sender, std::uintptr_t data, std::string_view bytes) = 0;
    [[nodiscard]] virtual WindowId owner(WindowId window) = 0;
    [[nodiscard]] virtual bool isMinimized(WindowId window) = 0;
    virtual void restore(WindowId window) = 0;
    virtual void setForeground(WindowId window) = 0;
};

}  // namespace pixmerle
