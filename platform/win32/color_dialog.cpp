// The colour dialog of the Win32 dialogs.
#include "platform/win32/win32_platform.h"

#include <commdlg.h>

#include <array>

namespace pixmerle::win32 {

bool Win32Dialogs::chooseColor(WindowId owner, ColorChoice& choice) {
    std::array<COLORREF, 16> custom{};
    for (std::size_t i = 0; i < custom.size(); ++i) custom[i] = static_cast<COLORREF>(choice.custom[i]);
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = toHwnd(owner);
    dialog.rgbResult = static_cast<COLORREF>(choice.color);
    dialog.lpCustColors = custom.data();
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_SOLIDCOLOR | CC_ANYCOLOR;
    const bool confirmed = ChooseColorW(&dialog) != FALSE;
    // The custom colours the user edited stay for the session, whatever the answer.
    for (std::size_t i = 0; i < custom.size(); ++i) choice.custom[i] = static_cast<long>(custom[i]);
    if (confirmed) choice.color = static_cast<long>(dialog.rgbResult & 0xFFFFFF);
    return confirmed;
}

}  // namespace pixmerle::win32
