#pragma once
// What a page control's tab sheets ask of it.
#include "ui/controls.h"

namespace pixmerle::win32 {

class KindContext;

// Makes the tabs of the pages whose tabs show, selects the active page's and places the pages.
void RebuildTabs(KindContext& context, const ui::PageControl& pages);

}  // namespace pixmerle::win32
