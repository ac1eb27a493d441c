#include "ui/win32/kind_adapter.h"

#include "ui/win32/form_binding.h"

namespace pixmerle::win32 {

RECT KindAdapter::place(const FormBinding& binding, const ui::Control& control) const {
    return binding.placeInParent(control);
}

RECT KindAdapter::grownPlace(FormBinding&, HWND, const ui::Control&, RECT place) const { return place; }

void KindAdapter::fill(FormBinding&, ui::Control&, HWND) const {}

void KindAdapter::childrenMade(FormBinding&, ui::Control&, HWND) const {}

bool KindAdapter::apply(FormBinding&, const ui::Control&, HWND, ui::Property) const { return false; }

bool KindAdapter::command(FormBinding&, ui::Control&, HWND, UINT) const { return false; }

bool KindAdapter::notify(FormBinding&, ui::Control&, const NMHDR&) const { return false; }

bool KindAdapter::scroll(FormBinding&, ui::Control&, HWND) const { return false; }

void KindAdapter::paint(FormBinding&, HDC, RECT, const ui::Control&) const {}

void KindAdapter::dpiChanged(FormBinding&, const ui::Control&, HWND) const {}

}  // namespace pixmerle::win32
