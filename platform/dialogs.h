#pragma once
// Message boxes and the system's standard dialogs, shown modally.
#include <string>

namespace pixmerle {

enum class MessageIcon { None, Information, Warning, Error };
enum class MessageButtons { Ok, YesNo };

namespace answer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace answer

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Texts are UTF-8; line breaks are whatever the caller put in.
    virtual int messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons) = 0;
    // A Yes/No information box with a check box at (55, 33), 200 wide, in its client area;
    // `checked` goes in as the box's start state and comes back as the user left it.
    virtual int confirmWithCheckBox(const std::string& text, const std::string& caption,
                                    const std::string& checkText, bool& checked) = 0;
};

}  // namespace pixmerle
