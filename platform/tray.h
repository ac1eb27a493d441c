#pragma once
#include <string>

#include "platform/types.h"

namespace pixmerle {

// The notification-area record.
// The fields of a record the shell reads (its NIF_ flags), added together in `flags`.
namespace tray_field {
inline constexpr unsigned Message = 1;  // NIF_MESSAGE: callbackMessage
inline constexpr unsigned Icon = 2;     // NIF_ICON: the icon
inline constexpr unsigned Tip = 4;      // NIF_TIP: tip
}  // namespace tray_field

// What the icon's callback message carries (its lParam): the pointer's messages over the icon and
// the balloon's notices.
namespace tray_event {
inline constexpr long LeftDoubleClick = 0x0203;  // WM_LBUTTONDBLCLK
inline constexpr long RightDown = 0x0204;        // WM_RBUTTONDOWN
inline constexpr long BalloonClicked = 0x0405;   // NIN_BALLOONUSERCLICK
}  // namespace tray_event

struct TrayIconRecord {
    WindowId window = 0;
    unsigned id = 0;
    unsigned flags = 0;            // tray_field values
    unsigned callbackMessage = 0;  // 1024
    bool mainIcon = false;         // the "MAINICON" resource
    std::string tip;               // at most 63 characters are kept
};

class Tray {
public:
    virtual ~Tray() = default;
    // Each is one call to the shell and says whether the shell did it: an add fails while the
    // icon exists, a modify and a remove fail while it does not.
    virtual bool add(const TrayIconRecord& record) = 0;
    virtual bool modify(const TrayIconRecord& record) = 0;
    virtual bool remove(const TrayIconRecord& record) = 0;
    // A notification balloon from the icon the record names: a title and a text of a few
    // lines (the shell keeps 63 and 255 characters).
    virtual bool balloon(const TrayIconRecord& record, const std::string& title, const std::string& text) = 0;
};

}  // namespace pixmerle
