/*
 * Holds the interface's texts and a few layout numbers in English and Russian as one constant
 * table, and answers lookups in it. Small builder functions fill the rows at compile time, English
 * in the first column and Russian in the second. TextTable hands out the whole table, and
 * AppliesToControl tells which rows are set on a control rather than fetched as text. TableText
 * finds one text by form, control, property and index, TableItems collects the entries of a list,
 * and both turn the language into a column the same way. Nothing here changes at run time, so the
 * calls need no set-up and no order.
 */
#include "i18n/text_table.h"

#include <algorithm>
#include <iterator>

namespace pixmerle::i18n {

namespace {

using Sv = std::string_view;

// The general builder of a text row, used directly where the form is not TForm2 or the property
// has no short form below. Form, control, property and index together are the key that TableText
// searches for, so a new row needs a combination not yet in the table. Form and control have the
// same type, as do the two texts: swapping either pair still compiles.
constexpr TextRow texts(Sv form, Sv control, Prop property, int index, Sv en, Sv ru) {
    // The brace order follows the fields of TextRow: the text pair first, the number pair after
    // it. The pair {en, ru} fixes the column numbers, 0 for English and 1 for Russian, on which
    // TableText and TableItems rely. The number pair stays 0, 0, as a text row carries its content
    // in the texts alone.
    return {form, control, property, index, {en, ru}, {0, 0}};
}
// Fixes the form to TForm2 and the index to 0, so caption("Button7", "View", "Просмотр") gives the
// same row as texts("TForm2", "Button7", Prop::Caption, 0, "View", "Просмотр"). A caption on
// another form has to go through texts, as the row of TForm1 does.
constexpr TextRow caption(Sv control, Sv en, Sv ru) { return texts("TForm2", control, Prop::Caption, 0, en, ru); }
// Differs from caption only in the property. That is enough to keep the rows of one control apart:
// Button7 has a caption and a hint, both at index 0, and TableText compares the property as well.
constexpr TextRow hint(Sv control, Sv en, Sv ru) { return texts("TForm2", control, Prop::Hint, 0, en, ru); }
// One entry of a list on TForm2. The index is the entry's position counted from 0, and TableItems
// uses it as the position in its result, so the rows of a list should number their entries without
// gaps. Both languages share the index, which keeps a position's meaning the same in either: entry
// 1 of ComboBox9 is "Normal" or "Средний".
constexpr TextRow item(Sv control, int index, Sv en, Sv ru) {
    // Here the index is passed on instead of the fixed 0 of caption and hint, since it is the only
    // part of the key that tells the entries of one list apart.
    return texts("TForm2", control, Prop::Item, index, en, ru);
}
// The counterpart of texts for layout values: one whole number per language, with the form fixed
// to TForm2 and the index to 0. A control can thus have one row for each numeric property. The
// property is a parameter, and the three builders below supply it, so that a row in the table
// reads as what it sets.
constexpr TextRow number(Sv control, Prop property, int en, int ru) {
    // The empty braces leave both texts empty, and the numbers go into the pair after them, again
    // English first. Asking TableText for such a row therefore gives an empty text, not the number
    // written out; the numbers are reached through the rows of TextTable.
    return {"TForm2", control, property, 0, {}, {en, ru}};
}
// Left edges differ between the languages where a neighbour's text changes length. Label7 stands
// at 162 in English and at 264 in Russian, because CheckBox10 before it grows from 137 to 245.
// When a text or width in the table changes, the left edges of the controls beside it need another
// look.
constexpr TextRow left(Sv control, int en, int ru) { return number(control, Prop::Left, en, ru); }
// Where a control must keep its right end, its left edge and width have to change together.
// TrackBar1 has 266 + 194 = 460 in English and 256 + 204 = 460 in Russian; Edit1 has 88 + 301 =
// 389 and 96 + 293 = 389. Changing one number of such a pair without the other moves the right end
// in that language.
constexpr TextRow width(Sv control, int en, int ru) { return number(control, Prop::Width, en, ru); }
// Used for the four buttons of the button bar. The Russian number is the smaller one in each of
// them, for example 32 against 22 for Button7, whose caption grows from "View" to "Просмотр". A
// longer caption there may need a new number too.
constexpr TextRow glyphMargin(Sv control, int en, int ru) { return number(control, Prop::GlyphMargin, en, ru); }

// Per control, left edge and width come before the texts.
constexpr TextRow Rows[] = {
    // Other windows.
    texts("TForm1", "TForm1", Prop::Caption, 0, "Pixmerle - View", "Pixmerle - Просмотр"),
    // A pinned picture's context menu.
    texts("PixmerlePin", "PinCopy", Prop::MenuCaption, 0, "Copy", "Копировать"),
    texts("PixmerlePin", "PinSave", Prop::MenuCaption, 0, "Save...", "Сохранить..."),
    texts("PixmerlePin", "PinRealSize", Prop::MenuCaption, 0, "Real size", "Реальный размер"),
    texts("PixmerlePin", "PinClose", Prop::MenuCaption, 0, "Close", "Закрыть"),
    texts("TForm3", "N1", Prop::MenuCaption, 0, "Apply", "Применить"),
    texts("TForm3", "N2", Prop::MenuCaption, 0, "Cancel", "Отмена"),
    // The selection window's hint until the first press; M is the loupe key (LoupeKey).
    texts("TForm3", "TForm3", Prop::ScreenText, 0,
          "Drag to select an area  ·  Arrows: move it, Shift: by 10, Ctrl: resize  ·  Enter: take it  ·  "
          "Esc: cancel  ·  M: magnifier",
          "Выделите область мышью  ·  Стрелки: сдвиг, Shift: на 10, Ctrl: размер  ·  Enter: снимок  ·  "
          "Esc: отмена  ·  M: лупа"),

    // The tooltips of the selection's marks toolbar, in its order; the letters are the keys.
    texts("TForm3", "ToolBox", Prop::ScreenText, 0, "Box (R)", "Рамка (R)"),
    texts("TForm3", "ToolArrow", Prop::ScreenText, 0, "Arrow (A)", "Стрелка (A)"),
    texts("TForm3", "ToolBadge", Prop::ScreenText, 0, "Numbered badge (N)", "Номер (N)"),
    texts("TForm3", "ToolText", Prop::ScreenText, 0, "Text (T)", "Текст (T)"),
    texts("TForm3", "ToolRedaction", Prop::ScreenText, 0, "Redaction: hides what is under it (X)",
          "Скрытие: закрывает то, что под ним (X)"),
    texts("TForm3", "ToolColor", Prop::ScreenText, 0, "Next colour (C)", "Следующий цвет (C)"),

    // Button bar. The View and Close hints name the keys that act (Alt), as the About page does.
    caption("Button7", "View", "Просмотр"),
    hint("Button7", "Viewing real size (Alt+V)", "Просмотр реальном размере (Alt+V)"),
    glyphMargin("Button7", 32, 22),
    caption("Button1", "Save", "Сохранить"),
    hint("Button1", "Save screenshot to file (Ctrl+S)", "Сохранить скриншот в файл (Ctrl+S)"),
    glyphMargin("Button1", 32, 21),
    caption("Button3", "Close", "Закрыть"),
    hint("Button3", "Close window (Alt+C)", "Закрыть окно (Alt+C)"),
    glyphMargin("Button3", 30, 22),
    caption("Button2", "Quit", "Выход"),
    hint("Button2", "Quit from program (Ctrl+Q)", "Выход из программы (Ctrl+Q)"),
    glyphMargin("Button2", 30, 23),

    // Page tabs.
    caption("TabSheet1", " Preview ", " Предварительный просмотр "),
    caption("TabSheet2", " Settings ", " Настройки "),
    caption("TabSheet4", " Additional options ", " Дополнительные возможности "),
    caption("TabSheet3", " About program ", " О программе "),

    // Settings page, main settings.
    caption("GroupBox2", " Main settings: ", " Основные настройки: "),
    left("CheckBox2", 212, 171),
    width("CheckBox2", 105, 155),
    caption("CheckBox2", "Autorun program:", "Автозагрузка программы:"),
    item("ComboBox3", 0, "For all users", "Для всех пользователей"),
    item("ComboBox3", 1, "Only for current user", "Только для текущего"),
    width("CheckBox9", 189, 250),
    caption("CheckBox9", "To request confirmation before exit", "Запрашивать подтверждение перед выходом"),
    width("CheckBox4", 161, 197),
    caption("CheckBox4", "Restore window place", "Восстанавливать положение окна"),
    left("CheckBox5", 218, 290),  // after the grown CheckBox9 (212 in the design)
    width("CheckBox5", 141, 173),
    caption("CheckBox5", "Stay on top main window", "Отображать поверх всех окон"),
    caption("CheckBox11", "Execute after saving:", "Выполнить после сохранения:"),
    item("ComboBox10", 0, "Open directory with saved file", "Открыть директорию с сохраненным файлом"),
    item("ComboBox10", 1, "Open saved file with default application", "Открыть файл приложением по умолчанию"),
    item("ComboBox10", 2, "Open saved file with selected application", "Открыть файл выбранным приложением"),
    left("Label11", 230, 283),  // before ComboBox8 (290 in the design)
    caption("Label11", "Interface language:", "Язык интерфейса:"),
    // The language list: each name in its own language, the same in both interfaces.
    item("ComboBox8", 0, "English", "English"),
    item("ComboBox8", 1, "Русский", "Русский"),
    width("CheckBox3", 113, 153),
    caption("CheckBox3", "Icon in system tray", "Значок в системном трее"),
    caption("Label13", "Compression/quality for formats JPEG and PNG:", "Сжатие/Качество для форматов JPEG и PNG"),
    left("TrackBar1", 266, 256),  // after the grown Label13, its right end kept (256, 204 in the design)
    width("TrackBar1", 194, 204),

    // Settings page, priority.
    caption("GroupBox4", " System priority settings: ", " Настройка системного приоритета: "),
    width("CheckBox18", 137, 205),
    caption("CheckBox18", "Priority change enabled", "Включить управление приоритетом"),
    left("Label14", 272, 236),
    width("Label14", 61, 95),
    caption("Label14", "Priority class:", "Класс приоритета:"),
    item("ComboBox9", 0, "High", "Высокий"),
    item("ComboBox9", 1, "Normal", "Средний"),
    item("ComboBox9", 2, "Idle", "Низкий"),
    caption("RadioButton4", "Change a priority at creation of a screenshot",
            "Изменять приоритет при создании скриншота"),
    left("RadioButton5", 272, 284),  // after the grown RadioButton4 (272 in the design)
    caption("RadioButton5", "Fixed priority", "Установить постоянный приоритет"),

    // Settings page, sound.
    caption("GroupBox5", " Sound notices: ", " Звуковые уведомления: "),
    width("CheckBox6", 313, 381),
    caption("CheckBox6", "To include sound notices at successful creation of screenshot",
            "Включить звуковые уведомления при успешном создании скриншота"),
    caption("BitBtn1", "Test", "Тест"),
    width("RadioButton1", 177, 257),
    caption("RadioButton1", "Standard sound notice Windows", "Стандартное звуковое уведомление Windows"),
    width("RadioButton2", 145, 169),
    caption("RadioButton2", "Sound signal PC Speaker", "Звуковой сигнал PC Speaker"),
    width("RadioButton3", 77, 89),
    caption("RadioButton3", "WAVE file:", "Файл WAVE:"),
    caption("Button11", "Browse...", "Обзор..."),
    caption("Label27", "(if file has an wrong format, or incorrect path, will be set standart sound notice Windows).",
            "(если файл имеет неверный формат, или к нему указан неверный путь, будет"),
    caption("Label29", "", "воспроизведено стандартное звуковое уведомление Windows)."),

    // Additional options page, autosave.
    caption("GroupBox1", " Autosave mode: ", " Режим автосохранения: "),
    width("CheckBox1", 137, 193),
    caption("CheckBox1", "Autosave mode enabled", "Включить режим автосохранения"),
    left("Label5", 162, 214),  // after the grown CheckBox1 (153, 205 in the design)
    caption("Label5", "(this mode is especially convenient for games", "(Этот режим особенно удобен для игр)"),
    caption("CheckBoxHdr", "HDR", "HDR"),
    hint("CheckBoxHdr", "True colours when Windows HDR is on (off: the screen is read as on an SDR display)",
         "Верные цвета при включённом в Windows HDR (выключено: экран читается как на обычном дисплее)"),
    width("CheckBox10", 137, 245),
    caption("CheckBox10", "Not rewrite existing files", "Не перезаписывать существующие файлы"),
    left("Label7", 162, 264),  // after the grown CheckBox10 (150, 253 in the design)
    caption("Label7", "(name will be is changed automatically)", "(имя будет измененно автоматически)"),
    caption("Label2", "Directory:", "Директория:"),
    left("Edit1", 88, 96),  // after the grown Label2, its right end kept (88, 301 in the design)
    width("Edit1", 301, 293),
    caption("Button4", "Browse...", "Обзор..."),
    caption("Label3", "Filename:", "Имя файла:"),
    item("ComboBox2", 0, "DD,MM,YY(HH-MM-SS)", "ДД,ММ,ГГ(ЧЧ-ММ-СС)"),
    item("ComboBox2", 1, "HH-MM-SS(DD,MM,YY)", "ЧЧ-ММ-СС(ДД,ММ,ГГ)"),
    item("ComboBox2", 2, "Text-Number", "Текст-Номер"),
    caption("Label4", "Format:", "Формат:"),
    caption("Label6", "Text:", "Текст:"),
    caption("Label9", "Number:", "Номер:"),
    hint("Edit5", "After creation of sсreenshot, number will increase automatically.",
         "После создания скриншота, номер увеличится автоматически."),

    // Additional options page, inscription.
    caption("GroupBox3", " Imposing of an inscription: ", " Наложение надписи: "),
    caption("CheckBox7", "Enabled", "Включить"),
    left("CheckBox13", 152, 124),
    width("CheckBox13", 181, 209),
    caption("CheckBox13", "Add date and time in a format::", "Добавлять дату и время в формате:"),
    item("ComboBox4", 0, "DD.MM.YY (HH:MM:SS)", "ДД.ММ.ГГ (ЧЧ:ММ:СС)"),
    item("ComboBox4", 1, "DD.MM.YY (HH:MM)", "ДД.ММ.ГГ (ЧЧ:ММ)"),
    item("ComboBox4", 2, "DD.MM (HH:MM:SS)", "ДД.ММ (ЧЧ:ММ:СС)"),
    item("ComboBox4", 3, "DD.MM (HH:MM)", "ДД.ММ (ЧЧ:ММ)"),
    item("ComboBox4", 4, "DD.MM.YY", "ДД.ММ.ГГ"),
    item("ComboBox4", 5, "DD.MM", "ДД.ММ"),
    item("ComboBox4", 6, "HH:MM:SS (DD.MM.YY)", "ЧЧ:ММ:СС (ДД.ММ.ГГ)"),
    item("ComboBox4", 7, "HH:MM:SS (DD.MM)", "ЧЧ:ММ:СС (ДД.ММ)"),
    item("ComboBox4", 8, "HH:MM (DD.MM.YY)", "ЧЧ:ММ (ДД.ММ.ГГ)"),
    item("ComboBox4", 9, "HH:MM (DD.MM)", "ЧЧ:ММ (ДД.ММ)"),
    item("ComboBox4", 10, "HH:MM:SS", "ЧЧ:ММ:СС"),
    item("ComboBox4", 11, "HH:MM", "ЧЧ:ММ"),
    caption("Label1", "Text:", "Текст:"),
    hint("Edit3", "Leave this field empty, if you want to add only date and time",
         "Оставьте это поле пустым, если хотите добавлять только время и дату"),
    caption("Label15", "Font:", "Шрифт:"),
    left("ComboBox6", 56, 60),  // after the grown Label15, its right end kept (56, 197 in the design)
    width("ComboBox6", 197, 193),
    caption("BitBtn2", "Setting place of inscription", "Настроить расположение надписи"),
    width("Label22", 49, 84),
    caption("Label22", "Font Size:", "Размер шрифта:"),
    left("ComboBox7", 69, 109),
    left("Label24", 152, 168),
    width("Label24", 50, 70),
    caption("Label24", "Font Color:", "Цвет шрифта:"),
    left("Panel6", 211, 247),
    hint("Panel6", "Press here to choose colour", "Нажмите сюда, чтобы выбрать цвет"),
    left("Label30", 264, 276),
    width("Label30", 65, 57),
    caption("Label30", "Background:", "Цвет фона:"),
    left("Panel7", 334, 342),
    hint("Panel7", "Press here to choose colour", "Нажмите сюда, чтобы выбрать цвет"),
    width("CheckBox8", 81, 109),
    caption("CheckBox8", "Transparent", "Прозрачный фон"),
    caption("Label8", "Style:", "Стиль:"),
    left("C00", 76, 76),
    width("C00", 53, 97),
    caption("C00", "Bold", "Полужирный"),
    left("C01", 178, 190),
    width("C01", 51, 57),
    caption("C01", "Italic", "Курсив"),
    left("C02", 272, 264),
    width("C02", 69, 97),
    caption("C02", "Underline", "Подчеркнутый"),
    left("C03", 376, 376),
    width("C03", 69, 101),
    caption("C03", "StrikeOut", "Перечеркнутый"),
    hint("Panel8", "Example of text", "Образец текста"),

    // About page.
    left("Label10", 221, 190),
    caption("Label10", "Hot keys:", "Горячие клавиши:"),
    left("Label38", 235, 219),
    width("Label38", 34, 61),
    caption("Label38", "Main:", "Основные:"),
    width("Label34", 139, 153),
    caption("Label34", "- screenshot of all screen", "- скриншот со всего экрана"),
    caption("Label35", "- screenshot of active window", "- скриншот с активного окна"),
    caption("Label36", "- Screenshot from area of the screen determined by the user",
            "- скриншот с определяемой пользователем области экрана"),
    left("Label39", 117, 105),
    left("Label40", 225, 213),
    width("Label40", 172, 184),
    caption("Label40", "- Open program settings", "- открыть настройки программы"),
    left("Label41", 92, 104),
    width("Label41", 333, 294),
    caption("Label41", "At a choice of area of the screen for creation of screenshot:",
            "При выборе области экрана для снятия скриншота:"),
    caption("Label43", "- Apply", "- Применить"),
    caption("Label45", "- Cancel", "- Отмена"),
    caption("Label60", "- Marks", "- Пометки"),
    caption("Label62", "- Colour, undo, redo", "- Цвет, отмена, повтор"),
    left("Label46", 140, 131),
    caption("Label46", "Work with main window of this program:", "При работе с главным окном программы:"),
    caption("Label48", "- View", "- Просмотр"),
    caption("Label51", "- Save", "- Сохранить"),
    caption("Label50", "- Close", "- Закрыть"),
    caption("Label53", "- Quit", "- Выход"),
    left("Label20", 188, 167),
    width("Label20", 62, 108),
    caption("Label20", "Build Date: ", "Дата компиляции: "),
    caption("Label58", "Event log", "Журнал событий"),
    texts("TForm2", "Label55", Prop::FollowRightOf, 0, "Label20", "Label20"),

    // Tray menu.
    texts("TForm2", "N1", Prop::MenuCaption, 0, "Settings", "Настройки"),
    texts("TForm2", "N3", Prop::MenuCaption, 0, "About...", "О программе"),
    texts("TForm2", "N4", Prop::MenuCaption, 0, "Quit", "Выход"),
    texts("TForm2", "N5", Prop::MenuCaption, 0, "Copy to clipboard", "Копировать в буфер обмена"),
    texts("TForm2", "N6", Prop::MenuCaption, 0, "Notify after capture", "Уведомлять о снимке"),
    texts("TForm2", "N7", Prop::MenuCaption, 0, "Capture after a delay", "Снимок с задержкой"),
    texts("TForm2", "N8", Prop::MenuCaption, 0, "Screen", "Экран"),
    texts("TForm2", "N9", Prop::MenuCaption, 0, "Window", "Окно"),
    texts("TForm2", "N10", Prop::MenuCaption, 0, "Area", "Область"),
    texts("TForm2", "N11", Prop::MenuCaption, 0, "3 seconds", "3 секунды"),
    texts("TForm2", "N12", Prop::MenuCaption, 0, "5 seconds", "5 секунд"),
    texts("TForm2", "N13", Prop::MenuCaption, 0, "10 seconds", "10 секунд"),
    texts("TForm2", "N14", Prop::MenuCaption, 0, "Cancel the delayed capture", "Отменить снимок с задержкой"),
    texts("TForm2", "N15", Prop::MenuCaption, 0, "Pin the last capture", "Закрепить последний снимок"),
    texts("TForm2", "N16", Prop::MenuCaption, 0, "Include the mouse pointer", "Включать указатель мыши"),

    // The balloon after an autosave (its text is the file's name) and the one of the first start.
    texts("TForm2", "CaptureNotice", Prop::BoxText, 0, "Screenshot saved", "Снимок сохранён"),
    // The icon's tip while a delayed capture counts down; %d: the seconds left.
    texts("TForm2", "CaptureCountdown", Prop::BoxText, 0, "Pixmerle: capture in %d s", "Pixmerle: снимок через %d с"),
    texts("TForm2", "FirstStartNotice", Prop::BoxText, 0, "Pixmerle is running", "Pixmerle запущен"),
    texts("TForm2", "FirstStartNotice", Prop::BoxText, 1,
          "Print Screen: the whole screen\r\nAlt + Print Screen: the active window\r\n"
          "Ctrl + Print Screen: an area you frame\r\nShift + Print Screen: the settings",
          "Print Screen: весь экран\r\nAlt + Print Screen: активное окно\r\n"
          "Ctrl + Print Screen: выделенная область\r\nShift + Print Screen: настройки"),

    // The start-up question about the system's Print Screen snipping: text, check box, buttons.
    texts("TForm2", "PrintScreenQuestion", Prop::BoxText, 0,
          "Windows opens its own screen snipping when Print Screen is pressed, so Pixmerle and Windows both react "
          "to the key.\r\n\r\nLet Pixmerle have the Print Screen key? (This turns off \"Use the Print screen key to "
          "open screen capture\" in the Windows settings; Windows may apply it only after you sign in again.)",
          "Windows открывает собственное средство создания снимков экрана при нажатии Print Screen, поэтому на "
          "клавишу реагируют и Pixmerle, и Windows.\r\n\r\nОтдать клавишу Print Screen программе Pixmerle? (Будет "
          "отключён параметр Windows «Использовать клавишу Print Screen для запуска функции создания фрагмента "
          "экрана»; Windows может применить это только после повторного входа в систему.)"),
    texts("TForm2", "PrintScreenQuestion", Prop::BoxText, 1, "Do not ask again", "Больше не спрашивать"),
    // The settings key could not be written at quit: said once per run.
    texts("TForm2", "SettingsNotSaved", Prop::BoxText, 0,
          "The settings could not be saved (the registry key HKEY_CURRENT_USER\\Software\\Pixmerle cannot be "
          "written). Changes and the running screenshot number will be lost, and the next start may overwrite "
          "screenshots named by number.",
          "Не удалось сохранить настройки (раздел реестра HKEY_CURRENT_USER\\Software\\Pixmerle недоступен для "
          "записи). Изменения и текущий номер снимка будут потеряны, а при следующем запуске снимки с номерами "
          "могут быть перезаписаны."),
    // A capture found no active display.
    texts("TForm2", "NoDisplay", Prop::BoxText, 0,
          "No screenshot was taken: no display is active (every monitor is off or disconnected).",
          "Снимок не сделан: нет активного дисплея (все мониторы выключены или отключены)."),
    // Yes and No of every Yes/No box.
    texts("TForm2", "BoxButtons", Prop::BoxText, 0, "&Yes", "&Да"),
    texts("TForm2", "BoxButtons", Prop::BoxText, 1, "&No", "&Нет"),

    // Placement panel.
    left("Label21", 80, 64),
    caption("Label21", "Place of inscription:", "Расположение надписи:"),
    caption("Label23", "Place:", "Положение:"),
    item("ComboBox5", 0, "Left top corner", "Левый верхний угол"),
    item("ComboBox5", 1, "Right top corner", "Правый верхний угол"),
    item("ComboBox5", 2, "Left bottom corner", "Левый нижний угол"),
    item("ComboBox5", 3, "Right bottom corner", "Правый нижний угол"),
    item("ComboBox5", 4, "On centre, from above", "По центру, сверху"),
    item("ComboBox5", 5, "On centre, from below", "По центру, снизу"),
    item("ComboBox5", 6, "On centre", "По центру"),
    left("Label25", 32, 36),
    caption("Label25", "To recede from borders of picture (in pixels):", "Отступ от краев рисунка (в пикселах):"),
    caption("Label31", "Horizontal (X):", "По горизонтали (X):"),
    caption("Label26", "Vertical (Y):", "По вертикали (Y):"),
    caption("Button9", "Cancel", "Отмена"),

    // The autorun value could not be written: under the machine's Run key (0), or the user's (1).
    texts("TForm2", "AutorunRefused", Prop::BoxText, 0,
          "Pixmerle could not be set to start with Windows for all users: that needs administrator rights.\r\n"
          "Choose \"Only for current user\" beside \"Autorun program:\", or run Pixmerle as administrator.",
          "Не удалось включить автозапуск Pixmerle для всех пользователей: для этого нужны права "
          "администратора.\r\nВыберите «Только для текущего» рядом с «Автозагрузка программы:» или запустите "
          "Pixmerle от имени администратора."),
    texts("TForm2", "AutorunRefused", Prop::BoxText, 1,
          "Pixmerle could not be set to start with Windows: the Run key of the current user cannot be written.",
          "Не удалось включить автозапуск Pixmerle: раздел Run текущего пользователя недоступен для записи."),
    // Added to the above when the entry of the other scope was kept.
    texts("TForm2", "AutorunRefused", Prop::BoxText, 2,
          "Pixmerle still starts with Windows for the current user, as before.",
          "Pixmerle по-прежнему запускается вместе с Windows для текущего пользователя."),
    texts("TForm2", "AutorunRefused", Prop::BoxText, 3, "Pixmerle still starts with Windows for all users, as before.",
          "Pixmerle по-прежнему запускается вместе с Windows для всех пользователей."),

    // The manual save dialog's title.
    texts("TForm2", "SavePictureDialog1", Prop::BoxText, 0, "Save", "Сохранить"),

    // The WAVE file open dialog of the sound group.
    texts("TForm2", "OpenDialog1", Prop::Filter, 0, "Sound files WAVE (*.wav) | *.wav",
          "Звуковые файлы WAVE (*.wav)|*.wav"),

    // The quit confirmation: its text and its check box.
    texts("TForm2", "QuitConfirmation", Prop::BoxText, 0, "You really want to quit program?",
          "Вы действительно хотите выйти из программы?"),
    texts("TForm2", "QuitConfirmation", Prop::BoxText, 1, "To ask before exit", "Спрашивать перед выходом."),

    // The About page's link menus: first item (open) and last item (copy), by link element.
    texts("TForm2", "Image5", Prop::MenuCaption, 0, "Open home page of program", "Открыть домашнюю страницу программы"),
    texts("TForm2", "Image5", Prop::MenuCaption, 1, "Copy URL to clipboard", "Копировать URL в буфер обмена"),
    texts("TForm2", "Label56", Prop::MenuCaption, 0, "Write letter to author", "Написать письмо автору"),
    texts("TForm2", "Label56", Prop::MenuCaption, 1, "Copy E-mail to clipboard", "Копировать E-mail в буфер обмена"),
    texts("TForm2", "Label57", Prop::MenuCaption, 0, "Open home page of author", "Открыть домашнюю страницу автора"),
    texts("TForm2", "Label57", Prop::MenuCaption, 1, "Copy URL to clipboard", "Копировать URL в буфер обмена"),

    // The folder browser's title of the autosave directory.
    texts("TForm2", "DirectoryBrowser", Prop::BoxText, 0, "Select directory", "Выбор директории"),

    // The manual save's overwrite question: caption, text (five blanks at its end in both).
    texts("TForm2", "OverwriteQuestion", Prop::BoxText, 0, "Warning!", "Внимание!"),
    texts("TForm2", "OverwriteQuestion", Prop::BoxText, 1, "File with such name already exists. Overwrite?     ",
          "Файл с таким именем уже существует. Перезаписать?     "),

    // Below the report of a failed autosave: where its capture was kept (0), that it could not be
    // kept on disk and how many captures wait on the preview page (1), and how many more saves
    // failed while the report was open (2).
    texts("TForm2", "SaveErrorKept", Prop::BoxText, 0, "The capture was kept as: ", "Снимок сохранён как: "),
    texts("TForm2", "SaveErrorKept", Prop::BoxText, 1,
          "The capture could not be kept on disk either; captures waiting on the preview page: ",
          "Снимок не удалось сохранить и в запасную папку; снимков ждут на странице просмотра: "),
    texts("TForm2", "SaveErrorKept", Prop::BoxText, 2,
          "More saves failed meanwhile: ", "Ещё не удалось сохранить снимков: "),
    texts("TForm2", "SaveErrorKept", Prop::BoxText, 3, "; their captures were kept in ", "; они сохранены в папке "),

    // The report of every failed save: caption, then twelve lines joined by single carriage
    // returns; the blanks at the end of two lines belong to them.
    texts("TForm2", "SaveError", Prop::BoxText, 0, "Pixmerle - Error at save to file.",
          "Pixmerle - Ошибка при сохранении файла."),
    texts("TForm2", "SaveError", Prop::BoxText, 1,
          "Unable to save file in specified path.\r"
          "\r"
          "Possible reasons:\r"
          "1. Unsufficient free disk space.\r"
          "2. Has tried to rewrite a file, which is accessible only to reading\r"
          "    or opened by other application.\r"
          "3. You do not have rights to recording in the specified directory (NTFS).     \r"
          "\r"
          "Recommendations:\r"
          "1. Check up presence of free disk space.\r"
          "2. Set other name of file or path for saving.\r"
          "3. Contact with administrator to receive access on recording.",
          "Невозможно сохранить файл в указанном месте.\r"
          "\r"
          "Возможные причины:\r"
          "1. Недостаточный объём свободного дискового пространства.\r"
          "2. Попытка перезаписать файл, доступный только для чтения\r"
          "    или использующийся другим приложением.\r"
          "3. У вас нет прав на запись в указанную директорию (NTFS).\r"
          "\r"
          "Рекомендации:\r"
          "1. Проверьте наличие свободного дискового пространства.\r"
          "2. Укажите другое имя файла или путь для сохранения.\r"
          "3. Обратитесь к администратору за получением доступа на запись.     "),

    // The settings-removal tool's boxes: their caption, then the texts. Line breaks are single
    // carriage returns; the blanks before them belong to the texts.
    texts("pixwipe", "Caption", Prop::BoxText, 0, "Uninstall Pixmerle", "Uninstall Pixmerle"),
    texts("pixwipe", "Running", Prop::BoxText, 0,
          "Before to start this utility, it is necessary to         \rclose program Pixmerle!",
          "Прежде чем запускать данную утилиту, необходимо         \rзакрыть программу Pixmerle!"),
    texts(
        "pixwipe", "NoSettings", Prop::BoxText, 0,
        "It is the utility for removal of all settings\rof program Pixmerle from system registry   \rWindows. On your "
        "computer this program not was\rinstalled or settings are already removed.",
        "Эта утилита служит для удаления всех настроек\rпрограммы Pixmerle из системного реестра   \rWindows. На вашем "
        "компьютере программа установлена\rне была или настройки уже удаленны."),
    texts("pixwipe", "Question", Prop::BoxText, 0,
          "Remove all Settings of program Pixmerle   \rfrom system registry Windows?",
          "Удалить все настройки программы Pixmerle   \rиз системного реестра Windows?"),
    texts("pixwipe", "Done", Prop::BoxText, 0, "All settings is successfully removed.    ",
          "Все настройки успешно удалены.    "),
    texts("pixwipe", "NotRemoved", Prop::BoxText, 0,
          "The settings of program Pixmerle could not be removed\rfrom system registry Windows. Check your "
          "access\rrights to "
          "the key HKEY_CURRENT_USER\\Software\\Pixmerle.",
          "Не удалось удалить настройки программы Pixmerle\rиз системного реестра Windows. Проверьте права\rдоступа к "
          "разделу HKEY_CURRENT_USER\\Software\\Pixmerle."),
};

}  // namespace

// The span covers the whole array in the order written, rows for menus, boxes and other forms
// included, so a caller that sets controls has to sort them out with AppliesToControl. The order
// matters to such a caller: left edge and width come before the texts of a control, and the row
// that makes Label55 follow Label20 stands after the rows of Label20 itself. The array has static
// storage, so the span and pointers to its rows stay valid for the whole run.
std::span<const TextRow> TextTable() { return Rows; }

// Separates the rows whose control is a real one on the form from those whose control field is
// just a key for a lookup. The decision rests on the property alone; form, control and language
// play no part. The Caption row of Button7 gives true, while the MenuCaption row of PinCopy and
// the BoxText row of QuitConfirmation give false.
bool AppliesToControl(const TextRow& row) {
    // The test lists the properties to leave out, so a property added to Prop later counts as a
    // control's until it is named here. Left, Width, GlyphMargin, Caption, Hint, Item and
    // FollowRightOf pass. In a FollowRightOf row the text is the name of another control, the same
    // in both columns, and not something to show.
    return row.property != Prop::MenuCaption && row.property != Prop::Filter && row.property != Prop::BoxText &&
           row.property != Prop::ScreenText;
}

// Looks up one text by its full key. Names are compared exactly, including case. The view returned
// points at a string literal of the table, so it stays valid for the whole run and the caller may
// keep it without a copy. It costs a walk through the table on each call, which suits single
// texts; for a whole list TableItems needs just one walk.
std::string_view TableText(std::string_view form, std::string_view control, Prop property, Language language,
                           int index) {
    // The search stops at the first match, so of two rows with the same key the later one could
    // not be reached here. TableItems treats a repeated entry the other way round: there the later
    // row wins. Keeping the keys unique makes the two agree.
    const auto* const it = std::find_if(std::begin(Rows), std::end(Rows), [&](const TextRow& row) {
        // All four parts are needed. N1 is "Settings" in the menu of TForm2 but "Apply" on TForm3,
        // so the control alone does not decide. FirstStartNotice has its title at index 0 and its
        // text at index 1, so the index does not follow from the other three.
        return row.form == form && row.control == control && row.property == property && row.index == index;
    });
    // An unknown key is no error: the result is an empty view whose data() is null. A caller that
    // only tests for emptiness cannot tell a missing row from one with an empty text or from a
    // number row, and one that passes data() on as a C string has to allow for null.
    if (it == std::end(Rows)) return {};
    // Column 1 is Russian, and any other language falls back to column 0, English. This matches
    // the order in which texts fills the pair. For "TForm2", "BoxButtons", Prop::BoxText and index
    // 1, Russian gives "&Нет" and English "&No". A third language would need a third column as
    // well as a change here and in TableItems.
    return it->text[language == Language::Russian ? 1 : 0];
}

// Gathers the entries of one list in a single walk and puts each at the position its index names,
// so the rows need not stand in order or side by side. The strings are copies that belong to the
// caller, unlike the view that TableText returns.
std::vector<std::string> TableItems(std::string_view form, std::string_view control, Language language) {
    // Starts empty and grows only when a row matches, so an unknown form or control, or a control
    // without Item rows, gives an empty vector.
    std::vector<std::string> items;
    // The walk goes through the whole table and does not stop after the first block of matches,
    // which is why an entry added far from the others of its list is still found.
    for (const TextRow& row : Rows) {
        // The property has to be checked too: ComboBox6 has rows for its left edge and width but
        // these are not entries. Negative indexes are skipped before the conversion below, which
        // would turn -1 into the largest std::size_t value and make the size and the position
        // meaningless.
        if (row.form != form || row.control != control || row.property != Prop::Item || row.index < 0) continue;
        // The row keeps its index as an int, while the vector counts in std::size_t. Converting
        // once avoids comparing signed with unsigned values below, and the test above has already
        // made sure that the value is not negative.
        const auto at = static_cast<std::size_t>(row.index);
        // Makes room up to and including the position, and never shrinks the list. For ComboBox3,
        // index 0 finds size 0 and grows it to 1, then index 1 finds size 1 and grows it to 2. If
        // a list had only the indexes 0 and 2, entry 1 would remain an empty string, so a gap
        // shows as a blank entry instead of shifting the later ones.
        if (items.size() <= at) items.resize(at + 1);
        // Uses the same choice of column as TableText, and the two must stay alike. In Russian,
        // ComboBox3 ends as "Для всех пользователей", "Только для текущего". A second row with the
        // same index would overwrite the first here.
        items[at] = std::string(row.text[language == Language::Russian ? 1 : 0]);
    }
    // The size is the highest index found plus one, not the number of rows. For ComboBox4, with
    // the indexes 0 to 11, both come to 12.
    return items;
}

// Gives the filter of the WAVE file dialog from its row in the table. Such a row holds the
// description and the pattern in one text, separated by a bar, as in "Звуковые файлы WAVE
// (*.wav)|*.wav". The text is returned as stored, with blanks around the bar where the row has
// them, so splitting and trimming are left to the caller.
std::string_view WaveFileFilter(Language language) {
    // No index is passed, so the default of the declaration applies; the row is stored at index 0,
    // and changing either alone would make the lookup come back empty. The names here must match
    // the row letter for letter, for the same reason.
    return TableText("TForm2", "OpenDialog1", Prop::Filter, language);
}

// The reverse of IndexOf: turns a number back into a language, and reports a number that belongs
// to neither instead of quietly choosing one. What to do in that case stays the caller's decision.
std::optional<Language> LanguageOfIndex(int index) {
    // Comparing with IndexOf rather than with a written number keeps the numbering in one place:
    // if IndexOf changes, this function follows. The entries of ComboBox8 do not follow by
    // themselves; their rows have English at 0 and Русский at 1 written out.
    if (index == IndexOf(Language::English)) return Language::English;
    // Each language needs its own line here. One added to the enumeration but not to this function
    // would end in the empty result below.
    if (index == IndexOf(Language::Russian)) return Language::Russian;
    // Reached by every other number, negative ones included unless IndexOf yields them. The caller
    // has to test the result before using it, since reading the value of an empty optional with *
    // is undefined.
    return std::nullopt;
}

}  // namespace pixmerle::i18n
