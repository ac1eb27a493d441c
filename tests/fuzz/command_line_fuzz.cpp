// The second instance's forwarded command line: whatever the arguments, reading the text back
// by its own rule (blank, quote, text with quotes doubled, quote) gives them again, and the
// record sent holds exactly the text and its terminating zero.
#include <string>
#include <vector>

#include "app/checkinst.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/fake/fake_platform.h"

namespace {

using pixmerle::fuzz::Fail;
using pixmerle::fuzz::Require;

// A reader written from the format, not from the builder.
std::vector<std::string> SplitForwarded(const std::string& text) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != ' ' || i + 1 >= text.size() || text[i + 1] != '"') Fail("element start", text);
        i += 2;
        std::string arg;
        for (;;) {
            if (i >= text.size()) Fail("unclosed element", text);
            if (text[i] == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    arg.push_back('"');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            arg.push_back(text[i++]);
        }
        args.push_back(arg);
    }
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Arguments are separated by zero bytes: the system's command line cannot hold one.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    const std::string text = pixmerle::BuildCommandLine(args);
    Require(text.find('\0') == std::string::npos, "zero inside the text");
    Require(SplitForwarded(text) == args, "split gives other arguments", text);

    pixmerle::fake::FakeInstanceWindows windows;
    pixmerle::SendCommandLine(windows, 7, text, 9, 0);
    Require(windows.sent.size() == 1, "one record sent");
    const auto& sent = windows.sent.front();
    Require(sent.bytes == text + std::string(1, '\0'), "record is the text and its zero");
    return 0;
}
