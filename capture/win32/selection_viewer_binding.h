#pragma once
// The Win32 side of the selection window and the viewer: painting, cursor and mouse capture.
#include <windows.h>

#include "capture/selection_form.h"
#include "capture/viewer_form.h"
#include "ui/win32/form_binding.h"

namespace pixmerle::win32 {

// Draws a picture in DIB layout into the rectangle, stretched without smoothing when the
// sizes differ.
void DrawPicture(HDC dc, const PictureView& picture, int left, int top, int width, int height);

// The frozen picture 1:1 with the frame, its handles, the readout, the loupe and the hint,
// repainted where they change; the frame's cursor; the window's keys; the mouse kept during a
// drag; every message any loop of the thread takes from the queue shown to the selection
// (TForm3::AppMessage) before it is dispatched.
void BindSelectionWindow(TForm3& form, FormBinding& binding);
// The picture by the display rule; a resize repaints it all.
void BindViewer(TForm1& form, FormBinding& binding);

}  // namespace pixmerle::win32
