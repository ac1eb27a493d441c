#pragma once
// The composition of the inscription from the group's controls, without the measuring.
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/text_painter.h"
#include "ui/control.h"

namespace pixmerle {

// What the composition reads from the controls.
struct InscriptionSource {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    long fontColor = 0;
    long backgroundColor = 0;
    std::string text;
    bool withDateTime = false;
    int formatIndex = 0;  // item of the format list; outside 0..11 formats to nothing
};

// What the preview takes: the style set, the two colours and the text to stamp.
struct InscriptionLook {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    long textColor = 0;
    long background = 0;
    std::string text;
    bool operator==(const InscriptionLook&) const = default;
};

// With the date on, exactly one space joins the text and the date, even for an empty text.
[[nodiscard]] InscriptionLook ComposeInscription(const InscriptionSource& source, const LocalTime& now,
                                                 std::string_view timeSeparator);

// The inscription font as the painter takes it (the colour goes separately).
[[nodiscard]] TextFont ToTextFont(const ui::Font& font);

}  // namespace pixmerle
