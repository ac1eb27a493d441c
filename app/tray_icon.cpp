#include "app/tray_icon.h"

namespace pixmerle {

void TrayIcon::change(WindowId window) {
    const bool moved = shown_;
    record_.window = window;
    if (moved && tray_.modify(record_)) return;
    // A failed add may still have reached a busy shell: a modify then finds the icon there.
    shown_ = tray_.add(record_) || tray_.modify(record_);
}

void TrayIcon::remove() {
    tray_.remove(record_);
    shown_ = false;
}

}  // namespace pixmerle
