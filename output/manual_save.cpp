// The manual save's texts and the choice of its target file.
#include "output/manual_save.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "i18n/text_table.h"
#include "output/image_formats.h"
#include "output/naming.h"

namespace pixmerle {

namespace {

bool endsWithNoCase(const std::string& text, const std::string& tail) {
    // Without this test the iterator below would start before the text. An empty tail matches any
    // text.
    if (tail.size() > text.size()) return false;
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

// Built during static initialisation; the format table is constexpr, so it is ready whichever file
// is initialised first.
const std::string SaveDialogFilter = FormatDialogFilter();

std::string FilterExtension(int filterIndex) {
    const ImageFormat* format = FormatOfFilter(filterIndex);
    return format != nullptr ? format->extension : std::string();
}

std::string OverwriteCaption(Language language) {
    return std::string(i18n::TableText("TForm2", "OverwriteQuestion", i18n::Prop::BoxText, language, 0));
}

std::string OverwriteText(Language language) {
    return std::string(i18n::TableText("TForm2", "OverwriteQuestion", i18n::Prop::BoxText, language, 1));
}

// With ".png", "shot.PNG" is kept as typed. "shot" becomes "shot.png" if that exists, else stays
// "shot" if that exists, else becomes a new "shot.png". The flag in the result tells whether the
// target already exists.
SaveTarget ChooseSaveTarget(const std::string& chosen, const std::string& extension,
                            const std::function<bool(const std::string&)>& fileExists) {
    if (endsWithNoCase(chosen, extension)) return {chosen, fileExists(chosen)};
    std::string withExtension = chosen + extension;
    if (fileExists(withExtension)) return {std::move(withExtension), true};
    if (fileExists(chosen)) return {chosen, true};
    return {std::move(withExtension), false};
}

bool FitsSaveDialog(const std::string& folder) {
    constexpr std::size_t DialogPathRoom = 259;  // MAX_PATH without its terminating zero
    // "NoName" takes 6 of the 259, so a folder fits up to a length of 253.
    return SystemPathLength(folder) + std::string_view("NoName").size() <= DialogPathRoom;
}

}  // namespace pixmerle
