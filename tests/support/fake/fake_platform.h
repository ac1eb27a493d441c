#pragma once
// In-memory platform for headless tests: records calls, lets a test set keys,
// screen size, fonts, registry contents and instance windows.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/fake/fake_capture.h"

namespace pixmerle::fake {

class FakeKeyboard : public Keyboard {
public:
    bool isDown(int key) override { return down.contains(key); }
    std::set<int> down;
};

// A shell with one icon slot: an add fails while the icon is there (or while failingAdds is
// above zero, counting down), a modify and a remove fail while it is not.
class FakeTray : public Tray {
public:
    enum class Op { Add, Modify, Remove };
    bool add(const TrayIconRecord& record) override {
        calls.push_back({Op::Add, record});
        if (shown || failingAdds > 0) {
            if (failingAdds > 0) --failingAdds;
            return false;
        }
        return shown = true;
    }
    bool modify(const TrayIconRecord& record) override {
        calls.push_back({Op::Modify, record});
        return shown;
    }
    bool remove(const TrayIconRecord& record) override {
        calls.push_back({Op::Remove, record});
        const bool was = shown;
        shown = false;
        return was;
    }
    bool balloon(const TrayIconRecord&, const std::string& title, const std::string& text) override {
        if (shown) balloons.push_back({title, text});
        return shown;
    }
    struct Balloon {
        std::string title;
        std::string text;
    };
    std::vector<Balloon> balloons;
    struct Call {
        Op op;
        TrayIconRecord record;
    };
    std::vector<Call> calls;
    bool shown = false;  // the icon as the shell holds it
    int failingAdds = 0;
};

class FakeScreen : public Screen {
public:
    int width() override { return screenWidth; }
    int height() override { return screenHeight; }
    PixelSize workArea() override { return work; }
    PixelSize sizeableFrame() override { return frame; }
    ScreenRect primaryWorkArea() override { return {0, 0, work.width, work.height}; }
    // The primary monitor (screen size, work area below it) and `otherWorkAreas`, each a
    // monitor of its own with no taskbar.
    std::optional<ScreenRect> workAreaOf(const ScreenRect& rect) override {
        const auto shared = [&rect](const ScreenRect& m) {
            const long long w = std::min(rect.right, m.right) - static_cast<long long>(std::max(rect.left, m.left));
            const long long h = std::min(rect.bottom, m.bottom) - static_cast<long long>(std::max(rect.top, m.top));
            return w > 0 && h > 0 ? w * h : 0;
        };
        std::optional<ScreenRect> best;
        long long most = shared({0, 0, screenWidth, screenHeight});
        if (most > 0) best = primaryWorkArea();
        for (const ScreenRect& a : otherWorkAreas)
            if (const long long s = shared(a); s > most) {
                most = s;
                best = a;
            }
        return best;
    }
    ScreenPoint cursorPosition() override { return cursor; }
    std::vector<ScreenRect> otherWorkAreas;
    ScreenPoint cursor{100, 200};
    int screenWidth = 1024;
    int screenHeight = 768;
    PixelSize work{1024, 738};  // a taskbar 30 pixels high
    PixelSize frame{8, 34};
};

class FakeFonts : public Fonts {
public:
    std::vector<std::string> enumerateFaces() override { return faces; }
    int compareNoCase(const std::string& a, const std::string& b) override;
    std::vector<std::string> faces{"Arial", "Arial", "Courier New", "Tahoma"};
};

class FakeRegistryKey;

// ASCII lower case: the fake keeps registry value names and compares font names in it, as the
// system compares them without regard to case.
std::string Lower(std::string s);

// Keys by "root\path"; values keep their registry type and bytes.
class FakeRegistry : public Registry {
public:
    std::unique_ptr<RegistryKey> open(RegistryRoot root, const std::string& path, KeyAccess access) override;
    bool deleteTree(RegistryRoot root, const std::string& path) override;

    static std::string keyName(RegistryRoot root, const std::string& path);
    std::map<std::string, std::map<std::string, RegistryValue>> keys;
    std::set<std::string> refused;        // keys that cannot be opened or created
    std::set<std::string> readOnly;       // keys the user may read but not change
    std::set<std::string> undeletable;    // keys whose deletion fails and leaves them in place
    int openKeys = 0;                     // handles open now
    int mostOpenKeys = 0;                 // most handles open at one time
    std::set<std::string> unwritable;     // value names whose write fails
    std::vector<std::string> writeOrder;  // value names as written
    int flushes = 0;
};

class FakeProcess : public Process {
public:
    void setPriority(PriorityLevel level) override { calls.push_back(level); }
    std::vector<PriorityLevel> calls;
};

class FakeSystem : public System {
public:
    std::vector<std::string> commandLineArgs() override { return args; }
    std::string modulePath() override { return args.empty() ? std::string() : args.front(); }
    std::string defaultLanguageName() override { return languageName; }
    std::string windowsDirectory() override { return "C:\\Windows"; }
    std::string systemDirectory() override { return "C:\\Windows\\system32"; }
    std::string timeSeparator() override { return separator; }
    unsigned windowsBuild() override { return build; }
    unsigned build = 19045;  // Windows 10 22H2
    std::string programDataFolder() override { return dataFolder; }
    std::string dataFolder = "C:\\Users\\me\\AppData\\Local\\Pixmerle";
    std::string errorMessage(unsigned long code, Language language) override {
        if (code == 0) return {};
        return (language == Language::Russian ? "Системная ошибка " : "System error ") + std::to_string(code) + ".";
    }
    std::string separator = ":";
    std::vector<std::string> args{"C:\\Tools\\pixmerle.exe"};
    std::string languageName = "English";
};

// Top-level windows of one class list, with properties.
class FakeInstanceWindows : public InstanceWindows {
public:
    struct Window {
        WindowId id;
        std::string className;
        std::map<std::string, std::uintptr_t> properties;
        WindowId owner = 0;
        bool minimized = false;
    };
    std::string className(WindowId window) override;
    WindowId findNext(const std::string& className, WindowId after) override;
    std::uintptr_t property(WindowId window, const char* name) override;
    void setProperty(WindowId window, const char* name, std::uintptr_t value) override;
    void sendCopyData(WindowId target, WindowId sender, std::uintptr_t data, std::string_view bytes) override;
    WindowId owner(WindowId window) override;
    bool isMinimized(WindowId window) override;
    void restore(WindowId window) override { restored.push_back(window); }
    void setForeground(WindowId window) override { foreground.push_back(window); }

    Window* find(WindowId id);
    std::vector<Window> windows;
    struct CopyData {
        WindowId target;
        WindowId sender;
        std::uintptr_t data;
        std::string bytes;
    };
    std::vector<CopyData> sent;
    std::vector<WindowId> restored;
    std::vector<WindowId> foreground;
};

// Answers message boxes from a script and records what was shown.
class FakeDialogs : public Dialogs {
public:
    struct Shown {
        std::string text;
        std::string caption;
        MessageIcon icon;
        MessageButtons buttons;
    };
    int messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons) override {
        shown.push_back({text, caption, icon, buttons});
        // What happens while the box runs its message loop (once: a nested box runs nothing).
        if (whileShown) std::exchange(whileShown, {})();
        return nextAnswer;
    }
    std::function<void()> whileShown;
    int confirmWithCheckBox(const std::string& text, const std::string& caption, const std::string& checkText,
                            bool& checked) override {
        shown.push_back({text, caption, MessageIcon::Information, MessageButtons::YesNo});
        lastCheckText = checkText;
        checkedOnShow = checked;
        checked = checkedOnClose;
        return nextAnswer;
    }
    int askWithCheckBox(CheckBoxQuestion& question) override {
        shown.push_back({question.text, question.caption, question.icon, MessageButtons::YesNo});
        questions.push_back(question);
        question.checked = checkedOnClose;
        return nextAnswer;
    }
    std::vector<Shown> shown;
    std::vector<CheckBoxQuestion> questions;  // as they were shown
    int nextAnswer = answer::Ok;
    std::string lastCheckText;
    bool checkedOnShow = false;
    bool checkedOnClose = true;

    std::optional<std::string> browseForFolder(const std::string& title) override {
        browserTitles.push_back(title);
        return folderChoice;
    }
    void setYesNoTexts(const std::string& yes, const std::string& no) override {
        yesText = yes;
        noText = no;
    }
    std::string yesText = "&Yes";
    std::string noText = "&No";
    void beep() override { ++beeps; }
    bool chooseColor(WindowId owner, ColorChoice& choice) override {
        colorDialogs.push_back({owner, choice.color});
        if (!chosenColor) return false;
        choice.color = *chosenColor;
        return true;
    }
    struct ColorDialogShown {
        WindowId owner;
        long openedOn;
    };
    std::vector<ColorDialogShown> colorDialogs;
    std::optional<long> chosenColor;  // none: the dialog is cancelled
    std::vector<std::string> browserTitles;
    std::optional<std::string> folderChoice;  // none: the browser is cancelled
    int beeps = 0;

    bool saveDialog(FileDialog& dialog) override { return fileDialog(dialog, true); }
    bool openDialog(FileDialog& dialog) override { return fileDialog(dialog, false); }
    struct FileDialogShown {
        bool save;
        FileDialog dialog;  // as it was opened
    };
    std::vector<FileDialogShown> fileDialogs;
    std::optional<std::string> fileChoice;      // none: the dialog is cancelled
    std::optional<int> filterChoice;            // none: the filter stays as opened
    std::function<void()> whileFileDialogOpen;  // runs while the dialog is open

private:
    bool fileDialog(FileDialog& dialog, bool save) {
        fileDialogs.push_back({save, dialog});
        if (whileFileDialogOpen) whileFileDialogOpen();
        if (!fileChoice) return false;
        dialog.fileName = *fileChoice;
        if (filterChoice) dialog.filterIndex = *filterChoice;
        return true;
    }
};

// Records every shell request.
class FakeShell : public Shell {
public:
    void execute(WindowId owner, const ShellRequest& request) override { requests.push_back({owner, request}); }
    void showInFolder(const std::string& path) override { shownInFolder.push_back(path); }
    std::vector<std::string> shownInFolder;
    struct Call {
        WindowId owner;
        ShellRequest request;
    };
    std::vector<Call> requests;
};

// Records the sounds in order: "beep", "tone 600/50", "wave PATH".
class FakeSoundPlayer : public SoundPlayer {
public:
    void messageBeep() override { played.emplace_back("beep"); }
    void tone(unsigned frequencyHz, unsigned durationMs) override {
        played.push_back("tone " + std::to_string(frequencyHz) + "/" + std::to_string(durationMs));
    }
    void playWave(const std::string& path) override { played.push_back("wave " + path); }
    std::vector<std::string> played;
};

// A CF_DIB's picture, as a reader of the clipboard sees it; empty for bytes that are not one.
PictureBuffer UnpackDib(const std::vector<std::uint8_t>& dib);

class FakeClipboard : public Clipboard {
public:
    bool setText(WindowId, const std::string& value) override {
        if (refuse) return false;
        text = value;
        return true;
    }
    // Each copy's formats are kept in `offers`, its CF_DIB read back into `pictures`; the hook runs
    // at each picture copy. `busyTries` copies find the clipboard held by another program first.
    PictureCopy setPicture(WindowId, const std::vector<ClipboardData>& formats) override {
        if (whileCopying) whileCopying();
        if (refuse) return PictureCopy::Failed;
        {
            const std::lock_guard lock(copiedMutex_);
            if (busyTries > 0) {
                --busyTries;
                return PictureCopy::Busy;
            }
            offers.push_back(formats);
            for (const ClipboardData& data : formats)
                if (data.format == ClipboardFormat::Dib) pictures.push_back(UnpackDib(data.bytes));
        }
        copied_.notify_all();
        return PictureCopy::Copied;
    }
    // For copies made on another thread: true once that many pictures are there (bounded).
    bool waitForPictures(std::size_t count) {
        std::unique_lock lock(copiedMutex_);
        return copied_.wait_for(lock, std::chrono::seconds(30), [&] { return pictures.size() >= count; });
    }
    std::string text;
    std::vector<PictureBuffer> pictures;
    std::vector<std::vector<ClipboardData>> offers;
    std::function<void()> whileCopying;
    bool refuse = false;
    int busyTries = 0;

private:
    std::mutex copiedMutex_;
    std::condition_variable copied_;
};

// Picks a scripted menu item and records what was offered.
class FakeMenus : public Menus {
public:
    int trackTrayMenu(WindowId owner, const std::vector<MenuItem>& items, ScreenPoint at) override {
        trayOwner = owner;
        return track(items, at);
    }
    int trackMenu(WindowId, const std::vector<MenuItem>& items, ScreenPoint at) override { return track(items, at); }
    int choice = -1;
    std::vector<std::vector<MenuItem>> offered;
    std::vector<ScreenPoint> shownAt;
    WindowId trayOwner = 0;

private:
    int track(const std::vector<MenuItem>& items, ScreenPoint at) {
        offered.push_back(items);
        shownAt.push_back(at);
        return choice;
    }
};

// Measures each character as a fixed cell and records every drawing.
class FakeTextPainter : public TextPainter {
public:
    TextExtent measure(const std::string& text, const TextFont& font) override {
        measured.push_back({text, font, 0, 0, 0, 0});
        return {charWidth * static_cast<int>(text.size()), lineHeight};
    }
    void draw(Capture&, const std::string& text, const TextFont& font, long textColor, long background, int x,
              int y) override {
        drawn.push_back({text, font, textColor, background, x, y});
    }
    // Each character a cell of charWidth x lineHeight at 96 DPI, scaled with the DPI, with a
    // full-coverage bar down its left and a half-covered rest: enough to tell text from none.
    TextMask mask(const std::string& text, const TextFont& font, int dpi) override {
        masked.push_back({text, font, dpi, 0, 0, 0});
        if (text.empty()) return {};
        const int cell = std::max(1, charWidth * dpi / 96);
        TextMask m{cell * static_cast<int>(text.size()), std::max(1, lineHeight * dpi / 96), {}};
        m.coverage.resize(static_cast<std::size_t>(m.width) * m.height);
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                m.coverage[static_cast<std::size_t>(y) * m.width + x] = x % cell == 0 ? 255 : 128;
        return m;
    }
    struct Call {
        std::string text;
        TextFont font;
        long textColor;
        long background;
        int x;
        int y;
    };
    int charWidth = 7;
    int lineHeight = 16;
    std::vector<Call> measured;
    std::vector<Call> drawn;
    std::vector<Call> masked;  // dpi in textColor
};

// Grants or refuses the foreground as a test says, and records the requests.
class FakeForeground : public Foreground {
public:
    bool bringToForeground(WindowId window) override {
        requests.push_back(window);
        return grant;
    }
    bool grant = true;
    std::vector<WindowId> requests;
};

// Keeps every line in memory; written from any thread, like the real one.
class FakeEventLog : public EventLog {
public:
    void write(std::string_view event) override {
        const std::lock_guard lock(mutex_);
        lines_.emplace_back(event);
    }
    [[nodiscard]] std::vector<std::string> lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// All fakes together, with the Platform view the forms take.
// The pointer a test sets; none: hidden.
class FakePointer : public Pointer {
public:
    std::optional<PointerImage> current() override {
        ++reads;
        return image;
    }
    std::optional<PointerImage> image;
    int reads = 0;
};

struct FakePlatform {
    FakeKeyboard keyboard;
    FakeTray tray;
    FakeScreen screen;
    FakeFonts fonts;
    FakeRegistry registry;
    FakeProcess process;
    FakeSystem system;
    FakeInstanceWindows instances;
    FakeDialogs dialogs;
    FakeMenus menus;
    FakeClock clock;
    FakeFiles files;
    FakeGrabber grabber;
    FakeTextPainter text;
    FakeShell shell;
    FakeSoundPlayer sound;
    FakeClipboard clipboard;
    FakeForeground foreground;
    FakeEventLog log;
    FakePointer pointer;
    Platform platform{keyboard, tray,  screen,  fonts, registry, process, system,    instances,  dialogs, menus,
                      clock,    files, grabber, text,  shell,    sound,   clipboard, foreground, log,     pointer};
};

}  // namespace pixmerle::fake
