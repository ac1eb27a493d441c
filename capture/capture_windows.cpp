// The main window's side of the selection window and the viewer.
#include "app/main_form.h"
#include "capture/selection_form.h"
#include "capture/viewer_form.h"

namespace pixmerle {

void TForm2::OpenSelection() {
    selection_->Image1 = PictureBuffer::copyOf(platform_.screenshot.view());
    selection_->ToShow();
}

void TForm2::HandOverSelection() {
    platform_.screenshot.assign(selection_->Image1.view());
    selection_->Image1 = {};
    shared_.handoff = SelectionHandoff::Idle;
    CreateScreenShot();
}

void TForm2::ShowViewer() {
    viewer_->Image1 = PictureBuffer::copyOf(platform_.screenshot.view());
    viewer_->ToShow();
}

}  // namespace pixmerle
