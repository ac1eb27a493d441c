#pragma once
// Realises a model form and its controls as HWNDs and keeps both in step:
// model changes move, enable, show and fill the windows; the user's input
// (clicks, typing, list choices, track bar moves, tab changes) becomes model events.
#include <windows.h>

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/win32/handles.h"
#include "ui/click_tracker.h"
#include "ui/win32/image_list.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace pixmerle::win32 {

struct FormStyle {
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    HCURSOR cursor = nullptr;     // nullptr: the arrow
    bool physicalPixels = false;  // the form's bounds are screen pixels, not 96-DPI ones
    bool doubleBuffered = false;  // the form's own painting goes through a memory bitmap
};

class FormBinding : public ui::FormObserver {
public:
    // Registers the window classes; call once before the first binding.
    static void registerClasses(HINSTANCE instance);

    FormBinding(ui::Form& form, HWND owner, FormStyle style);
    ~FormBinding() override;
    FormBinding(const FormBinding&) = delete;
    FormBinding& operator=(const FormBinding&) = delete;

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] HWND hwndOf(const ui::Control& control) const;
    [[nodiscard]] ui::Control* controlOf(HWND window) const;
    [[nodiscard]] int scale(int designPixels) const;
    [[nodiscard]] int formScale(int pixels) const;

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

    // For the control kinds (ui/win32/kinds/).
    [[nodiscard]] int dpi() const { return dpi_; }
    [[nodiscard]] bool destroying() const { return destroying_; }
    // The binding's design font unless the control has one of its own (the colour aside).
    HFONT fontOf(const ui::Control& control);
    // The control's window place in its window parent, in screen pixels, as its kind has it.
    [[nodiscard]] RECT placeOf(const ui::Control& control) const;
    // The design place offset by the frames around it, scaled; `extraHeight` design pixels below.
    [[nodiscard]] RECT placeInParent(const ui::Control& control, int extraHeight = 0) const;
    // The caption as the window's text; a control that grows to its text is fitted again.
    void applyCaption(const ui::Control& control);
    [[nodiscard]] HIMAGELIST glyphOf(const ui::Control& control) const;
    // A model change that comes from the control's own window: it is not written back.
    template <class Change>
    void fromWindow(const ui::Control& control, Change&& change) {
        fromWindow_ = &control;
        change();
        fromWindow_ = nullptr;
    }

private:
    static LRESULT CALLBACK formProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK containerProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK frameSubclass(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK mouseSubclass(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static FormBinding* bindingOf(HWND window);

    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool isForm);
    LRESULT colorStatic(HDC dc, HWND child);

    void create(ui::Control& control);
    void stack(ui::Control& control);
    HWND windowParentOf(const ui::Control& control) const;
    void applyBounds(const ui::Control& control);
    void applyVisible(const ui::Control& control);
    void applyFormBounds();
    void applyHint(const ui::Control& control);
    void applyBorder();
    bool paintBuffered(HDC dc, const RECT& update, const RECT& client);
    void paintContainer(HWND window, ui::Control* control);
    void applyFont(const ui::Control& control);
    // WM_DPICHANGED: everything laid out from the design again at `dpi` (dpi_relayout.cpp).
    void applyDpi(int dpi, const RECT& suggested);
    [[nodiscard]] UniqueFont designFont() const;
    void moveByCaption(ui::Control& control);
    HBRUSH brushFor(long color);
    long backgroundOf(const ui::Control* control) const;

    ui::Form& form_;
    HWND hwnd_ = nullptr;
    HWND tooltip_ = nullptr;
    FormStyle style_;
    int dpi_ = 96;
    UniqueFont font_;
    struct OwnFont {
        ui::Font font;  // without its colour
        UniqueFont handle;
    };
    std::unordered_map<const ui::Control*, OwnFont> fonts_;  // controls with a font of their own
    std::unordered_map<const ui::Control*, HWND> windows_;
    std::unordered_map<HWND, ui::Control*> controls_;
    std::unordered_map<long, UniqueBrush> brushes_;
    std::unordered_map<const ui::Timer*, UINT_PTR> timerIds_;
    std::unordered_map<const ui::Control*, UniqueImageList> glyphs_;  // buttons' pictures
    std::vector<ATOM> nameAtoms_;               // one global atom per control window, freed with the binding
    std::unordered_map<HWND, ATOM> fontAtoms_;  // each window's published font, freed likewise
    ui::ClickTracker clicks_;                   // containers' clicks: one per double-click
    const ui::Control* fromWindow_ = nullptr;   // change coming from the window: no write-back
    bool destroying_ = false;
};

}  // namespace pixmerle::win32
