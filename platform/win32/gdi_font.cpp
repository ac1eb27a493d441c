/*
 * Turns a font given in points into a GDI font for a given resolution.
 */
#include "platform/win32/gdi_font.h"

namespace pixmerle::win32 {

UniqueFont CreatePointFont(const PointFont& font, int dpi) {
    LOGFONTW logFont{};
    // Negative asks for the character height without internal leading: 8 points at 96 dpi give -11
    // (10.67 rounded).
    logFont.lfHeight = -MulDiv(font.points, dpi, 72);
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.italic ? TRUE : FALSE;
    logFont.lfUnderline = font.underline ? TRUE : FALSE;
    logFont.lfStrikeOut = font.strikeOut ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(logFont.lfFaceName, font.face.c_str(), LF_FACESIZE);
    return UniqueFont(CreateFontIndirectW(&logFont));
}

int ScreenDpi() {
    const WindowDc screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

}  // namespace pixmerle::win32
