#include "capture/hdr_capture_option.h"

namespace pixmerle {

// Right of Label5, whose Russian text ends at 413: the page has no free row.
HdrCaptureOption::HdrCaptureOption(ui::Control* group)
    : CheckBoxHdr(group, "CheckBoxHdr", {424, 18, 65, 17}, "HDR", true) {
    CheckBoxHdr.setHint("True colours when Windows HDR is on (off: the screen is read as on an SDR display)");
    CheckBoxHdr.onClick = [this] {
        if (grabber_ != nullptr) grabber_->setHdrCapture(CheckBoxHdr.checked());
    };
}

void HdrCaptureOption::connect(Grabber& grabber) {
    grabber_ = &grabber;
    grabber.setHdrCapture(CheckBoxHdr.checked());
}

SettingRows HdrCaptureOption::settingRows() {
    // name, load position, save position, where the value lives
    return {{"HdrCapture", 46, 46, &CheckBoxHdr}};
}

}  // namespace pixmerle
