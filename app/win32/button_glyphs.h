#pragma once
// The pictures beside the captions of the button bar and of the placement button: drawn at
// the display's scale rather than stored, like the About page's pictures.
#include <windows.h>

#include "ui/win32/image_list.h"

namespace pixmerle {
class TForm2;
}

namespace pixmerle::win32 {

class FormBinding;

enum class ButtonGlyph { View, Save, Close, Quit, Placement };

// One picture of `size` × `size` pixels, transparent around its drawing.
[[nodiscard]] UniqueImageList MakeButtonGlyph(ButtonGlyph glyph, int size);

// Gives the main window's buttons their pictures, 16 design pixels square.
void AttachButtonGlyphs(TForm2& form, FormBinding& binding);

}  // namespace pixmerle::win32
