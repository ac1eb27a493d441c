#pragma once
// Reads a fuzzer's bytes as small typed values; past the end everything is zero.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pixmerle::fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(u16()) | (static_cast<std::uint32_t>(u16()) << 16); }
    bool flag() { return (byte() & 1) != 0; }
    // Up to `limit` bytes, ending early at a zero byte (which is consumed).
    std::string text(std::size_t limit) {
        std::string s;
        while (at_ < size_ && s.size() < limit) {
            const auto c = static_cast<char>(data_[at_++]);
            if (c == '\0') break;
            s.push_back(c);
        }
        return s;
    }
    [[nodiscard]] bool done() const { return at_ >= size_; }
    [[nodiscard]] const std::uint8_t* rest() const { return data_ + at_; }
    [[nodiscard]] std::size_t restSize() const { return size_ - at_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A broken property: report and abort, so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "property failed: %s %s\n", what, detail.c_str());
    std::abort();
}
inline void Require(bool holds, const char* what, const std::string& detail = {}) {
    if (!holds) Fail(what, detail);
}

}  // namespace pixmerle::fuzz
