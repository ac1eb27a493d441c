// The settings key holding anything: the program starts, saves every value without a report,
// and a second start from what was saved saves the same values again (load, save, load).
#include <map>
#include <string>

#include "tests/fuzz/fuzz_input.h"
#include "tests/support/started_app.h"

namespace {

using pixmerle::RegistryValue;
using pixmerle::fuzz::Require;
using Values = std::map<std::string, RegistryValue>;

// The first byte picks the kind: of its six remainders two give a DWORD, two a text and two raw
// bytes. Once the input is used up every read is zero, so what comes back is the DWORD 0.
RegistryValue Arbitrary(pixmerle::fuzz::Input& in) {
    const std::uint8_t choice = in.byte();
    RegistryValue value;
    switch (choice % 6) {
        case 0:
        case 1:  // a DWORD
            value = pixmerle::testing::Dword(in.u32());
            break;
        case 2:
        case 3: {  // a text, REG_SZ or REG_EXPAND_SZ, with what follows a zero
            const std::string text = in.text(300);
            value = pixmerle::testing::Sz(
                text, choice % 6 == 2 ? pixmerle::regtype::String : pixmerle::regtype::ExpandString);
            // One stray byte after the encoded text, so the data's length need not fit the text
            // any more.
            if (in.flag()) value.data.push_back(0);
            break;
        }
        default: {  // any type, any length
            // Type and length are drawn apart, types 0 to 11 with 0 to 8 bytes, so a REG_DWORD may
            // turn up with three bytes or none.
            value.type = in.byte() % 12;
            const std::size_t n = in.byte() % 9;
            for (std::size_t i = 0; i < n; ++i) value.data.push_back(in.byte());
            break;
        }
    }
    return value;
}

Values Saved(pixmerle::testing::Program& program) {
    const auto& key = program.fakes.registry.keys[pixmerle::testing::SettingsKey];
    return {key.begin(), key.end()};
}

// Looks one way only: a name found in b but not in a goes unreported, so the caller has to compare
// the sizes as well.
std::string Differences(const Values& a, const Values& b) {
    std::string out;
    for (const auto& [name, value] : a) {
        const auto it = b.find(name);
        if (it == b.end() || it->second.type != value.type || it->second.data != value.data) out += name + " ";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pixmerle::fuzz::Input in(data, size);
    Values stored;
    for (const std::string& name : pixmerle::testing::SettingNames())
        if (in.flag()) stored[pixmerle::testing::Lower(name)] = Arbitrary(in);

    pixmerle::testing::Program first;
    first.start(&stored);
    Require(first.form().settings().SaveSettings(), "the first save failed");
    Require(first.fakes.dialogs.shown.empty(), "a box at load or save");
    const Values once = Saved(first);
    Require(once.size() >= pixmerle::testing::SettingCount(), "a value was not written");

    // A second program, given nothing but what the first one saved, so a value that loading or
    // saving alters again shows up as a difference.
    pixmerle::testing::Program second;
    second.start(&once);
    Require(second.form().settings().SaveSettings(), "the second save failed");
    const Values twice = Saved(second);
    Require(once.size() == twice.size() && Differences(once, twice).empty(), "a value changed on reload",
            Differences(once, twice));
    return 0;
}
