// Panel: a container the binding paints: its bevels, its border and its caption.
#include "ui/controls.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/kind_context.h"
#include "ui/win32/kinds/face_caption.h"

namespace pixmerle::win32 {

namespace {

// One line of a 3D frame per pixel of width, as the framework's bevels are drawn.
void frame3d(HDC dc, RECT& rc, COLORREF topLeft, COLORREF bottomRight, int width) {
    // The stock DC brush takes its colour from SetDCBrushColor, so the two colours need no brushes
    // of their own to create and delete.
    const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    // Stops early once the rectangle is a single pixel or less in either direction. A 10 by 4
    // rectangle with width 3 gets two rings: it shrinks to 8 by 2, then to 6 by 0.
    for (int i = 0; i < width && rc.right - rc.left > 1 && rc.bottom - rc.top > 1; ++i) {
        SetDCBrushColor(dc, topLeft);
        // The top and left lines end one pixel short, which leaves the top-right and bottom-left
        // corners to the other colour.
        const RECT top{rc.left, rc.top, rc.right - 1, rc.top + 1};
        const RECT left{rc.left, rc.top, rc.left + 1, rc.bottom - 1};
        FillRect(dc, &top, brush);
        FillRect(dc, &left, brush);
        SetDCBrushColor(dc, bottomRight);
        const RECT bottom{rc.left, rc.bottom - 1, rc.right, rc.bottom};
        const RECT right{rc.right - 1, rc.top, rc.right, rc.bottom};
        FillRect(dc, &bottom, brush);
        FillRect(dc, &right, brush);
        InflateRect(&rc, -1, -1);
    }
}

// Raised and lowered differ only in which colour goes to the top left. Any other cut draws nothing
// and leaves the rectangle as it was.
void paintBevel(HDC dc, RECT& rc, ui::BevelCut cut, int width) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    if (cut == ui::BevelCut::Raised) frame3d(dc, rc, light, dark, width);
    if (cut == ui::BevelCut::Lowered) frame3d(dc, rc, dark, light, width);
}

class PanelAdapter final : public KindAdapter {
public:
    PanelAdapter() : KindAdapter({.container = true}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override {
        return {ContainerClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN};
    }

    // Works from the outside in: the border, the outer bevel and the inner bevel each shrink rc by
    // what they draw, and the caption is centred in the rest. Changing the order changes where
    // everything after it lands.
    void paint(KindContext& context, HDC dc, RECT rc, const ui::Control& control) const override {
        const auto& panel = static_cast<const ui::Panel&>(control);
        if (panel.singleBorder()) DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        paintBevel(dc, rc, panel.bevelOuter(), context.scale(panel.bevelWidth()));
        paintBevel(dc, rc, panel.bevelInner(), context.scale(panel.bevelWidth()));
        PaintFaceCaption(context, dc, rc, control);
    }
};

}  // namespace

const KindAdapter& PanelKind() {
    static const PanelAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
