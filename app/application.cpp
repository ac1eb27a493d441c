/*
 * Builds the three windows in a fixed order and announces each through onFormCreated, the main one
 * first because its FormCreate can end start-up.
 */
#include "app/application.h"

namespace pixmerle {

Application::Application(Platform& platform) : platform_(platform) {}

bool Application::start(WindowId applicationWindow) {
    const auto created = [this](ui::Form& form) {
        if (onFormCreated) onFormCreated(form);
    };
    form2_ = std::make_unique<TForm2>(platform_);
    created(*form2_);
    // On false, viewer() and selection() still return null.
    if (!form2_->FormCreate(applicationWindow)) return false;
    form1_ = std::make_unique<TForm1>(platform_);
    created(*form1_);
    form3_ = std::make_unique<TForm3>(platform_, [this] { return form2_->interfaceLanguage(); });
    created(*form3_);
    // Needs both windows built.
    form2_->attachWindows(*form1_, *form3_);
    form2_->pins().onOpened = created;
    form2_->pins().onClosing = [this](ui::Form& form) {
        if (onFormDestroyed) onFormDestroyed(form);
    };
    return true;
}

}  // namespace pixmerle
