#pragma once
// One kind of control as the binding realises it. The binding does what every kind shares
// (its place, font, name, hint, visibility, pointer); an adapter adds what is the kind's own:
// its window class, what it puts in a new window, how a model change reaches the window, how
// the window's notifications reach the model, and its face where the binding paints it.
// Each adapter lives in its own file under ui/win32/kinds/ and is listed in kinds/registry.cpp.
// The binding is seen only as a KindContext (ui/win32/kind_context.h): what a kind may ask of it.
#include <windows.h>

#include "ui/control.h"

namespace pixmerle::win32 {

class KindContext;

// The binding's own window class, for controls it paints itself.
inline constexpr const wchar_t* ContainerClass = L"PixmerleContainer";

struct WindowClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle = 0;
};

struct KindTraits {
    // A window of ContainerClass: it paints itself (KindAdapter::paint), gets its pointer's
    // messages, and lies over its siblings.
    bool container = false;
    // Drawn around other controls: it lies under everything, and the binding fills its inside.
    bool frame = false;
    // Its controls' windows sit in its own parent's window, offset by its place, shown and
    // moved with it (group boxes).
    bool flattensChildren = false;
    // Its children's windows sit beside it in its parent's window, placed by themselves
    // (the pages of a tab control).
    bool childrenBeside = false;
    // Lies under the other controls, a later one over an earlier one (labels).
    bool liesUnder = false;
    // The window widens to its caption (KindAdapter::grownPlace).
    bool growsToText = false;
};

class KindAdapter {
public:
    explicit KindAdapter(KindTraits traits) : traits_(traits) {}
    virtual ~KindAdapter() = default;
    KindAdapter(const KindAdapter&) = delete;
    KindAdapter& operator=(const KindAdapter&) = delete;

    [[nodiscard]] const KindTraits& traits() const { return traits_; }

    [[nodiscard]] virtual WindowClass windowClass(const ui::Control& control) const = 0;
    // The window's place in its window parent, in screen pixels.
    [[nodiscard]] virtual RECT place(const KindContext& context, const ui::Control& control) const;
    // For kinds that grow to their text: the place the caption needs, from the design place.
    [[nodiscard]] virtual RECT grownPlace(KindContext& context, HWND window, const ui::Control& control,
                                          RECT place) const;
    // What a new window shows of the model, before its children are made.
    virtual void fill(KindContext& context, ui::Control& control, HWND window) const;
    // Once the children's windows exist.
    virtual void childrenMade(KindContext& context, ui::Control& control, HWND window) const;
    // A model change the kind shows its own way; false leaves it to the binding.
    virtual bool apply(KindContext& context, const ui::Control& control, HWND window, ui::Property property) const;
    // WM_COMMAND from the window with its notification code; true when the kind takes them.
    virtual bool command(KindContext& context, ui::Control& control, HWND window, UINT code) const;
    // WM_NOTIFY from the window; true when handled.
    virtual bool notify(KindContext& context, ui::Control& control, const NMHDR& header) const;
    // WM_HSCROLL from the window; true when handled.
    virtual bool scroll(KindContext& context, ui::Control& control, HWND window) const;
    // A container's face over its background.
    virtual void paint(KindContext& context, HDC dc, RECT rc, const ui::Control& control) const;
    // The window moved to a monitor of another DPI: what the kind sized by the DPI itself
    // (the binding has given it its new font; its place follows).
    virtual void dpiChanged(KindContext& context, const ui::Control& control, HWND window) const;

private:
    KindTraits traits_;
};

// The adapter of a control's kind.
const KindAdapter& AdapterOf(ui::Kind kind);
inline const KindAdapter& AdapterOf(const ui::Control& control) { return AdapterOf(control.kind()); }

}  // namespace pixmerle::win32
