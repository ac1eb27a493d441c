#pragma once
// What a control kind's adapter may ask of the binding that realises its control: the DPI, the
// windows of the form's controls, the fonts and pictures the binding keeps for them, and the two
// ways back into the binding (a caption to show, a change that comes from the window itself).
#include <windows.h>

#include <commctrl.h>

#include <functional>

#include "ui/control.h"
#include "ui/win32/dpi.h"

namespace pixmerle::win32 {

class KindContext {
public:
    KindContext(const KindContext&) = delete;
    KindContext& operator=(const KindContext&) = delete;

    [[nodiscard]] virtual int dpi() const = 0;
    // Design pixels (96 DPI) at the window's DPI.
    [[nodiscard]] int scale(int designPixels) const { return ScaledToDpi(designPixels, dpi()); }
    [[nodiscard]] virtual HWND hwndOf(const ui::Control& control) const = 0;
    [[nodiscard]] virtual ui::Control* controlOf(HWND window) const = 0;
    // While the windows are being destroyed, nothing they say reaches the model.
    [[nodiscard]] virtual bool destroying() const = 0;
    // The form's design font unless the control has one of its own (the colour aside).
    virtual HFONT fontOf(const ui::Control& control) = 0;
    // The picture its owner gave a button, or nullptr.
    [[nodiscard]] virtual HIMAGELIST glyphOf(const ui::Control& control) const = 0;
    // The caption as the window's text; a control that grows to its text is fitted again.
    virtual void applyCaption(const ui::Control& control) = 0;
    // A model change that comes from the control's own window: it is not written back.
    virtual void fromWindow(const ui::Control& control, const std::function<void()>& change) = 0;

protected:
    KindContext() = default;
    ~KindContext() = default;
};

}  // namespace pixmerle::win32
