/*
 * Works out which window holds a control's window and where in it, by walking up the parents and
 * adding up the offsets of those that flatten their children.
 */
#include "ui/win32/control_geometry.h"

#include "ui/win32/dpi.h"
#include "ui/win32/kind_adapter.h"

namespace pixmerle::win32 {

GroupBoxWalk WalkUpGroupBoxes(const ui::Control& control) {
    GroupBoxWalk walk;
    const ui::Control* p = control.parent();
    for (; p != nullptr && AdapterOf(*p).traits().flattensChildren; p = p->parent()) {
        walk.left += p->left();
        walk.top += p->top();
        walk.shown = walk.shown && p->visible();
    }
    walk.host = p;
    return walk;
}

const ui::Control* WindowHostOf(const ui::Control& control) {
    const ui::Control* host = WalkUpGroupBoxes(control).host;
    while (host != nullptr && AdapterOf(*host).traits().childrenBeside) host = WalkUpGroupBoxes(*host).host;
    return host;
}

RECT PlaceInParent(const ui::Control& control, int dpi, int extraHeight) {
    const GroupBoxWalk walk = WalkUpGroupBoxes(control);
    const int x = control.left() + walk.left;
    const int y = control.top() + walk.top;
    const int height = control.height() + extraHeight;
    // Edges are scaled rather than sizes, so neighbours stay joined: at 120 DPI, x 3 and width 5
    // give edges at 4 and 10, and a control starting at 8 begins at 10 too.
    return RECT{ScaledToDpi(x, dpi), ScaledToDpi(y, dpi), ScaledToDpi(x + control.width(), dpi),
                ScaledToDpi(y + height, dpi)};
}

}  // namespace pixmerle::win32
