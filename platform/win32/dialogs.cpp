/*
 * Shows modal boxes in two ways. Plain messages go to the system's message box, with overlong
 * words broken first and, for Yes/No, the buttons renamed by a hook on the calling thread.
 * Questions with a check box use a dialog built in memory: the template is empty, and confirmProc
 * creates, measures and places the controls from a ConfirmBox that the caller keeps on its stack.
 * The pressed button comes back as the dialog's result, the check box's state through that
 * ConfirmBox.
 */
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/box_text_wrap.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"
#include "platform/yes_no_labels.h"

namespace pixmerle::win32 {

namespace {

UINT iconFlag(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return MB_ICONINFORMATION;
        case MessageIcon::Warning: return MB_ICONWARNING;
        case MessageIcon::Error: return MB_ICONERROR;
        case MessageIcon::Question: return MB_ICONQUESTION;
        case MessageIcon::None: break;
    }
    // Zero adds nothing to the box's type, so the box has no icon.
    return 0;
}

// The box belongs to whatever window of ours is active, like the program's other boxes.
HWND boxOwner() { return GetActiveWindow(); }

// The system's message box labels its buttons in the system's language; the program's boxes
// speak the interface language. A CBT hook renames Yes and No as each box is activated, for
// as long as one of the program's Yes/No boxes is open (nested ones included).
thread_local HHOOK g_boxHook = nullptr;
// Per thread like the hook: the system calls renameButtons on the thread that installed it, so the
// callback finds the labels of its own boxes.
thread_local YesNoLabels<std::wstring> g_boxLabels;

// Reads at most 63 characters; a longer caption is cut, and a window without one gives an empty
// string.
std::wstring windowText(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

LRESULT CALLBACK renameButtons(int code, WPARAM wParam, LPARAM lParam) {
    // Sent just before a window becomes active, when a message box already has its buttons. It
    // comes again at each later activation, so the current Yes caption is passed on for the
    // decision.
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t cls[16] = {};
        GetClassNameW(box, cls, 16);
        HWND yes = GetDlgItem(box, IDYES);
        HWND no = GetDlgItem(box, IDNO);
        // #32770 is the class of every standard dialog, not of message boxes alone, so the
        // presence of both buttons is checked too.
        if (lstrcmpW(cls, L"#32770") == 0 &&
            g_boxLabels.relabels(yes != nullptr && no != nullptr, yes != nullptr ? windowText(yes) : std::wstring())) {
            // Only the captions change; the buttons keep their ids, so MessageBoxW still returns
            // IDYES or IDNO.
            SetWindowTextW(yes, g_boxLabels.yes().c_str());
            SetWindowTextW(no, g_boxLabels.no().c_str());
        }
    }
    // The next hook's answer must be passed back: a nonzero result here would stop the window from
    // being activated.
    return CallNextHookEx(g_boxHook, code, wParam, lParam);
}

LPCWSTR iconResource(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return IDI_INFORMATION;
        case MessageIcon::Warning: return IDI_WARNING;
        case MessageIcon::Error: return IDI_ERROR;
        case MessageIcon::Question: return IDI_QUESTION;
        case MessageIcon::None: break;
    }
    return nullptr;
}

// The confirmation box: icon, the text, a check box 5 pixels under the text at x = 55 (at y = 33
// under one line) and Yes/No.
struct ConfirmBox {
    // Must outlive the dialog, which holds a plain pointer to it. The font is kept here because
    // WM_SETFONT does not hand over ownership and the controls draw with it until they are
    // destroyed.
    std::wstring text;
    std::wstring checkText;
    bool checked = true;
    UniqueFont font;
    LPCWSTR icon = IDI_INFORMATION;
    std::wstring yesText = L"&Yes";
    std::wstring noText = L"&No";
};

// The least height given to the text, in pixels at 96 dpi like the other measures of the layout.
// It puts the check box at 12 + 16 + 5 = 33 under a single line.
constexpr int LineHeight = 16;
constexpr int WidestText = 440;  // longer texts wrap at this width

// Has to differ from IDYES, IDNO and IDCANCEL, as WM_COMMAND tells the controls apart by id.
constexpr int CheckId = 100;

// From 96 dpi to the screen's resolution, rounded to the nearest pixel: 55 becomes 83 at 144 dpi.
int scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

INT_PTR CALLBACK confirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Still null for messages that arrive before WM_INITDIALOG has stored the pointer; those must
    // not touch it.
    auto* box = reinterpret_cast<ConfirmBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            box = reinterpret_cast<ConfirmBox*>(lParam);
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            int dpi = 96;
            {
                WindowDc screen(nullptr);
                dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
            }
            NONCLIENTMETRICSW metrics{};
            metrics.cbSize = sizeof metrics;
            SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
            box->font.reset(CreateFontIndirectW(&metrics.lfMessageFont));
            const HINSTANCE instance = GetModuleHandleW(nullptr);
            // Takes positions and sizes at 96 dpi and scales them itself, so callers must not. The
            // order of the calls is also the Tab order: check box, Yes, No.
            const auto add = [&](const wchar_t* cls, const wchar_t* caption, DWORD style, int x, int y, int w, int h,
                                 int id) {
                HWND control = CreateWindowExW(0, cls, caption, WS_CHILD | WS_VISIBLE | style, scaled(x, dpi),
                                               scaled(y, dpi), scaled(w, dpi), scaled(h, dpi), dialog,
                                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
                SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(box->font.get()), FALSE);
                return control;
            };
            // Text width decides the box's width up to a limit, beyond which the text wraps;
            // the check box keeps its place under the text.
            RECT textRect{0, 0, 0, 0};
            {
                WindowDc dc(dialog);
                SelectedObject font(dc.get(), box->font.get());
                DrawTextW(dc.get(), box->text.c_str(), -1, &textRect, DT_CALCRECT | DT_NOPREFIX);
                // Measured in screen pixels but compared at 96 dpi: at 144 dpi a line of 750
                // pixels counts as 500, so it is measured again, wrapped at 660 pixels.
                // DT_NOPREFIX matches the control's SS_NOPREFIX, so an ampersand is measured as it
                // is shown.
                if (MulDiv(textRect.right, 96, dpi) > WidestText) {
                    textRect = {0, 0, scaled(WidestText, dpi), 0};
                    DrawTextW(dc.get(), box->text.c_str(), -1, &textRect, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
                }
            }
            const int textWidth = MulDiv(textRect.right, 96, dpi) + 4;
            const int textHeight = std::max(MulDiv(textRect.bottom, 96, dpi) + 1, LineHeight);
            const int checkTop = 12 + textHeight + 5;
            const int buttonsTop = checkTop + 27;
            // 55 is the text's left edge and 200 the check box's width: a text 100 wide gives 55 +
            // 200 + 16 = 271, one 300 wide gives 371.
            const int clientWidth = std::max(55 + std::max(textWidth, 200) + 16, 250);
            HWND icon = add(L"STATIC", nullptr, SS_ICON, 12, 8, 32, 32, -1);
            SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, box->icon)), 0);
            add(L"STATIC", box->text.c_str(), SS_LEFT | SS_NOPREFIX, 55, 12, clientWidth - 55 - 8, textHeight, -1);
            HWND check =
                add(L"BUTTON", box->checkText.c_str(), BS_AUTOCHECKBOX | WS_TABSTOP, 55, checkTop, 200, 17, CheckId);
            SendMessageW(check, BM_SETCHECK, box->checked ? BST_CHECKED : BST_UNCHECKED, 0);
            // Centres two buttons of 75 with a gap of 8: in a width of 271, Yes starts at 56 and
            // No at 139.
            const int buttonsLeft = (clientWidth - 2 * 75 - 8) / 2;
            add(L"BUTTON", box->yesText.c_str(), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, buttonsLeft, buttonsTop, 75,
                25, IDYES);
            add(L"BUTTON", box->noText.c_str(), BS_PUSHBUTTON | WS_TABSTOP, buttonsLeft + 83, buttonsTop, 75, 25, IDNO);
            RECT rc{0, 0, scaled(clientWidth, dpi), scaled(buttonsTop + 35, dpi)};
            // The layout gives the client area; the frame and caption are added from the dialog's
            // actual styles before it is centred on the primary monitor.
            AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
            const int width = rc.right - rc.left;
            const int height = rc.bottom - rc.top;
            SetWindowPos(dialog, HWND_TOP, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                         (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, 0);
            SetForegroundWindow(dialog);
            SetFocus(GetDlgItem(dialog, IDYES));
            // FALSE tells the dialog manager that the focus is already set; otherwise it would
            // choose the control itself.
            return FALSE;
        }
        case WM_COMMAND:
            // Esc arrives as IDCANCEL although the box has no such button. The check box is read
            // for each of the three answers, so its state reaches the caller after No or Esc too.
            if (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO || LOWORD(wParam) == IDCANCEL) {
                box->checked = IsDlgButtonChecked(dialog, CheckId) == BST_CHECKED;
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            break;
        case WM_CLOSE:
            box->checked = IsDlgButtonChecked(dialog, CheckId) == BST_CHECKED;
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default: break;
    }
    return FALSE;
}

// An empty dialog template with a caption; the controls are made in WM_INITDIALOG.
std::vector<WORD> dialogTemplate(const std::wstring& caption) {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    // Valid only until the first push_back, which may move the words; the header has to be filled
    // in before that.
    auto* t = reinterpret_cast<DLGTEMPLATE*>(words.data());
    t->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t->dwExtendedStyle = WS_EX_DLGMODALFRAME;
    t->cdit = 0;
    words.push_back(0);  // no menu
    words.push_back(0);  // the standard dialog class
    for (wchar_t c : caption) words.push_back(static_cast<WORD>(c));
    // The caption's terminator ends the template: without DS_SETFONT no font data follows, and
    // with no items no controls do.
    words.push_back(0);
    return words;
}

// A word (a long path) wider than the box may be is broken to fit half the work area of the
// owner's monitor: the system wraps only at blanks, and the box grew wider than the screen.
std::wstring fittedBoxText(HWND owner, const std::string& text) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // Without an active window of ours the owner is null and the primary monitor is used. When a
    // measure cannot be had, here or below, the text is shown unbroken.
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor) == FALSE) return widen(text);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE) return widen(text);
    const UniqueFont font(CreateFontIndirectW(&metrics.lfMessageFont));
    const WindowDc screen(nullptr);
    if (!font || screen.get() == nullptr) return widen(text);
    // Declared after the font and the DC, so it is undone first, while both still exist.
    const SelectedObject selected(screen.get(), font.get());
    const auto width = [&](std::string_view piece) {
        const std::wstring wide = widen(piece);
        SIZE size{};
        GetTextExtentPoint32W(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
    };
    // The limit is in screen pixels, as is the measuring function: a work area 1920 wide lets a
    // word take 960.
    return widen(WrapLongWords(text, (monitor.rcWork.right - monitor.rcWork.left) / 2, width));
}

}  // namespace

int Win32Dialogs::messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                             MessageButtons buttons) {
    const UINT type = iconFlag(icon) | (buttons == MessageButtons::YesNo ? MB_YESNO : MB_OK);
    HWND owner = boxOwner();
    const std::wstring shown = fittedBoxText(owner, text);
    if (buttons != MessageButtons::YesNo) return MessageBoxW(owner, shown.c_str(), widen(caption).c_str(), type);
    // open() and close() must stay paired around the box, as their answers decide when the hook is
    // set and removed. If it cannot be set, the box still works with the system's labels.
    if (g_boxLabels.open(yesNo_.yes, yesNo_.no))
        g_boxHook = SetWindowsHookExW(WH_CBT, renameButtons, nullptr, GetCurrentThreadId());
    const int result = MessageBoxW(owner, shown.c_str(), widen(caption).c_str(), type);
    if (g_boxLabels.close() && g_boxHook != nullptr) {
        UnhookWindowsHookEx(g_boxHook);
        g_boxHook = nullptr;
    }
    return result;
}

namespace {
// Blocks until the box is closed, which keeps the template and the ConfirmBox valid throughout.
// Returns IDYES, IDNO or IDCANCEL; if the dialog cannot be created, the result is none of these
// and the check box's state stays as it was passed in.
int showConfirmBox(ConfirmBox& box, const std::string& caption) {
    std::vector<WORD> words = dialogTemplate(widen(caption));
    return static_cast<int>(DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                    reinterpret_cast<const DLGTEMPLATE*>(words.data()), boxOwner(),
                                                    confirmProc, reinterpret_cast<LPARAM>(&box)));
}
}  // namespace

int Win32Dialogs::confirmWithCheckBox(const std::string& text, const std::string& caption, const std::string& checkText,
                                      bool& checked) {
    ConfirmBox box{widen(text), widen(checkText), checked, nullptr};
    box.yesText = yesNo_.yes;
    box.noText = yesNo_.no;
    const int result = showConfirmBox(box, caption);
    checked = box.checked;
    return result;
}

// Takes icon and button texts from the question instead of the shared Yes/No labels. Whatever the
// buttons say, the first still answers IDYES and the second IDNO.
int Win32Dialogs::askWithCheckBox(CheckBoxQuestion& question) {
    ConfirmBox box{widen(question.text), widen(question.checkText), question.checked, nullptr};
    box.icon = iconResource(question.icon);
    box.yesText = widen(question.yesText);
    box.noText = widen(question.noText);
    const int result = showConfirmBox(box, question.caption);
    question.checked = box.checked;
    return result;
}

}  // namespace pixmerle::win32
