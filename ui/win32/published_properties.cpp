/*
 * Attaches names and fonts to windows as properties holding global atoms, and remembers the atoms
 * so they can be freed without the windows. Names accumulate until the destructor, while a new
 * font takes the place of the window's previous one. withdrawNames removes only the name
 * properties and frees no atom.
 */
#include "ui/win32/published_properties.h"

#include <string>

#include "core/window_contract.h"
#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

constexpr const wchar_t* FontProperty = L"PixmerleFont";

ATOM publishFontOf(HWND window, HFONT font) {
    // The old property yields the atom to free; a window without one gives 0 and skips the
    // deletion.
    if (const auto previous = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(window, FontProperty))))
        GlobalDeleteAtom(previous);
    LOGFONTW f{};
    if (GetObjectW(font, sizeof f, &f) != sizeof f) return 0;
    const std::wstring text = std::wstring(f.lfFaceName) + L"|" + std::to_wstring(f.lfHeight) + L"|" +
                              std::to_wstring(f.lfWeight) + L"|" + std::to_wstring(f.lfItalic) + L"|" +
                              std::to_wstring(f.lfUnderline) + L"|" + std::to_wstring(f.lfStrikeOut);
    const ATOM atom = GlobalAddAtomW(text.c_str());
    SetPropW(window, FontProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
    return atom;
}

}  // namespace

PublishedProperties::~PublishedProperties() {
    for (const ATOM atom : nameAtoms_) GlobalDeleteAtom(atom);
    for (const auto& [window, atom] : fontAtoms_) GlobalDeleteAtom(atom);
}

void PublishedProperties::publishName(HWND window, const std::string& name) {
    const ATOM atom = GlobalAddAtomW(widen(name).c_str());
    // Global atoms are counted, so two windows with the same name store the same atom twice and
    // the destructor deletes it twice.
    if (atom != 0) nameAtoms_.push_back(atom);
    named_.push_back(window);
    SetPropW(window, ComponentNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void PublishedProperties::publishFont(HWND window, HFONT font) { fontAtoms_[window] = publishFontOf(window, font); }

void PublishedProperties::withdrawNames() {
    for (HWND window : named_) RemovePropW(window, ComponentNameProperty);
}

}  // namespace pixmerle::win32
