#pragma once
// What a bound form tells other processes of its windows (the end-to-end driver reads them):
// each control window's component name, the property "PixmerleName" holding a global atom of it
// (core/window_contract.h), and each window's font, the property "PixmerleFont" holding a global
// atom of "face|height|weight|italic|underline|strike-out" as LOGFONTW has them (a font handle
// means nothing outside its process; the driver measures texts in it). The atoms are freed by
// count, not through the windows: a destroyed window's properties cannot be read.
#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace pixmerle::win32 {

class PublishedProperties {
public:
    PublishedProperties() = default;
    ~PublishedProperties();  // frees every atom
    PublishedProperties(const PublishedProperties&) = delete;
    PublishedProperties& operator=(const PublishedProperties&) = delete;

    void publishName(HWND window, const std::string& name);
    // The atom replaces (and frees) the window's previous one.
    void publishFont(HWND window, HFONT font);
    // Takes the names off the windows, before they are destroyed.
    void withdrawNames();

private:
    std::vector<HWND> named_;
    std::vector<ATOM> nameAtoms_;               // one per named window that got one
    std::unordered_map<HWND, ATOM> fontAtoms_;  // each window's current font atom
};

}  // namespace pixmerle::win32
