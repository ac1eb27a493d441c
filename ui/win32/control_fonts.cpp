/*
 * Finds or makes the font handle for a control and remakes it when the control's font no longer
 * matches. Fonts are compared without their colour, and a default font means the shared design
 * font. To change one window's font, call release first and free the result after the window has
 * taken the new one.
 */
#include "ui/win32/control_fonts.h"

#include <utility>

#include "platform/win32/gdi_font.h"
#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

// What a control's font is made of: its colour is applied when painting.
ui::Font faceOf(const ui::Control& control) {
    ui::Font face = control.font();
    face.color = -1;
    return face;
}

}  // namespace

ControlFonts::ControlFonts(int dpi) : dpi_(dpi), design_(CreatePointFont(InterfaceFont, dpi)) {}

HFONT ControlFonts::fontOf(const ui::Control& control) {
    const ui::Font wanted = faceOf(control);
    if (wanted == ui::Font{}) return design_.get();
    OwnFont& own = own_[&control];
    if (!own.handle || own.font != wanted) {
        own.font = wanted;
        own.handle = CreatePointFont(
            {widen(wanted.name), wanted.size, wanted.bold, wanted.italic, wanted.underline, wanted.strikeOut}, dpi_);
    }
    return own.handle.get();
}

bool ControlFonts::current(const ui::Control& control) const {
    const ui::Font wanted = faceOf(control);
    const auto own = own_.find(&control);
    // With no entry the control was on the design font, so only a default font still matches.
    return own == own_.end() ? wanted == ui::Font{} : own->second.font == wanted;
}

UniqueFont ControlFonts::release(const ui::Control& control) {
    const auto own = own_.find(&control);
    if (own == own_.end()) return {};
    UniqueFont handle = std::move(own->second.handle);
    own_.erase(own);
    return handle;
}

}  // namespace pixmerle::win32
