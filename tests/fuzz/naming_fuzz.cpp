// Autosave names and the suffix search: the base path is the directory, one backslash and a
// name that names nothing outside the folder; the suffix search only appends "(n)".
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "output/file_name_rules.h"
#include "output/image_formats.h"
#include "output/naming.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using pixmerle::fuzz::Require;

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

// What a name that autosave accepts may never be: anything but one ordinary file in the folder.
void CheckAccepted(const std::string& name) {
    if (!pixmerle::IsPlainFileName(name)) return;
    // An empty name gives ".bmp" and the like: an ordinary file.
    Require(name.empty() || (name.back() != '.' && name.back() != ' '), "accepted name ends badly", name);
    for (const char c : name)
        Require(
            static_cast<unsigned char>(c) >= 32 && std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos,
            "accepted name with a reserved character", name);
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool numbered = stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
                          stem[3] >= '1' && stem[3] <= '9';
    Require(!numbered && stem != "CON" && stem != "PRN" && stem != "AUX" && stem != "NUL" && stem != "CONIN$" &&
                stem != "CONOUT$",
            "accepted device name", name);
}

// What a name typed through the key filters may never do.
void CheckName(const std::string& name, const std::string& text, const std::string& number) {
    bool typed = true;
    for (const char c : text) typed = typed && pixmerle::TextKeyAllowed(c);
    for (const char c : number) typed = typed && pixmerle::NumberKeyAllowed(c);
    if (!typed) return;
    Require(name.find_first_of("\\/") == std::string::npos, "separator in a typed name", name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pixmerle::fuzz::Input in(data, size);
    const int format = in.byte() % 4;  // 3 is no format
    pixmerle::LocalTime time;
    time.year = 1990 + in.byte() % 120;
    time.month = 1 + in.byte() % 12;
    time.day = 1 + in.byte() % 31;
    time.hour = in.byte() % 24;
    time.minute = in.byte() % 60;
    time.second = in.byte() % 60;
    const std::string directory = in.text(40);
    const std::string text = in.text(40);
    const std::string number = in.text(12);
    const unsigned taken = in.u16();  // the files that exist: bit n for "(n)" (bit 0: no suffix)

    const std::string base = pixmerle::ComposeBasePath(directory, format, time, text, number);
    if (format > 2) {
        Require(base.empty(), "a name for an unknown format");
        return 0;
    }
    const std::string folder = directory + "\\";
    Require(base.compare(0, folder.size(), folder) == 0, "base path outside the directory", base);
    const std::string name = base.substr(folder.size());
    Require(name == pixmerle::GeneratedName(format, time, text, number), "name differs from the generated one");
    if (format != pixmerle::NameTextNumber)
        Require(name.find_first_of("\\/:*?\"<>|") == std::string::npos, "date name with a reserved character", name);
    CheckName(name, text, number);
    CheckAccepted(name);

    // The search probes the base with each suffix and each of the four extensions only.
    std::vector<std::string> probed;
    const auto exists = [&](const std::string& path) {
        probed.push_back(path);
        for (unsigned n = 0; n < 16; ++n) {
            const std::string candidate = n == 0 ? base : base + "(" + std::to_string(n) + ")";
            if ((taken >> n & 1U) != 0 && path.compare(0, candidate.size(), candidate) == 0 &&
                path.size() == candidate.size() + 4)
                return true;
        }
        return false;
    };
    const std::string free = pixmerle::FreeBasePath(base, exists, 20);
    Require(free.compare(0, base.size(), base) == 0, "suffix search changed the base", free);
    const std::string suffix = free.substr(base.size());
    if (!suffix.empty())
        Require(suffix.front() == '(' && suffix.back() == ')' && AllDigits(suffix.substr(1, suffix.size() - 2)),
                "suffix is no (n)", suffix);
    for (const std::string& path : probed) {
        Require(path.compare(0, base.size(), base) == 0, "probe outside the base", path);
        bool known = false;
        for (const pixmerle::ImageFormat& format : pixmerle::ImageFormats()) {
            const std::string ext = format.extension;
            known =
                known || (path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0);
        }
        Require(known, "probe with another extension", path);
    }
    Require((taken & 1U) != 0 || free == base, "a free plain name was not taken");
    return 0;
}
