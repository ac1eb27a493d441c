#pragma once
// In-memory platform for headless tests: records calls, lets a test set keys,
// screen size, fonts, registry contents and instance windows.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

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
    Platform platform{keyboard, tray, screen, fonts, registry, process, system, instances};
};

}  // namespace pixmerle::fake
