/*
 * Declares the Windows implementations of the program's platform interfaces and ties them together
 * in Win32Platform. Portable code passes UTF-8 strings and numeric window ids; the implementations
 * turn these into UTF-16 and HWND at the system call. Most classes hold no data; the exceptions
 * keep a module handle or the button texts. Win32Platform owns one object of each kind and lists
 * them in its last member, platform, so it has to outlive whatever uses them.
 */
#pragma once
// The real platform: each interface over the Win32 API.
#include <windows.h>

#include "platform/file_event_log.h"
#include "platform/platform.h"
#include "platform/win32/capture.h"
#include "platform/win32/text.h"

namespace pixmerle::win32 {

// The high bit of the result says that the key is down at this moment. The low bit, a record of
// earlier presses that other programs' calls can disturb, is masked out.
class Win32Keyboard : public Keyboard {
public:
    // GetAsyncKeyState: GetKeyState does not see keys pressed in other programs.
    bool isDown(int key) override { return (GetAsyncKeyState(key) & 0x8000) != 0; }
};

// Keeps no record of the icons it has added. The system finds an icon by the window and id in the
// record, so modify, balloon and remove need the same pair that add was given. Each returns false
// when the shell refuses.
class Win32Tray : public Tray {
public:
    explicit Win32Tray(HINSTANCE instance) : instance_(instance) {}
    bool add(const TrayIconRecord& record) override;
    bool modify(const TrayIconRecord& record) override;
    bool remove(const TrayIconRecord& record) override;
    bool balloon(const TrayIconRecord& record, const std::string& title, const std::string& text) override;

private:
    // The module whose resources hold MAINICON, loaded when a record asks for the main icon.
    HINSTANCE instance_;
};

class Win32Screen : public Screen {
public:
    int width() override { return GetSystemMetrics(SM_CXSCREEN); }
    int height() override { return GetSystemMetrics(SM_CYSCREEN); }
    // Gives the size only, without the position, of the primary monitor's area outside the
    // taskbar. With a 40 pixel taskbar at the bottom of a 1920 x 1080 screen that is 1920 x 1040.
    // If the call fails, r stays zero and so does the size.
    PixelSize workArea() override {
        RECT r{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
        return {r.right - r.left, r.bottom - r.top};
    }
    ScreenRect primaryWorkArea() override;
    std::optional<ScreenRect> workAreaOf(const ScreenRect& rect) override;
    ScreenPoint cursorPosition() override {
        POINT p{};
        GetCursorPos(&p);
        return {p.x, p.y};
    }
    // Grows an empty client rectangle to its window rectangle, so what remains is the frame alone:
    // both side borders across, the caption and borders down. A result of -8, -31, 8, 8 gives 16 x
    // 39. No menu bar is counted.
    PixelSize sizeableFrame() override {
        RECT r{0, 0, 0, 0};
        AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        return {r.right - r.left, r.bottom - r.top};
    }
};

class Win32Fonts : public Fonts {
public:
    std::vector<std::string> enumerateFaces() override;
    int compareNoCase(const std::string& a, const std::string& b) override;
};

class Win32Registry : public Registry {
public:
    std::unique_ptr<RegistryKey> open(RegistryRoot root, const std::string& path, KeyAccess access) override;
    bool deleteTree(RegistryRoot root, const std::string& path) override;
};

class Win32Process : public Process {
public:
    void setPriority(PriorityLevel level) override;
};

class Win32System : public System {
public:
    std::vector<std::string> commandLineArgs() override;
    std::string modulePath() override;
    std::string errorMessage(unsigned long code, Language language) override;
    std::string defaultLanguageName() override;
    std::string windowsDirectory() override;
    std::string systemDirectory() override;
    std::string timeSeparator() override;
    unsigned windowsBuild() override;
    std::string programDataFolder() override;
};

class Win32InstanceWindows : public InstanceWindows {
public:
    std::string className(WindowId window) override;
    WindowId findNext(const std::string& className, WindowId after) override;
    std::uintptr_t property(WindowId window, const char* name) override;
    void setProperty(WindowId window, const char* name, std::uintptr_t value) override;
    void sendCopyData(WindowId target, WindowId sender, std::uintptr_t data, std::string_view bytes) override;
    WindowId owner(WindowId window) override;
    bool isMinimized(WindowId window) override;
    void restore(WindowId window) override;
    void setForeground(WindowId window) override;
};

class Win32Dialogs : public Dialogs {
public:
    int messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons) override;
    int confirmWithCheckBox(const std::string& text, const std::string& caption, const std::string& checkText,
                            bool& checked) override;
    int askWithCheckBox(CheckBoxQuestion& question) override;
    std::optional<std::string> browseForFolder(const std::string& title) override;
    // Replaces both texts at once and converts them here, so they are kept ready as UTF-16.
    void setYesNoTexts(const std::string& yes, const std::string& no) override { yesNo_ = {widen(yes), widen(no)}; }
    void beep() override;
    bool chooseColor(WindowId owner, ColorChoice& choice) override;
    bool saveDialog(FileDialog& dialog) override;
    bool openDialog(FileDialog& dialog) override;

    // The texts in force until setYesNoTexts is called; the ampersand marks the letter that works
    // as the keyboard shortcut.
    struct YesNo {
        std::wstring yes = L"&Yes";
        std::wstring no = L"&No";
    };

private:
    YesNo yesNo_;
};

class Win32Shell : public Shell {
public:
    void execute(WindowId owner, const ShellRequest& request) override;
    // Tries three ways in turn: the shell's own selection, then Explorer's command line if the
    // file exists, then just opening the folder. For a missing C:\pics\a.png the last opens
    // C:\pics; for C:\a.png it keeps the backslash and opens C:\, because C: alone would not name
    // the root.
    void showInFolder(const std::string& path) override;
};

class Win32SoundPlayer : public SoundPlayer {
public:
    void messageBeep() override;
    // Returns only after the tone has ended, so the calling thread is held for durationMs.
    void tone(unsigned frequencyHz, unsigned durationMs) override;
    // Starts the sound and returns while it plays; a failure is not reported.
    void playWave(const std::string& path) override;
};

class Win32Clipboard : public Clipboard {
public:
    bool setText(WindowId owner, const std::string& text) override;
    PictureCopy setPicture(WindowId owner, const std::vector<ClipboardData>& formats) override;
};

class Win32Pointer : public Pointer {
public:
    std::optional<PointerImage> current() override;
};

class Win32Menus : public Menus {
public:
    explicit Win32Menus(HINSTANCE instance) : instance_(instance) {}
    int trackTrayMenu(WindowId owner, const std::vector<MenuItem>& items, ScreenPoint at) override;
    int trackMenu(WindowId owner, const std::vector<MenuItem>& items, ScreenPoint at) override;

private:
    HINSTANCE instance_;
};

// Measures with the screen's DC and draws into the capture's section.
class Win32TextPainter : public TextPainter {
public:
    TextExtent measure(const std::string& text, const TextFont& font) override;
    void draw(Capture& capture, const std::string& text, const TextFont& font, long textColor, long background, int x,
              int y) override;
    // The mask has no pixels when the text is empty or when the DC, the font or the bitmap cannot
    // be made, so callers must be ready for a zero size.
    TextMask mask(const std::string& text, const TextFont& font, int dpi) override;
};

class Win32Foreground : public Foreground {
public:
    bool bringToForeground(WindowId window) override;
};

class Win32Clock : public Clock {
public:
    LocalTime now() override;
    std::uint64_t milliseconds() override;
};

class Win32Files : public Files {
public:
    bool fileExists(const std::string& path) override;
    bool directoryExists(const std::string& path) override;
    void createDirectory(const std::string& path) override;
    std::filesystem::path nativePath(const std::string& path) override;
};

// The id is the handle's own value, so the two conversions undo each other and a null handle
// matches id 0. Neither checks that the window still exists.
inline HWND toHwnd(WindowId id) { return reinterpret_cast<HWND>(id); }
inline WindowId toId(HWND hwnd) { return reinterpret_cast<WindowId>(hwnd); }

// The order of the members matters: they are constructed from top to bottom, and some initialisers
// use the members above them.
struct Win32Platform {
    explicit Win32Platform(HINSTANCE instance) : tray(instance), menus(instance) {}
    Win32Keyboard keyboard;
    Win32Tray tray;
    Win32Screen screen;
    Win32Fonts fonts;
    Win32Registry registry;
    Win32Process process;
    Win32System system;
    Win32InstanceWindows instances;
    Win32Dialogs dialogs;
    Win32Menus menus;
    Win32Clock clock;
    Win32Files files;
    // Needs files, system and clock already constructed, since it calls the first two and is
    // handed the third. Moving it above them would use objects that do not exist yet.
    FileEventLog log{files.nativePath(system.programDataFolder()), clock};
    Win32Grabber grabber{log};
    Win32TextPainter text;
    Win32Shell shell;
    Win32SoundPlayer sound;
    Win32Clipboard clipboard;
    Win32Foreground foreground;
    Win32Pointer pointer;
    // Stays last because it takes in the other members. The list is positional and follows
    // Platform's order, not the order above: log, for instance, is declared before grabber but
    // passed near the end.
    Platform platform{keyboard, tray,  screen,  fonts, registry, process, system,    instances,  dialogs, menus,
                      clock,    files, grabber, text,  shell,    sound,   clipboard, foreground, log,     pointer};
};

}  // namespace pixmerle::win32
