/*
 * Turns a snapshot of the control values into the style, colours and final text of an inscription,
 * and repacks a control's font for the painter, without reading any control itself.
 */
#include "inscription/composition.h"

#include "inscription/date_format.h"

namespace pixmerle {

InscriptionLook ComposeInscription(const InscriptionSource& source, const LocalTime& now,
                                   std::string_view timeSeparator) {
    InscriptionLook look;
    look.bold = source.bold;
    look.italic = source.italic;
    look.underline = source.underline;
    look.strikeOut = source.strikeOut;
    look.background = source.backgroundColor;
    look.textColor = source.fontColor;
    look.text = source.text;
    // "Shot" with item 5 on 7 March becomes "Shot 07.03".
    if (source.withDateTime)
        look.text += ' ' + FormatDateTime(DateTimeFormatString(source.formatIndex), now, timeSeparator);
    return look;
}

TextFont ToTextFont(const ui::Font& font) {
    return {font.name, font.size, font.bold, font.italic, font.underline, font.strikeOut};
}

}  // namespace pixmerle
