/*
 * Lists the names of the system's font faces and compares names by the user's locale without
 * regard to case.
 */
#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

namespace {
int CALLBACK addFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
    reinterpret_cast<std::vector<std::string>*>(param)->push_back(narrow(font->lfFaceName));
    // Any value but zero keeps the enumeration going.
    return 1;
}
}  // namespace

std::vector<std::string> Win32Fonts::enumerateFaces() {
    std::vector<std::string> faces;
    WindowDc screen(nullptr);
    LOGFONTW filter{};
    filter.lfCharSet = DEFAULT_CHARSET;  // every character set: a face is reported once per set
    EnumFontFamiliesExW(screen.get(), &filter, addFace, reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
}

int Win32Fonts::compareNoCase(const std::string& a, const std::string& b) {
    const std::wstring wa = widen(a);
    const std::wstring wb = widen(b);
    // The system answers 1, 2 or 3 for less, equal or greater; taking off CSTR_EQUAL (2) turns
    // that into -1, 0 or 1.
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa.c_str(), static_cast<int>(wa.size()), wb.c_str(),
                          static_cast<int>(wb.size())) -
           CSTR_EQUAL;
}

}  // namespace pixmerle::win32
