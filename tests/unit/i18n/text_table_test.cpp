/*
 * Checks the table of interface texts and positions against the windows that use it and against
 * the program's sources. The fixture starts the app, switches the language through its combo box
 * and compares snapshots of the whole control tree, split into what the table sets and what must
 * stay as it was. The row tests need no window: they walk the table for gaps, duplicates and
 * missing translations. The start tests build a program of their own to see it before its window
 * first shows. Both language columns are indexed by number, 0 for English and 1 for Russian.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "i18n/text_table.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

using i18n::Prop;

// What the table sets, and everything else the windows hold.
struct Snapshot {
    // Values that some row of the table sets, keyed by form/control: these may change with the
    // language.
    std::map<std::string, std::string> looks;
    // The remaining values under the same keys: a language switch must leave them alone.
    std::map<std::string, std::string> state;
};

// A FollowRightOf row counts as setting Left, because it too decides where the control's left edge
// lies. Without that, such a control's move on a switch would be reported as changed state.
bool tableSets(const std::string& form, const std::string& control, Prop property) {
    return std::ranges::any_of(i18n::TextTable(), [&](const i18n::TextRow& row) {
        return row.form == form && row.control == control &&
               (row.property == property || (property == Prop::Left && row.property == Prop::FollowRightOf));
    });
}

// Records a control and then its children, depth first. The key holds form and name, so a second
// control of the same name on one form would overwrite the first.
void take(const ui::Control& c, const std::string& form, Snapshot& s) {
    const std::string key = form + "/" + c.name();
    std::ostringstream looks;
    std::ostringstream state;
    // Picks the stream for one property: looks when the table has a row for it on this control,
    // state otherwise. A caption without a row therefore lands in state, and any change to it on a
    // switch fails the test.
    const auto put = [&](Prop property) -> std::ostringstream& {
        return tableSets(form, c.name(), property) ? looks : state;
    };
    put(Prop::Left) << " left " << c.left();
    put(Prop::Width) << " width " << c.width();
    put(Prop::Caption) << " '" << c.caption() << '\'';
    put(Prop::Hint) << " hint '" << c.hint() << '\'';
    state << static_cast<int>(c.kind()) << ' ' << c.top() << ',' << c.height() << ' ' << c.enabled() << c.visible()
          << ' ' << c.color() << ' ' << c.font().name << c.font().size << c.font().bold;
    if (const auto* b = dynamic_cast<const ui::Button*>(&c)) put(Prop::GlyphMargin) << " margin " << b->glyphMargin();
    if (const auto* l = dynamic_cast<const ui::ComboBox*>(&c)) {
        // The choice is made for the whole list: one Item row is enough to put all its items into
        // looks.
        for (const std::string& item : l->items()) put(Prop::Item) << " |" << item;
        // Selecting a language changes the index of ComboBox8 itself, so it is left out; otherwise
        // the state could never match across a switch.
        if (c.name() != "ComboBox8") state << " index " << l->itemIndex();  // the switch itself
    }
    if (const auto* x = dynamic_cast<const ui::CheckBox*>(&c)) state << " checked " << x->checked();
    if (const auto* r = dynamic_cast<const ui::RadioButton*>(&c)) state << " checked " << r->checked();
    if (const auto* e = dynamic_cast<const ui::Edit*>(&c)) state << " text " << e->text();
    if (const auto* t = dynamic_cast<const ui::TrackBar*>(&c)) state << " position " << t->position();
    if (const auto* p = dynamic_cast<const ui::TabSheet*>(&c)) state << " tab " << p->tabVisible();
    s.looks[key] = looks.str();
    s.state[key] = state.str();
    for (const ui::Control* child : c.children()) take(*child, form, s);
}

// Sizes are compared first, since the loop walks the keys of the first map alone and would miss
// extra ones in the second. A key absent from the second makes at() throw, which also fails the
// test.
void expectSame(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [key, value] : a) EXPECT_EQ(value, b.at(key)) << key;
}

// Searches depth first and tests the root too, so a row can name the form itself. Gives null when
// nothing matches.
const ui::Control* find(const ui::Control& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (const ui::Control* child : root.children())
        if (const ui::Control* found = find(*child, name)) return found;
    return nullptr;
}

class TextTable : public testing::StartedApp {
protected:
    // Puts the three windows into one snapshot. The form name in the keys keeps their controls
    // apart where two windows use the same name.
    Snapshot snapshot() {
        Snapshot s;
        take(form(), "TForm2", s);
        take(*app.viewer(), "TForm1", s);
        take(*app.selection(), "TForm3", s);
        return s;
    }
    // A form name other than TForm1 and TForm3 is looked up in the main window. The casts give the
    // branches of the conditional a common pointer type.
    const ui::Control* control(const i18n::TextRow& row) {
        const ui::Control* root = row.form == "TForm1"   ? static_cast<ui::Control*>(app.viewer())
                                  : row.form == "TForm3" ? static_cast<ui::Control*>(app.selection())
                                                         : &form();
        return find(*root, row.control);
    }
    // Selecting the entry is enough to apply the language; there is no separate call to
    // SetLanguage.
    void switchTo(Language language) { form().mainSettings.ComboBox8.select(i18n::IndexOf(language)); }
};

TEST_F(TextTable, EveryRowNamesAControlThatExists) {
    // Names are collected so that one run reports all the missing controls; the set lists a
    // control once even if several of its rows fail.
    std::set<std::string> missing;
    for (const i18n::TextRow& row : i18n::TextTable())
        if (i18n::AppliesToControl(row) && control(row) == nullptr)
            missing.insert(std::string(row.form) + "/" + std::string(row.control));
    EXPECT_TRUE(missing.empty()) << "no control for: " << ::testing::PrintToString(missing);
}

// Each row's value of the language in force reads back from its control.
TEST_F(TextTable, EveryRowLandsInBothLanguages) {
    // Russian goes first, so the English pass reads values that were switched back, not those left
    // from the start.
    for (const Language language : {Language::Russian, Language::English}) {
        switchTo(language);
        for (const i18n::TextRow& row : i18n::TextTable()) {
            const ui::Control* c = control(row);
            // A row without its control is passed over here, as the test above already reports it.
            if (!i18n::AppliesToControl(row) || c == nullptr) continue;
            const std::string where =
                std::string(row.control) + " language " + std::to_string(static_cast<int>(language));
            const std::string text(row.text[static_cast<std::size_t>(language)]);
            const int number = row.number[static_cast<std::size_t>(language)];
            switch (row.property) {
                case Prop::Left: EXPECT_EQ(c->left(), number) << where; break;
                case Prop::Width: EXPECT_EQ(c->width(), number) << where; break;
                case Prop::Caption: EXPECT_EQ(c->caption(), text) << where; break;
                case Prop::Hint: EXPECT_EQ(c->hint(), text) << where; break;
                case Prop::Item: {
                    // The cast to a reference throws if an Item row names something other than a
                    // combo box, so a wrong row fails instead of being skipped.
                    const auto& items = dynamic_cast<const ui::ComboBox&>(*c).items();
                    ASSERT_GT(items.size(), static_cast<std::size_t>(row.index)) << where;
                    EXPECT_EQ(items[static_cast<std::size_t>(row.index)], text) << where;
                    break;
                }
                case Prop::GlyphMargin:
                    EXPECT_EQ(dynamic_cast<const ui::Button&>(*c).glyphMargin(), number) << where;
                    break;
                // The other kinds, such as FollowRightOf, have no fixed value to read back from
                // the control.
                default: break;
            }
        }
    }
}

TEST_F(TextTable, RussianAndBackRestoresEverythingAndChangesNoSetting) {
    // The selection must survive the change of the list's texts: below, the index is still 2 while
    // the text shown is the Russian one.
    form().mainSettings.ComboBox10.setItemIndex(2);
    const Snapshot english = snapshot();
    switchTo(Language::Russian);
    const Snapshot russian = snapshot();
    // Guards the comparisons that follow: if the switch did nothing, they would all pass.
    EXPECT_NE(russian.looks, english.looks);
    expectSame(russian.state, english.state);
    EXPECT_EQ(form().mainSettings.ComboBox10.itemIndex(), 2);
    EXPECT_EQ(form().mainSettings.ComboBox10.text(), "Открыть файл выбранным приложением");
    switchTo(Language::English);
    const Snapshot back = snapshot();
    expectSame(back.looks, english.looks);
    expectSame(back.state, english.state);
}

TEST_F(TextTable, ALanguageOtherThanZeroOrOneChangesNothing) {
    // Starts from Russian, so that a fallback to English on the bad index would show as a
    // difference.
    switchTo(Language::Russian);
    const Snapshot before = snapshot();
    // An index of -1 means no selection. SetLanguage is called by hand to make sure it runs with
    // that index.
    form().mainSettings.ComboBox8.setItemIndex(-1);
    form().SetLanguage();
    expectSame(snapshot().looks, before.looks);
}

TEST_F(TextTable, SoundNoteBuildDateAndViewerCaptionFollowTheLanguage) {
    const struct {
        Language language;
        bool secondNoteLine;
        int buildDateLeft;
        const char* viewer;
    } cases[] = {{Language::Russian, true, 275, "Pixmerle - Просмотр"},
                 {Language::English, false, 250, "Pixmerle - View"}};
    for (const auto& c : cases) {
        switchTo(c.language);
        EXPECT_FALSE(form().sound.Label27.caption().empty());
        // The second line of the note is filled in Russian and empty in English, so a switch back
        // has to clear it.
        EXPECT_EQ(!form().sound.Label29.caption().empty(), c.secondNoteLine) << static_cast<int>(c.language);
        EXPECT_EQ(form().about.Label55.left(), c.buildDateLeft) << static_cast<int>(c.language);
        EXPECT_EQ(app.viewer()->caption(), c.viewer);
    }
}

// Six labels size themselves to their text; every other width the table sets is kept.
TEST_F(TextTable, OnlyTheSixLabelsSizeThemselves) {
    const std::set<std::string_view> sized{"Label11", "Label13", "Label24", "Label38", "Label39", "Label55"};
    for (const std::string_view name : sized) {
        const auto* label = dynamic_cast<const ui::Label*>(find(form(), name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->autoSize()) << name;
    }
    for (const i18n::TextRow& row : i18n::TextTable()) {
        // Null for a row without a control and for controls that are not labels; both are skipped
        // by the condition below.
        const auto* label = dynamic_cast<const ui::Label*>(control(row));
        if (row.property == Prop::Width && label != nullptr && !sized.contains(row.control)) {
            EXPECT_FALSE(label->autoSize()) << row.control;
        }
    }
}

// The button hints name the keys the About page lists for the same commands.
TEST_F(TextTable, ButtonHintsNameTheKeysThatAct) {
    const struct {
        const ui::Control* button;
        const ui::Control* key;
    } cases[] = {{&form().Button7, &form().about.Label47},
                 {&form().Button1, &form().about.Label49},
                 {&form().Button3, &form().about.Label52},
                 {&form().Button2, &form().about.Label54}};
    for (const Language language : {Language::Russian, Language::English}) {
        switchTo(language);
        for (const auto& c : cases) {
            std::string key = c.key->caption();
            // The page writes its keys with spaces, the hints without. A caption of "Ctrl + A",
            // for example, would be looked for as "(Ctrl+A)" at the end of the hint.
            std::erase(key, ' ');
            EXPECT_TRUE(c.button->hint().ends_with("(" + key + ")")) << c.button->hint();
        }
    }
}

// Names the properties that hold numbers or positions; whatever is left counts as text. A new
// property without a text must be added here, or its rows will fail as untranslated.
bool isText(Prop property) {
    return property != Prop::Left && property != Prop::Width && property != Prop::GlyphMargin &&
           property != Prop::FollowRightOf;
}

std::string keyOf(const i18n::TextRow& row) { return std::string(row.form) + "/" + std::string(row.control); }

// Every text of the interface is a row of the table with both languages: none is empty (but the
// English note's second line, which English does without), none is given twice, the parts of a
// list, menu or box are numbered without a gap, and a Russian text reads like the English one
// only where a text is the same in both interfaces.
TEST(TextTableRows, EveryTextHasBothLanguages) {
    const std::set<std::string> englishEmpty{"TForm2/Label29"};
    // "HDR" is the same word in both interfaces.
    const std::set<std::string> sameInBoth{"TForm2/ComboBox8", "pixwipe/Caption", "TForm2/CheckBoxHdr"};
    // A row is identified by its control, property and part number.
    std::set<std::tuple<std::string, int, int>> seen;
    std::map<std::tuple<std::string, int>, std::set<int>> parts;
    for (const i18n::TextRow& row : i18n::TextTable()) {
        const std::string key = keyOf(row);
        SCOPED_TRACE(key + " " + std::to_string(static_cast<int>(row.property)) + " " + std::to_string(row.index));
        // Done before the text filter, so a position or width given twice is caught as well.
        EXPECT_TRUE(seen.insert({key, static_cast<int>(row.property), row.index}).second) << "given twice";
        if (!isText(row.property)) continue;
        parts[{key, static_cast<int>(row.property)}].insert(row.index);
        EXPECT_FALSE(row.text[1].empty());
        // Works both ways: an English text missing elsewhere fails, and so does one filled in for
        // a control listed as empty.
        EXPECT_EQ(row.text[0].empty(), englishEmpty.contains(key));
        if (row.text[0] == row.text[1]) EXPECT_TRUE(sameInBoth.contains(key)) << "not translated: " << row.text[0];
    }
    // The set is sorted and free of duplicates, so its ends prove there is no gap: {0, 1, 2} ends
    // at 3 - 1 = 2, while {0, 2} ends at 2 where 1 is expected. It holds at least one index,
    // because an entry is made only when one is inserted.
    for (const auto& [owner, indexes] : parts) {
        EXPECT_EQ(*indexes.begin(), 0) << std::get<0>(owner);
        EXPECT_EQ(*indexes.rbegin(), static_cast<int>(indexes.size()) - 1) << std::get<0>(owner);
    }
}

// The menus, message boxes and dialogs composed at the moment they show read their texts from
// the table, the removal tool's included: each of these rows is there in both languages.
TEST(TextTableRows, TheComposedTextsAreInTheTable) {
    const struct {
        const char* form;
        const char* control;
        Prop property;
        int parts;
    } composed[] = {
        {"TForm2", "N1", Prop::MenuCaption, 1},
        {"TForm2", "Image5", Prop::MenuCaption, 2},
        {"TForm2", "Label56", Prop::MenuCaption, 2},
        {"TForm2", "Label57", Prop::MenuCaption, 2},
        {"TForm3", "N1", Prop::MenuCaption, 1},
        {"TForm2", "QuitConfirmation", Prop::BoxText, 2},
        {"TForm2", "DirectoryBrowser", Prop::BoxText, 1},
        {"TForm2", "OverwriteQuestion", Prop::BoxText, 2},
        {"TForm2", "SaveError", Prop::BoxText, 2},
        {"TForm2", "SavePictureDialog1", Prop::BoxText, 1},
        {"TForm2", "OpenDialog1", Prop::Filter, 1},
        {"pixwipe", "Caption", Prop::BoxText, 1},
        {"pixwipe", "Running", Prop::BoxText, 1},
        {"pixwipe", "NoSettings", Prop::BoxText, 1},
        {"pixwipe", "Question", Prop::BoxText, 1},
        {"pixwipe", "Done", Prop::BoxText, 1},
        {"pixwipe", "NotRemoved", Prop::BoxText, 1},
        {"TForm2", "N15", Prop::MenuCaption, 1},
        {"PixmerlePin", "PinCopy", Prop::MenuCaption, 1},
        {"PixmerlePin", "PinSave", Prop::MenuCaption, 1},
        {"PixmerlePin", "PinRealSize", Prop::MenuCaption, 1},
        {"PixmerlePin", "PinClose", Prop::MenuCaption, 1},
    };
    for (const auto& c : composed) {
        for (int part = 0; part < c.parts; ++part) {
            for (const Language language : {Language::English, Language::Russian}) {
                // A missing row also reads as an empty text, so this catches a lost row and a
                // blank one alike.
                EXPECT_FALSE(i18n::TableText(c.form, c.control, c.property, language, part).empty())
                    << c.form << '/' << c.control << ' ' << part << ' ' << static_cast<int>(language);
            }
        }
    }
    // The list gives each language in its own words and must not change with the switch.
    EXPECT_EQ(i18n::TableItems("TForm2", "ComboBox8", Language::English),
              (std::vector<std::string>{"English", "Русский"}));
    EXPECT_EQ(i18n::TableItems("TForm2", "ComboBox8", Language::Russian),
              i18n::TableItems("TForm2", "ComboBox8", Language::English));
}

// No interface text stands outside the table: the program's sources, but for i18n/, hold no
// Cyrillic letter, so a text that has a Russian wording cannot bypass the checks above.
TEST(TextTableRows, NoRussianTextOutsideTheTable) {
    const char* const source = std::getenv("PIXMERLE_SOURCE_DIR");  // set by ctest
    if (source == nullptr) GTEST_SKIP() << "PIXMERLE_SOURCE_DIR names no source tree";
    const std::filesystem::path root(source);
    std::vector<std::string> found;
    // A new source folder is scanned only once it is listed here. A listed folder that does not
    // exist makes the iterator throw, so a renamed one cannot drop out unnoticed.
    for (const char* folder :
         {"app", "capture", "core", "inscription", "output", "platform", "settings", "tools", "ui"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::string line;
            for (int number = 1; std::getline(file, line); ++number) {
                // A Cyrillic letter in UTF-8: 0xD0 or 0xD1, then a continuation byte.
                for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                    // Plain char may be signed, and 0xD0 would then compare as a negative number
                    // and never match.
                    const auto lead = static_cast<unsigned char>(line[i]);
                    const auto next = static_cast<unsigned char>(line[i + 1]);
                    // For example, the letter Д is 0xD0 0x94, and 0x94 & 0xC0 = 0x80.
                    if ((lead == 0xD0 || lead == 0xD1) && (next & 0xC0) == 0x80) {
                        found.push_back(std::filesystem::relative(entry.path(), root).string() + ":" +
                                        std::to_string(number));
                        // One entry per line of source is enough, however many letters it holds.
                        break;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(found.empty()) << "texts to move into i18n/text_table.cpp: " << ::testing::PrintToString(found);
}

TEST(TextTableAtStart, AStoredRussianIsInForceBeforeTheWindowFirstShows) {
    testing::Program p;
    // The stored value is the language's index: 1 is Russian.
    const std::map<std::string, RegistryValue> values{{"Language", testing::Dword(1)}};
    p.start(&values);
    EXPECT_FALSE(p.form().visible());
    EXPECT_EQ(p.form().TabSheet2.caption(), " Настройки ");
    EXPECT_EQ(p.form().Button2.glyphMargin(), 23);
}

// A control's English text stands in its group as well, as its design text: the two agree, so
// the windows read the same before the table is first applied as after.
TEST(TextTableAtStart, TheDesignTextsAreTheEnglishColumn) {
    testing::Program p;
    ASSERT_TRUE(p.app.start(1));  // the windows as made: the first tick applies the table
    for (const i18n::TextRow& row : i18n::TextTable()) {
        if (row.property != Prop::Caption && row.property != Prop::Hint && row.property != Prop::Item) continue;
        const ui::Control* root = row.form == "TForm1"   ? static_cast<ui::Control*>(p.app.viewer())
                                  : row.form == "TForm3" ? static_cast<ui::Control*>(p.app.selection())
                                                         : &p.form();
        const ui::Control* c = find(*root, row.control);
        // Rows of these three kinds must all name a control that exists as soon as the windows are
        // made.
        ASSERT_NE(c, nullptr) << row.control;
        const std::string english(row.text[0]);
        if (row.property == Prop::Caption) EXPECT_EQ(c->caption(), english) << row.control;
        // The button bar's hints are the table's alone: its buttons have none at design.
        if (row.property == Prop::Hint && !c->hint().empty()) EXPECT_EQ(c->hint(), english) << row.control;
        if (row.property == Prop::Item) {
            const auto& items = dynamic_cast<const ui::ComboBox&>(*c).items();
            ASSERT_GT(items.size(), static_cast<std::size_t>(row.index)) << row.control;
            EXPECT_EQ(items[static_cast<std::size_t>(row.index)], english) << row.control << ' ' << row.index;
        }
    }
}

TEST(TextTableLookup, DisplayTimeTextsByLanguage) {
    EXPECT_EQ(i18n::WaveFileFilter(Language::English), "Sound files WAVE (*.wav) | *.wav");
    EXPECT_EQ(i18n::WaveFileFilter(Language::Russian), "Звуковые файлы WAVE (*.wav)|*.wav");
    EXPECT_EQ(i18n::TableText("TForm3", "N1", Prop::MenuCaption, Language::Russian), "Применить");
    // A language value outside the two columns reads the English text.
    EXPECT_EQ(i18n::TableText("TForm2", "N1", Prop::MenuCaption, static_cast<Language>(7)), "Settings");
    // An unknown control gives an empty text, not an error, which is why the tests above check for
    // empty results.
    EXPECT_EQ(i18n::TableText("TForm2", "NoSuchControl", Prop::Caption, Language::English), "");
}

}  // namespace
}  // namespace pixmerle
