#include "capture/selection_form.h"

namespace pixmerle {

TForm3::TForm3(SharedState& shared) : ui::Form("TForm3", "", {0, 0, 640, 480}), shared_(shared) {}

}  // namespace pixmerle
