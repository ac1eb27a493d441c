#pragma once
// The start-up question about Print Screen (app/print_screen_notice.cpp).
#include "core/language.h"
#include "platform/platform.h"

namespace pixmerle {

// Offers to take Print Screen back from the system's snipping tool, unless it does not take the
// key or the user said not to ask again.
void AskForPrintScreenKey(Platform& platform, Language language);

}  // namespace pixmerle
