#pragma once
// A top-level window of the model and its timers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace pixmerle::ui {

class Form;

// A window timer; the binding runs it with SetTimer, tests call tick().
class Timer {
public:
    Timer(Form& owner, std::string name, unsigned interval, bool enabled);
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] unsigned interval() const { return interval_; }
    void setInterval(unsigned interval);
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void tick();

    std::function<void()> onTimer;

private:
    Form& owner_;
    std::string name_;
    unsigned interval_;
    bool enabled_;
};

// Asks of the window system that are not properties.
enum class Request { BringToFront, FlashApplication, Destroy, Focus, Repaint, MoveByCaption };

class FormObserver : public Observer {
public:
    virtual void timerChanged(Timer& timer) = 0;
    virtual void request(class Form& form, Request request) = 0;
};

class Form : public Control {
public:
    // bounds: left/top in screen pixels, width/height of the client area (96 DPI).
    Form(std::string name, std::string caption, Bounds bounds);

    [[nodiscard]] bool stayOnTop() const { return stayOnTop_; }
    void setStayOnTop(bool stayOnTop);
    // Without border and caption bar instead of the window's own style.
    [[nodiscard]] bool borderless() const { return borderless_; }
    void setBorderless(bool borderless);
    [[nodiscard]] bool toolWindow() const { return toolWindow_; }
    void setToolWindow(bool toolWindow) { toolWindow_ = toolWindow; }

    // Outer size (frame included) in 96-DPI pixels; the binding keeps it current.
    [[nodiscard]] int outerWidth() const { return outerWidth_ > 0 ? outerWidth_ : width(); }
    [[nodiscard]] int outerHeight() const { return outerHeight_ > 0 ? outerHeight_ : height(); }
    void setOuterSize(int width, int height) {
        outerWidth_ = width;
        outerHeight_ = height;
    }

    // The active (foreground) window of the program; the binding keeps it current.
    [[nodiscard]] bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // The window system's handle of the realised window (0 while headless).
    [[nodiscard]] std::uintptr_t handle() const { return handle_; }
    void setHandle(std::uintptr_t handle) { handle_ = handle; }

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void bringToFront();
    void flashApplication();
    // Redraws the whole window now (custom-painted forms).
    void repaint();
    // Gives the keyboard focus to one of the form's controls.
    void setFocus(Control& control);
    [[nodiscard]] Control* focusedControl() const { return focused_; }
    // Lets the user drag one of the form's controls as if by its caption (a system move).
    void moveByCaption(Control& control);
    [[nodiscard]] Control* movedControl() const { return moved_; }

    // A close request: asks onCloseQuery; when it agrees, the main window is destroyed
    // (which ends the program) and any other window is hidden; onClose runs after.
    void close();
    [[nodiscard]] bool closed() const { return closed_; }
    std::function<bool()> onCloseQuery;  // returns whether the form may close
    std::function<void()> onClose;
    // A key pressed while the form's own window has the focus (a virtual-key code).
    std::function<void(int key)> onKeyDown;
    void setMainWindow(bool main) { mainWindow_ = main; }

    [[nodiscard]] const std::vector<Timer*>& timers() const { return timers_; }

private:
    friend class Timer;
    void timerChanged(Timer& timer);
    void request(Request request);

    bool stayOnTop_ = false;
    bool borderless_ = false;
    bool toolWindow_ = false;
    bool active_ = false;
    bool closed_ = false;
    Control* focused_ = nullptr;  // the last control given the focus
    Control* moved_ = nullptr;    // the last control dragged by its caption
    bool mainWindow_ = false;
    std::uintptr_t handle_ = 0;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    std::vector<Timer*> timers_;
};

}  // namespace pixmerle::ui
