#pragma once
// The area selection window: the frozen screen, the frame drawn on it, Apply and Cancel.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "capture/frame_geometry.h"
#include "capture/mark_editor.h"
#include "capture/marked_screen.h"
#include "capture/selection_handoff.h"
#include "capture/selection_keys.h"
#include "capture/selection_overlay.h"
#include "core/language.h"
#include "platform/platform.h"
#include "platform/window_messages.h"
#include "ui/form.h"

namespace pixmerle {

class TForm3 : public ui::Form {
public:
    // `language` tells the language of the context menu and the hint when they show.
    TForm3(Platform& platform, InterfaceLanguage language);

    // Opens over the frozen screen, which it keeps: the poll loop is suspended from here on.
    void ToShow(Capture frozen);
    // Apply: crops the frozen picture to the frame and keeps the crop for the main window.
    void CreateScreenshot();
    // Apply's crop, with the frozen screen's moment, and the marks to burn into it.
    struct Area {
        Capture crop;
        std::vector<Mark> marks;  // in the crop's coordinates
    };
    // The main window's next tick takes the area; none unless Apply made one. Taking it ends
    // the hand-off.
    [[nodiscard]] std::optional<Area> takeArea();
    [[nodiscard]] SelectionHandoff handoff() const { return handoff_; }
    // Every message the thread takes from its queue, before it is dispatched, with the pointer's
    // place when the message was made (without it, where the pointer is now).
    void AppMessage(unsigned number, std::optional<ScreenPoint> at = std::nullopt);
    void TheMouseMove(ScreenPoint p);
    void TheMouseDown(ScreenPoint p);
    // A key that reached the window itself (it has the keyboard): the arrows nudge the frame,
    // the loupe key shows or hides the loupe, the tool keys choose a mark's tool (R, A, N, T,
    // X; F or the same again: the frame), C the next colour, Ctrl + Z and Ctrl + Y undo and
    // redo; while a text is typed, every key is the text's. True when the key was one of these.
    bool KeyDown(int virtualKey, bool shift, bool ctrl);
    // A character the keyboard made (after KeyDown): typed into the text, if one is typed.
    void CharTyped(char32_t c);
    // A tool, as its key or its toolbar button chooses it: the same again returns to the frame.
    void chooseTool(MarkTool tool);
    void Timer1Timer();
    void N1Click() { CreateScreenshot(); }  // "Apply"
    void N2Click() { close(); }             // "Cancel"

    [[nodiscard]] const Frame& frame() const { return geometry_.frame(); }
    [[nodiscard]] const FrameGeometry& geometry() const { return geometry_; }
    // The menu item "Apply": enabled exactly when a frame is shown (set by the key timer).
    [[nodiscard]] bool applyEnabled() const { return applyEnabled_; }
    // The cursor at a client point: the frame's own over a shown frame, else the crosshair.
    [[nodiscard]] FrameCursor cursorAt(int x, int y) const;
    [[nodiscard]] std::vector<MenuItem> menuItems() const;

    // What the window draws over the frozen picture now (never into it).
    [[nodiscard]] Overlay overlay(const MeasureText& measure) const;
    // The DPI of the window's monitor, kept current by the window: it scales the overlay and
    // the Shift step of the arrows.
    void setDpi(int dpi) {
        dpi_ = dpi > 0 ? dpi : 96;
        editor_.setDpi(dpi_);
    }
    [[nodiscard]] int dpi() const { return dpi_; }
    // Whether the loupe may show; the choice lasts until the program ends.
    [[nodiscard]] bool loupeEnabled() const { return loupeEnabled_; }
    // The hint shows from the opening until the first press.
    [[nodiscard]] bool hintShown() const { return hintShown_; }
    // The frame, the pointer or the overlay may have changed: the window repaints what did.
    // Without it, a changed frame repaints the whole window.
    std::function<void()> onOverlayChanged;

    [[nodiscard]] const MarkEditor& marks() const { return editor_; }
    // The frozen picture with the marks, shown inside the frame; empty while nothing was marked.
    [[nodiscard]] PictureView markedPicture() const { return markedScreen_.view(); }
    // The frozen picture darkened, shown outside the frame once a tool has been chosen; empty before.
    [[nodiscard]] PictureView dimmedPicture() const { return dimmed_.view(); }
    // The boxes whose marked pixels changed since the last call: the window repaints them.
    [[nodiscard]] std::vector<Box> takeMarkChanges();

    // A close that hands nothing over (Esc, Cancel, a failed crop, the main window closing it).
    std::function<void()> onCancel;
    // Apply made a crop: the main window's next tick takes it.
    std::function<void()> onCropReady;

    Capture Image1;    // the frozen picture, drawn 1:1 from the top-left
    ui::Timer Timer1;  // key timer: Enter and Esc

private:
    // The close handler: resets the frame; a close while selecting is a cancel.
    void FormClose();
    void popUpMenu();
    void overlayChanged(bool frameChanged);
    [[nodiscard]] Language language() const;
    bool markKey(int virtualKey, bool ctrl);
    bool typingKey(int virtualKey, bool ctrl);
    // The marks follow the editor and the frame: the changed pixels wait for the window.
    void syncMarks();
    [[nodiscard]] bool toolbarShown() const;
    [[nodiscard]] Toolbar toolbar() const;
    // A press on the toolbar chooses its tool or the next colour; true when it was there.
    bool toolbarPress(ScreenPoint p);

    Platform& platform_;
    SelectionHandoff handoff_ = SelectionHandoff::Idle;
    Area area_;  // Apply's result until the main window takes it
    InterfaceLanguage language_;
    FrameGeometry geometry_;
    SelectionKeys keys_;
    bool applyEnabled_ = false;
    bool loupeEnabled_ = true;
    bool hintShown_ = false;
    bool pointerMoved_ = false;  // since the opening: a window shown under a still pointer shows no loupe
    ScreenPoint openedAt_;
    ScreenPoint pointer_;
    int dpi_ = 96;
    MarkEditor editor_;
    MarkedScreen markedScreen_;
    PictureBuffer dimmed_;
    std::vector<Box> markChanges_;
};

}  // namespace pixmerle
