#include "app/win32/button_glyphs.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/main_form.h"
#include "platform/win32/handles.h"
#include "ui/win32/form_binding.h"

namespace pixmerle::win32 {

namespace {

constexpr COLORREF Transparent = RGB(255, 0, 255);  // the mask colour: never drawn with

// Drawing on a 16-unit grid, scaled to the picture's size.
class Canvas {
public:
    Canvas(HDC dc, int size, bool greyed) : dc_(dc), size_(size), greyed_(greyed) {}
    [[nodiscard]] int u(double units) const { return static_cast<int>(std::lround(units * size_ / 16.0)); }
    // A disabled button's picture: every colour as a light grey of its brightness.
    [[nodiscard]] COLORREF tone(COLORREF c) const {
        if (!greyed_) return c;
        const int grey = 128 + (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 200;
        return RGB(grey, grey, grey);
    }

    void rect(double l, double t, double r, double b, COLORREF fill, COLORREF line, double width = 1) {
        const Tools tools(*this, fill, line, width);
        Rectangle(dc_, u(l), u(t), u(r), u(b));
    }
    void ellipse(double l, double t, double r, double b, COLORREF fill, COLORREF line, double width) {
        const Tools tools(*this, fill, line, width);
        Ellipse(dc_, u(l), u(t), u(r), u(b));
    }
    void line(double x0, double y0, double x1, double y1, COLORREF color, double width) {
        const Tools tools(*this, color, color, width);
        MoveToEx(dc_, u(x0), u(y0), nullptr);
        LineTo(dc_, u(x1), u(y1));
    }
    // Counter-clockwise from the start point's angle to the end point's, on the box's ellipse.
    void arc(double l, double t, double r, double b, POINT from, POINT to, COLORREF color, double width) {
        const Tools tools(*this, color, color, width);
        Arc(dc_, u(l), u(t), u(r), u(b), u(from.x), u(from.y), u(to.x), u(to.y));
    }

private:
    // A pen and a brush selected for one shape.
    class Tools {
    public:
        Tools(const Canvas& canvas, COLORREF fill, COLORREF line, double width)
            : pen_(CreatePen(PS_SOLID, std::max(1, canvas.u(width)), canvas.tone(line))),
              brush_(CreateSolidBrush(canvas.tone(fill))),
              penSelected_(canvas.dc_, pen_.get()),
              brushSelected_(canvas.dc_, brush_.get()) {}

    private:
        UniqueGdi<HPEN> pen_;
        UniqueBrush brush_;
        SelectedObject penSelected_;
        SelectedObject brushSelected_;
    };

    HDC dc_;
    int size_;
    bool greyed_;
};

void draw(Canvas& c, ButtonGlyph glyph) {
    const COLORREF dark = RGB(0x33, 0x3D, 0x4F);
    switch (glyph) {
        case ButtonGlyph::View:  // a magnifying glass
            c.line(10, 10, 14.5, 14.5, RGB(0x8A, 0x5A, 0x2B), 3);
            c.ellipse(1.5, 1.5, 11.5, 11.5, RGB(0xC8, 0xE6, 0xFA), dark, 1.5);
            break;
        case ButtonGlyph::Save:  // a diskette
            c.rect(1, 1, 15, 15, RGB(0x2A, 0x5C, 0xB0), dark);
            c.rect(4, 1, 12, 7, RGB(0xFF, 0xFF, 0xFF), dark);
            c.rect(4.5, 10, 11.5, 15, RGB(0xB8, 0xC0, 0xCC), dark);
            c.rect(8.5, 11, 10.5, 14, dark, dark);
            break;
        case ButtonGlyph::Close:  // a window with a red cross
            c.rect(1, 2, 15, 14, RGB(0xFF, 0xFF, 0xFF), dark);
            c.rect(1, 2, 15, 5, RGB(0x2A, 0x5C, 0xB0), dark);
            c.line(5, 7, 11, 12.5, RGB(0xD0, 0x20, 0x20), 2);
            c.line(11, 7, 5, 12.5, RGB(0xD0, 0x20, 0x20), 2);
            break;
        case ButtonGlyph::Quit:  // the power sign
            c.arc(2, 2.5, 14, 14.5, POINT{5, 3}, POINT{11, 3}, RGB(0xC8, 0x1E, 0x1E), 2);
            c.line(8, 1, 8, 8, RGB(0xC8, 0x1E, 0x1E), 2);
            break;
        case ButtonGlyph::Placement:  // a picture with the inscription in its corner
            c.rect(1, 2, 15, 14, RGB(0xE8, 0xF0, 0xF8), dark);
            c.rect(7, 9, 13, 12, RGB(0x2A, 0x5C, 0xB0), RGB(0x2A, 0x5C, 0xB0));
            break;
    }
}

// The button states' pictures side by side (normal, hot, pressed, disabled, default, stylus
// hot: the disabled one greyed) on the mask colour; null when the system refuses the bitmap.
constexpr int StateCount = 6;
constexpr int DisabledState = 3;

UniqueBitmap drawStates(ButtonGlyph glyph, int size) {
    const WindowDc screen(nullptr);
    const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), size * StateCount, size));
    if (!memory || !bitmap) return {};
    const SelectedObject selected(memory.get(), bitmap.get());
    const RECT all{0, 0, size * StateCount, size};
    SetDCBrushColor(memory.get(), Transparent);
    FillRect(memory.get(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    for (int state = 0; state < StateCount; ++state) {
        SetViewportOrgEx(memory.get(), state * size, 0, nullptr);
        Canvas canvas(memory.get(), size, state == DisabledState);
        draw(canvas, glyph);
    }
    SetViewportOrgEx(memory.get(), 0, 0, nullptr);
    return bitmap;  // deselected when `selected` goes, before the list copies it
}

}  // namespace

UniqueImageList MakeButtonGlyph(ButtonGlyph glyph, int size) {
    UniqueImageList list(ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, StateCount, 0));
    const UniqueBitmap states = drawStates(glyph, size);
    // One call: the list blackens the mask colour in the bitmap it is given.
    if (!list || !states || ImageList_AddMasked(list.get(), states.get(), Transparent) < 0) return {};
    return list;
}

void AttachButtonGlyphs(TForm2& form, FormBinding& binding) {
    const int size = binding.scale(16);
    const std::pair<ui::Button*, ButtonGlyph> buttons[] = {
        {&form.Button7, ButtonGlyph::View},
        {&form.Button1, ButtonGlyph::Save},
        {&form.Button3, ButtonGlyph::Close},
        {&form.Button2, ButtonGlyph::Quit},
        {&form.inscription.BitBtn2, ButtonGlyph::Placement},
    };
    for (const auto& [button, glyph] : buttons) binding.setGlyph(*button, MakeButtonGlyph(glyph, size));
}

}  // namespace pixmerle::win32
