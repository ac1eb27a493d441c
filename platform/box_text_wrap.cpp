#include "platform/box_text_wrap.h"

namespace pixmerle {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isSeparator(char c) { return c == '\\' || c == '/'; }
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The length of the longest head of `word` that fits, ending after a separator where one does.
std::size_t headThatFits(std::string_view word, int maxWidth, const std::function<int(std::string_view)>& width) {
    std::size_t fits = 0;            // whole characters that fit
    std::size_t afterSeparator = 0;  // the longest fitting head that ends with a separator
    for (std::size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && !startsCharacter(word[end])) continue;
        if (width(word.substr(0, end)) > maxWidth) break;
        fits = end;
        if (isSeparator(word[end - 1])) afterSeparator = end;
    }
    if (afterSeparator > 0) return afterSeparator;
    if (fits > 0) return fits;
    // Not even one character fits: it gets a line of its own.
    std::size_t one = 1;
    while (one < word.size() && !startsCharacter(word[one])) ++one;
    return one;
}

}  // namespace

std::string WrapLongWords(const std::string& text, int maxWidth, const std::function<int(std::string_view)>& width) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (isBlank(text[pos])) {
            out += text[pos++];
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !isBlank(text[end])) ++end;
        std::string_view word = std::string_view(text).substr(pos, end - pos);
        while (width(word) > maxWidth) {
            const std::size_t head = headThatFits(word, maxWidth, width);
            if (head >= word.size()) break;
            out.append(word.substr(0, head));
            out += "\r\n";
            word.remove_prefix(head);
        }
        out.append(word);
        pos = end;
    }
    return out;
}

}  // namespace pixmerle
