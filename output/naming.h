#pragma once
// Autosave names: the three name formats, the base path, the "(n)" suffix search,
// the running number and the input rules of the name fields.
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/clock.h"

namespace pixmerle {

// Index of the file name format list.
inline constexpr int NameDateTime = 0;  // "DD,MM,YY(HH-MM-SS)"
inline constexpr int NameTimeDate = 1;  // "HH-MM-SS(DD,MM,YY)"
inline constexpr int NameTextNumber = 2;

// The longest base path the program writes to: paths past MAX_PATH go to the system in their
// "\\?\" form, whose limit is 32,767 characters with the prefix, an extension or the temporary
// file's name, and the terminating zero.
inline constexpr std::size_t MaxBasePathLength = 32'000;
// The suffix search tries (1) .. (999999999), then takes the next number untested.
inline constexpr long long LastSuffix = 999'999'999;

// The generated name; empty for an unknown format index.
[[nodiscard]] std::string GeneratedName(int nameFormat, const LocalTime& time, const std::string& text,
                                        const std::string& number);
// directory + "\" + generated name (the backslash always); empty for an unknown format index.
[[nodiscard]] std::string ComposeBasePath(const std::string& directory, int nameFormat, const LocalTime& time,
                                          const std::string& text, const std::string& number);
// The base path with the smallest "(n)" that no file takes under the extension of any image
// format (output/image_formats.h); unchanged when the plain name is free.
// Gives up after (lastSuffix) and takes the next number untested.
[[nodiscard]] std::string FreeBasePath(const std::string& basePath,
                                       const std::function<bool(const std::string&)>& fileExists,
                                       long long lastSuffix = LastSuffix);
// Length as the system counts it (UTF-16 units) of a UTF-8 path.
[[nodiscard]] std::size_t SystemPathLength(const std::string& path);

// The number field's text is not a decimal integer.
class NumberConversionError : public std::runtime_error {
public:
    explicit NumberConversionError(const std::string& text)
        : std::runtime_error("'" + text + "' is not a valid integer value") {}
};
// The number after `number`, wrapping from 999999999 to "0". Throws NumberConversionError.
[[nodiscard]] std::string AdvancedNumber(const std::string& number);

// Key filters of the text and number fields: false means the character is refused (with a beep).
[[nodiscard]] bool TextKeyAllowed(char key);
[[nodiscard]] bool NumberKeyAllowed(char key);

}  // namespace pixmerle
