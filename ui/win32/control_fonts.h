#pragma once
// The fonts of a bound form's windows at one DPI: the design font, and the fonts of the controls
// that have one of their own, each made when first asked for and kept while it is the control's.
#include <windows.h>

#include <unordered_map>

#include "platform/win32/handles.h"
#include "ui/control.h"

namespace pixmerle::win32 {

class ControlFonts {
public:
    explicit ControlFonts(int dpi);

    // The design font unless the control has a font of its own (the colour aside: it is applied
    // when painting).
    HFONT fontOf(const ui::Control& control);
    // Whether the control's font, its colour aside, is still the one fontOf gave it.
    [[nodiscard]] bool current(const ui::Control& control) const;
    // Lets go of the control's own font; it is handed back to be freed once no window uses it.
    [[nodiscard]] UniqueFont release(const ui::Control& control);

private:
    struct OwnFont {
        ui::Font font;  // without its colour
        UniqueFont handle;
    };
    int dpi_;
    UniqueFont design_;
    std::unordered_map<const ui::Control*, OwnFont> own_;
};

}  // namespace pixmerle::win32
