#pragma once
// The control model: plain objects that hold the program's state (the controls are
// the data model). A binding (ui/win32) mirrors them as HWNDs; tests drive them headless.
#include <functional>
#include <string>
#include <vector>

namespace pixmerle::ui {

enum class Kind {
    Form,
    PageControl,
    TabSheet,
    Panel,
    GroupBox,
    Bevel,
    Label,
    Button,
    BitBtn,
    SpeedButton,
    CheckBox,
    RadioButton,
    ComboBox,
    Edit,
    TrackBar,
    Image,
};

// Position and size in 96-DPI pixels relative to the parent's client area.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds&) const = default;
};

enum class Property {
    Bounds,
    Enabled,
    Visible,
    Caption,
    Hint,
    Checked,
    Items,
    ItemIndex,
    Text,
    Position,
    Color,
    Font,
    TabVisible,
    ActivePage,
    Style,
    Picture,
    GlyphMargin,
};

class Control;

// Told of every property change; the Win32 binding is the only real observer.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void changed(Control& control, Property property) = 0;
};

// Font of a control or of the inscription preview.
struct Font {
    std::string name = "MS Sans Serif";
    int size = 8;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    long color = -1;  // text colour 0x00BBGGRR; -1: the system's window text
    bool operator==(const Font&) const = default;
};

// The default control font in bold (headings, value displays).
inline Font BoldFont() {
    Font font;
    font.bold = true;
    return font;
}

using Event = std::function<void()>;
// Mouse events: button (0 left, 1 right, 2 middle), x and y in control pixels.
using MouseEvent = std::function<void(int button, int x, int y)>;
// A context menu asked for at a point in screen pixels.
using PopupEvent = std::function<void(int screenX, int screenY)>;

// The mouse pointer over a control.
enum class Cursor { Default, HandPoint };

class Control {
public:
    Control(Kind kind, Control* parent, std::string name, Bounds bounds);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Control* parent() const { return parent_; }
    [[nodiscard]] const std::vector<Control*>& children() const { return children_; }

    [[nodiscard]] const Bounds& bounds() const { return bounds_; }
    [[nodiscard]] int left() const { return bounds_.left; }
    [[nodiscard]] int top() const { return bounds_.top; }
    [[nodiscard]] int width() const { return bounds_.width; }
    [[nodiscard]] int height() const { return bounds_.height; }
    void setBounds(Bounds bounds);
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool visible() const { return visible_; }
    void setVisible(bool visible);

    [[nodiscard]] const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    [[nodiscard]] const std::string& hint() const { return hint_; }
    void setHint(std::string hint);

    // Colour as 0x00BBGGRR; -1 means the system's default for the kind.
    [[nodiscard]] long color() const { return color_; }
    void setColor(long color);
    [[nodiscard]] const Font& font() const { return font_; }
    void setFont(Font font);

    // Read by the binding whenever the pointer is over the control.
    [[nodiscard]] Cursor cursor() const { return cursor_; }
    void setCursor(Cursor cursor) { cursor_ = cursor; }

    Event onClick;
    Event onDblClick;
    MouseEvent onMouseDown;
    MouseEvent onMouseUp;
    MouseEvent onMouseMove;
    Event onMouseLeave;
    PopupEvent onContextPopup;

    // Called by the binding (or a test) for a user's click.
    virtual void click();
    void attach(Observer* observer);
    [[nodiscard]] Observer* observer() const;

protected:
    void notify(Property property);

private:
    Kind kind_;
    Control* parent_;
    std::string name_;
    Bounds bounds_;
    bool enabled_ = true;
    bool visible_ = true;
    std::string caption_;
    std::string hint_;
    long color_ = -1;
    Font font_;
    Cursor cursor_ = Cursor::Default;
    std::vector<Control*> children_;
    Observer* observer_ = nullptr;  // set on the root; children ask their parent
};

}  // namespace pixmerle::ui
