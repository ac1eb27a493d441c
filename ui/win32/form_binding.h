#pragma once
// Realises a model form and its controls as HWNDs and keeps both in step:
// model changes move, enable, show and fill the windows; the user's input
// (clicks, typing, list choices, track bar moves, tab changes) becomes model events.
// Its jobs, one file each: the windows' life and the model's changes (form_binding.cpp), the
// window procedures and the routing of messages (binding_routing.cpp), places, visibility and
// stacking (binding_layout.cpp), painting (binding_painting.cpp), a new DPI (dpi_relayout.cpp);
// beside it, the fonts (control_fonts.h), colours (background_brushes.h), the walk up through
// group boxes (control_geometry.h) and what the windows publish (published_properties.h).
#include <windows.h>

#include <functional>
#include <unordered_map>
#include <vector>

#include "ui/click_tracker.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/win32/background_brushes.h"
#include "ui/win32/control_fonts.h"
#include "ui/win32/image_list.h"
#include "ui/win32/kind_context.h"
#include "ui/win32/published_properties.h"

namespace pixmerle {
class EventLog;
}

namespace pixmerle::win32 {

struct FormStyle {
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    HCURSOR cursor = nullptr;     // nullptr: the arrow
    bool physicalPixels = false;  // the form's bounds are screen pixels, not 96-DPI ones
    bool doubleBuffered = false;  // the form's own painting goes through a memory bitmap
};

// The control kinds' adapters see the binding only as their KindContext.
class FormBinding : public ui::FormObserver, private KindContext {
public:
    // Registers the window classes; call once before the first binding.
    static void registerClasses(HINSTANCE instance);
    // Where the window procedures log an exception they caught (besides the error box).
    static void logUnexpectedErrorsTo(EventLog& log);

    FormBinding(ui::Form& form, HWND owner, FormStyle style);
    ~FormBinding() override;
    FormBinding(const FormBinding&) = delete;
    FormBinding& operator=(const FormBinding&) = delete;

    [[nodiscard]] ui::Form& form() const { return form_; }
    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] HWND hwndOf(const ui::Control& control) const override;
    [[nodiscard]] ui::Control* controlOf(HWND window) const override;
    using KindContext::scale;

    // Messages the form's owner wants to see first (tray callback, end-session, its own WM_PAINT …);
    // return true when handled, with the result in `result`.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT& result)> onMessage;
    // Custom painting of a control (Image, the selection window …).
    std::function<void(ui::Control&, HDC, const RECT&)> onPaint;
    // After the window has been laid out again at a new DPI (pictures drawn at the DPI …).
    std::function<void()> onDpiChanged;

    // A picture beside a button's caption, placed by the button's glyph margin; kept here.
    void setGlyph(const ui::Control& button, UniqueImageList glyph);

    void changed(ui::Control& control, ui::Property property) override;
    void timerChanged(ui::Timer& timer) override;
    void request(ui::Form& form, ui::Request request) override;

private:
    // What the control kinds ask of the binding (KindContext).
    [[nodiscard]] int dpi() const override { return dpi_; }
    [[nodiscard]] bool destroying() const override { return destroying_; }
    HFONT fontOf(const ui::Control& control) override { return fonts_.fontOf(control); }
    [[nodiscard]] HIMAGELIST glyphOf(const ui::Control& control) const override;
    void applyCaption(const ui::Control& control) override;
    void fromWindow(const ui::Control& control, const std::function<void()>& change) override;

    // binding_routing.cpp
    static constexpr UINT_PTR FrameSubclassId = 2;
    static constexpr UINT_PTR MouseSubclassId = 3;
    static inline HINSTANCE instance_ = nullptr;  // the program's, given to registerClasses
    static LRESULT CALLBACK formProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK containerProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK frameSubclass(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK mouseSubclass(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static FormBinding* bindingOf(HWND window);
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool isForm);
    LRESULT formMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void create(ui::Control& control);

    // binding_layout.cpp
    [[nodiscard]] int formScale(int pixels) const;
    // The control's window place in its window parent, in screen pixels, as its kind has it.
    [[nodiscard]] RECT placeOf(const ui::Control& control) const;
    [[nodiscard]] HWND windowParentOf(const ui::Control& control) const;
    // The form's controls, parents before their children, as their windows were made.
    [[nodiscard]] std::vector<ui::Control*> controlsInOrder() const;
    void stack();
    void applyBounds(const ui::Control& control);
    void applyVisible(const ui::Control& control);
    void applyFormBounds();
    void applyBorder();
    void moveByCaption(ui::Control& control);

    void applyHint(const ui::Control& control);
    void applyFont(const ui::Control& control);

    // binding_painting.cpp
    void paintContainer(HWND window, ui::Control* control);
    bool paintBuffered(HDC dc, const RECT& update, const RECT& client);
    LRESULT colorStatic(HDC dc, HWND child);

    // WM_DPICHANGED: everything laid out from the design again at `dpi` (dpi_relayout.cpp).
    void applyDpi(int dpi, const RECT& suggested);

    ui::Form& form_;
    HWND hwnd_ = nullptr;
    HWND tooltip_ = nullptr;
    FormStyle style_;
    int dpi_ = 96;
    ControlFonts fonts_;
    BackgroundBrushes brushes_;
    PublishedProperties published_;  // freed after the windows are destroyed
    std::unordered_map<const ui::Control*, HWND> windows_;
    std::unordered_map<HWND, ui::Control*> controls_;
    std::unordered_map<const ui::Timer*, UINT_PTR> timerIds_;
    std::unordered_map<const ui::Control*, UniqueImageList> glyphs_;  // buttons' pictures
    ui::ClickTracker clicks_;                                         // containers' clicks: one per double-click
    const ui::Control* fromWindow_ = nullptr;                         // change coming from the window: no write-back
    bool destroying_ = false;
};

}  // namespace pixmerle::win32
