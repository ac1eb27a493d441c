#include "capture/viewer_form.h"

namespace pixmerle {

TForm1::TForm1() : ui::Form("TForm1", "Pixmerle - View", {0, 0, 400, 300}) {}

}  // namespace pixmerle
