// A capture that finds no active display (a 0 x 0 screen: every monitor off or disconnected)
// takes nothing. Print Screen once did nothing without a word, and Alt + Print Screen wrote an
// all-black picture of the foreground window's size.
#include "app/capture_pipeline.h"
#include "core/product.h"
#include "i18n/text_table.h"

namespace pixmerle {

bool CapturePipeline::DisplayFound() {
    if (platform_.screen.width() > 0 && platform_.screen.height() > 0) {
        noDisplayTold_ = false;
        return true;
    }
    // Said once until a display is back: a held key or the presses during the box add nothing.
    if (noDisplayTold_) return false;
    noDisplayTold_ = true;
    platform_.log.write("Capture: no active display (the screen is 0 x 0); nothing was taken");
    platform_.dialogs.messageBox(std::string(i18n::TableText("TForm2", "NoDisplay", i18n::Prop::BoxText, language())),
                                 product::Name, MessageIcon::Warning, MessageButtons::Ok);
    return false;
}

}  // namespace pixmerle
