#pragma once
// In-memory platform for headless tests: records calls, lets a test set keys,
// screen size, fonts, registry contents and instance windows.
#include <map>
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

class FakeTray : public Tray {
public:
    void add(const TrayIconRecord& record) override { calls.push_back({true, record}); }
    void remove(const TrayIconRecord& record) override { calls.push_back({false, record}); }
    struct Call {
        bool add;
        TrayIconRecord record;
    };
    std::vector<Call> calls;
};

class FakeScreen : public Screen {
public:
    int width() override { return screenWidth; }
    int height() override { return screenHeight; }
    int screenWidth = 1024;
    int screenHeight = 768;
};

class FakeFonts : public Fonts {
public:
    std::vector<std::string> enumerateFaces() override { return faces; }
    int compareNoCase(const std::string& a, const std::string& b) override;
    std::vector<std::string> faces{"Arial", "Arial", "Courier New", "Tahoma"};
};

class FakeRegistryKey;

// Keys by "root\path"; values keep their registry type and bytes.
class FakeRegistry : public Registry {
public:
    std::unique_ptr<RegistryKey> open(RegistryRoot root, const std::string& path, bool create) override;
    bool deleteTree(RegistryRoot root, const std::string& path) override;

    static std::string keyName(RegistryRoot root, const std::string& path);
    std::map<std::string, std::map<std::string, RegistryValue>> keys;
    std::set<std::string> refused;       // keys that cannot be opened or created
    std::set<std::string> unwritable;    // value names whose write fails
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
        return nextAnswer;
    }
    int confirmWithCheckBox(const std::string& text, const std::string& caption, const std::string& checkText,
                            bool& checked) override {
        shown.push_back({text, caption, MessageIcon::Information, MessageButtons::YesNo});
        lastCheckText = checkText;
        checkedOnShow = checked;
        checked = checkedOnClose;
        return nextAnswer;
    }
    std::vector<Shown> shown;
    int nextAnswer = answer::Ok;
    std::string lastCheckText;
    bool checkedOnShow = false;
    bool checkedOnClose = true;
};

// Picks a scripted menu item and records what was offered.
class FakeMenus : public Menus {
public:
    ScreenPoint cursorPosition() override { return cursor; }
    int trackTrayMenu(WindowId owner, const std::vector<MenuItem>& items, ScreenPoint at) override {
        trayOwner = owner;
        return track(items, at);
    }
    int trackMenu(WindowId, const std::vector<MenuItem>& items, ScreenPoint at) override { return track(items, at); }
    ScreenPoint cursor{100, 200};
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

// All fakes together, with the Platform view the forms take.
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
    FakeCurrentScreenshot screenshot;
    Platform platform{keyboard, tray, screen, fonts, registry, process, system, instances, dialogs, menus,
                      clock, files, screenshot};
};

}  // namespace pixmerle::fake
