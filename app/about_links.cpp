// The About page's links: hover colours, opening through the shell, the open/copy menu.
#include <string>
#include <string_view>
#include <vector>

#include "app/about_page.h"
#include "core/product.h"
#include "i18n/text_table.h"
#include "ui/colors.h"

namespace pixmerle {

namespace {

// The element's component, whose rows of the text table hold its menu's two captions.
std::string_view componentOf(int element) {
    if (element == MailLink) return "Label56";
    if (element == HomePageLink) return "Label57";
    return "Image5";  // the banner's, also before any element was remembered
}

void setTextColor(ui::Label& label, long color) {
    ui::Font font = label.font();
    font.color = color;
    label.setFont(font);
}

}  // namespace

void AboutPage::connect(Platform& platform, const ui::Form& owner, InterfaceLanguage language) {
    platform_ = &platform;
    owner_ = &owner;
    language_ = std::move(language);
}

std::string AboutPage::LinkAddress(int element) {
    switch (element) {
        case BannerLink: return product::HomePage;
        case MailLink: return std::string("mailto:") + product::AuthorMail;
        case HomePageLink: return product::AuthorPage;
        default: return {};
    }
}

void AboutPage::bindLink(ui::Control& element, int number) {
    element.setCursor(ui::Cursor::HandPoint);
    element.onClick = [this, number] { OpenLink(number); };
    element.onContextPopup = [this, number](int x, int y) { LinkPopup(number, {x, y}); };
}

// Red while the pointer moves over the label, blue once it has left, green from a press
// until the next move.
void AboutPage::bindHoverColors(ui::Label& label) {
    label.onMouseMove = [&label](int, int, int) { setTextColor(label, ui::color::Red); };
    label.onMouseLeave = [&label] { setTextColor(label, ui::color::Blue); };
    label.onMouseDown = [&label](int, int, int) { setTextColor(label, ui::color::Green); };
}

void AboutPage::OpenLink(int element) {
    const std::string address = LinkAddress(element);
    if (platform_ == nullptr || address.empty()) return;
    // No verb: whatever the system does with web addresses and mailto: links. Its failure
    // (nothing registered for them) is the shell's to report.
    platform_->shell.execute(owner_->handle(), {{}, address, {}, {}, show::Restore});
}

void AboutPage::LinkPopup(int element, ScreenPoint at) {
    rememberedElement_ = element;
    if (platform_ == nullptr) return;
    const Language language = language_ ? language_() : Language::English;
    const auto caption = [&](int part) {
        return std::string(i18n::TableText("TForm2", componentOf(element), i18n::Prop::MenuCaption, language, part));
    };
    std::vector<MenuItem> items(3);
    items[0].caption = caption(0);  // open
    items[0].isDefault = true;
    items[1].separator = true;
    items[2].caption = caption(1);  // copy
    switch (platform_->menus.trackMenu(owner_->handle(), items, at)) {
        case 0: LinkMenuOpenClick(); break;
        case 2: LinkMenuCopyClick(); break;
        default: break;
    }
}

void AboutPage::LinkMenuOpenClick() { OpenLink(rememberedElement_); }

void AboutPage::LinkMenuCopyClick() {
    if (platform_ == nullptr) return;
    const std::string address = LinkAddress(rememberedElement_);
    if (!address.empty()) (void)platform_->clipboard.setText(owner_->handle(), address);  // a refusal goes unreported
    platform_->sound.messageBeep();
}

void AboutPage::ShowEventLog() {
    if (platform_ == nullptr) return;
    const std::string folder = platform_->system.programDataFolder();
    if (folder.empty()) return;
    const std::string log = folder + "\\" + EventLogFileName;
    if (platform_->files.fileExists(log)) {
        platform_->shell.showInFolder(log);
        return;
    }
    platform_->files.createDirectory(folder);
    platform_->shell.execute(owner_->handle(), {{}, folder, {}, {}, show::Restore});
}

}  // namespace pixmerle
