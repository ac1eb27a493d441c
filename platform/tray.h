#pragma once
#include <string>

#include "platform/types.h"

namespace pixmerle {

// The notification-area record, filled anew before every add and reused for deletes.
struct TrayIconRecord {
    WindowId window = 0;
    unsigned id = 0;
    unsigned flags = 0;            // 7: message, icon and tip
    unsigned callbackMessage = 0;  // 1024
    bool mainIcon = false;         // the "MAINICON" resource
    std::string tip;               // at most 63 characters are kept
};

class Tray {
public:
    virtual ~Tray() = default;
    // Results are not examined by the program: an add while the icon exists simply fails.
    virtual void add(const TrayIconRecord& record) = 0;
    virtual void remove(const TrayIconRecord& record) = 0;
};

}  // namespace pixmerle
