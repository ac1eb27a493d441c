#pragma once
// The "HdrCapture" switch on the autosave group's first row: whether the grabs of an HDR
// display read it through desktop duplication, mapped to what an SDR desktop shows. On by
// default; off for a driver that misbehaves.
#include "platform/capture.h"
#include "settings/setting.h"
#include "ui/controls.h"

namespace pixmerle {

class HdrCaptureOption {
public:
    explicit HdrCaptureOption(ui::Control* group);

    ui::CheckBox CheckBoxHdr;  // "HDR": true colours when Windows HDR is on

    // The grabber follows the box from now on, starting with its state now.
    void connect(Grabber& grabber);
    // The stored settings this option holds (settings/setting.h).
    [[nodiscard]] SettingRows settingRows();

private:
    Grabber* grabber_ = nullptr;
};

}  // namespace pixmerle
