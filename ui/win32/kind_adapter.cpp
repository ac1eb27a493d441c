/*
 * Gives a control kind its behaviour wherever its adapter overrides nothing: the plain place in
 * the parent at the context's DPI, no growth to the caption, nothing painted. A false result tells
 * the caller that the kind did not take the change or notification, so an adapter overrides only
 * what its kind does differently.
 */
#include "ui/win32/kind_adapter.h"

#include "ui/win32/control_geometry.h"
#include "ui/win32/kind_context.h"

namespace pixmerle::win32 {

RECT KindAdapter::place(const KindContext& context, const ui::Control& control) const {
    return PlaceInParent(control, context.dpi());
}

RECT KindAdapter::grownPlace(KindContext&, HWND, const ui::Control&, RECT place) const { return place; }

void KindAdapter::fill(KindContext&, ui::Control&, HWND) const {}

void KindAdapter::childrenMade(KindContext&, ui::Control&, HWND) const {}

bool KindAdapter::apply(KindContext&, const ui::Control&, HWND, ui::Property) const { return false; }

bool KindAdapter::command(KindContext&, ui::Control&, HWND, UINT) const { return false; }

bool KindAdapter::notify(KindContext&, ui::Control&, const NMHDR&) const { return false; }

bool KindAdapter::scroll(KindContext&, ui::Control&, HWND) const { return false; }

void KindAdapter::paint(KindContext&, HDC, RECT, const ui::Control&) const {}

void KindAdapter::dpiChanged(KindContext&, const ui::Control&, HWND) const {}

}  // namespace pixmerle::win32
