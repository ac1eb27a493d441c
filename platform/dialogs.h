#pragma once
// Message boxes and the system's standard dialogs, shown modally.
#include <array>
#include <optional>
#include <string>

#include "platform/types.h"

namespace pixmerle {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };

namespace answer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace answer

// The colour dialog's state, kept between openings: the colour it opens on (the last chosen)
// and the sixteen custom colours (white until the user sets them).
struct ColorChoice {
    long color = 0;
    std::array<long, 16> custom{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
};

// A Yes/No question with a check box under its text, built like the quit confirmation.
struct CheckBoxQuestion {
    std::string text;  // line breaks as the caller puts them; long lines wrap
    std::string caption;
    std::string checkText;
    std::string yesText = "&Yes";
    std::string noText = "&No";
    MessageIcon icon = MessageIcon::Question;
    bool checked = false;  // the check box's start state in, the user's choice out
};

// A file dialog's settings; the confirmed file name and filter index come back in it.
struct FileDialog {
    WindowId owner = 0;
    std::string title;       // empty: the system's own
    std::string filter;      // "Description|pattern|Description|pattern"
    int filterIndex = 1;     // 1-based
    std::string initialDir;  // empty: the system's choice
    std::string fileName;    // the proposed name; the chosen full path after confirmation
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Texts are UTF-8; line breaks are whatever the caller put in.
    virtual int messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons) = 0;
    // A Yes/No information box with a check box at (55, 33), 200 wide, in its client area;
    // `checked` goes in as the box's start state and comes back as the user left it.
    virtual int confirmWithCheckBox(const std::string& text, const std::string& caption, const std::string& checkText,
                                    bool& checked) = 0;
    // Yes (6), No (7), or Cancel (2) for the close box and Escape.
    virtual int askWithCheckBox(CheckBoxQuestion& question) = 0;
    // The system's folder browser: file-system folders only, rooted at the desktop.
    // The chosen folder's path (a drive root keeps its backslash); none when cancelled.
    virtual std::optional<std::string> browseForFolder(const std::string& title) = 0;
    // The texts of the Yes/No buttons of the boxes above, in the interface language.
    virtual void setYesNoTexts(const std::string& yes, const std::string& no) = 0;
    // MessageBeep(0): the signal of a refused key.
    virtual void beep() = 0;
    // The colour dialog, custom colours open, solid colours only, any colour allowed, opening on
    // `choice.color`. True when confirmed (the colour is then in `choice.color`).
    virtual bool chooseColor(WindowId owner, ColorChoice& choice) = 0;
    // The save dialog without a default extension, an overwrite prompt or path checks: the
    // caller decides about existing files. True when confirmed.
    virtual bool saveDialog(FileDialog& dialog) = 0;
    // The open dialog for an existing file. True when confirmed.
    virtual bool openDialog(FileDialog& dialog) = 0;
};

}  // namespace pixmerle
