#pragma once
// The control kinds. Setters behave as the program's handlers expect: setting a check
// box, a radio button, an edit's text or a track bar's position runs the same handler
// a user's change runs; selecting a list entry from code does not.
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace pixmerle::ui {

class Label : public Control {
public:
    Label(Control* parent, std::string name, Bounds bounds, std::string caption = {}, bool autoSize = true);
    [[nodiscard]] bool autoSize() const { return autoSize_; }

private:
    bool autoSize_;
};

class Button : public Control {
public:
    Button(Control* parent, std::string name, Bounds bounds, std::string caption = {}, Kind kind = Kind::Button);
    // Pixels between the edge and the glyph; -1 centres glyph and caption together.
    [[nodiscard]] int glyphMargin() const { return glyphMargin_; }
    void setGlyphMargin(int margin);
    // Esc in its window clicks it (a dialog's Cancel).
    [[nodiscard]] bool cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }

private:
    int glyphMargin_ = -1;
    bool cancel_ = false;
};

enum class BevelCut { None, Lowered, Raised };

// A panel draws its caption centred on one line, clipped, in its font, inside its bevels.
class Panel : public Control {
public:
    Panel(Control* parent, std::string name, Bounds bounds, std::string caption = {}, Kind kind = Kind::Panel);
    [[nodiscard]] BevelCut bevelOuter() const { return bevelOuter_; }
    [[nodiscard]] BevelCut bevelInner() const { return bevelInner_; }
    [[nodiscard]] int bevelWidth() const { return bevelWidth_; }
    // A single border: the sunken edge of a framed control, outside the bevels.
    [[nodiscard]] bool singleBorder() const { return singleBorder_; }
    void setBevels(BevelCut outer, BevelCut inner, int width = 1);
    void setSingleBorder(bool single);
    // Tab stops at it, and Space or Enter while it has the focus runs onActivate (a swatch
    // that opens a dialog is reached from the keyboard too).
    [[nodiscard]] bool tabStop() const { return tabStop_; }
    void setTabStop(bool tabStop) { tabStop_ = tabStop; }

    Event onActivate;

private:
    bool tabStop_ = false;
    BevelCut bevelOuter_ = BevelCut::None;
    BevelCut bevelInner_ = BevelCut::None;
    int bevelWidth_ = 1;
    bool singleBorder_ = false;
};

class CheckBox : public Control {
public:
    CheckBox(Control* parent, std::string name, Bounds bounds, std::string caption, bool checked = false);
    [[nodiscard]] bool checked() const { return checked_; }
    void setChecked(bool checked);  // runs onClick when the state changes
    void click() override;          // a user's click toggles

private:
    bool checked_;
};

// Radio buttons with the same parent form one group.
class RadioButton : public Control {
public:
    RadioButton(Control* parent, std::string name, Bounds bounds, std::string caption, bool checked = false);
    [[nodiscard]] bool checked() const { return checked_; }
    void setChecked(bool checked);  // checking clears the siblings and runs onClick
    void click() override;

private:
    bool checked_;
};

// A fixed drop-down list (no typing).
class ComboBox : public Control {
public:
    ComboBox(Control* parent, std::string name, Bounds bounds, std::vector<std::string> items = {}, int itemIndex = -1);
    [[nodiscard]] const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items);  // selection kept where it still fits
    void setItem(int index, std::string text);      // rewrites one entry, selection kept
    [[nodiscard]] int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);            // outside the list: no selection
    [[nodiscard]] std::string text() const;  // the selected entry, or ""
    // A user's choice: selects, then onSelect (or onChange when there is none).
    void select(int index);

    Event onChange;
    Event onSelect;

private:
    std::vector<std::string> items_;
    int itemIndex_;
};

class Edit : public Control {
public:
    Edit(Control* parent, std::string name, Bounds bounds, std::string text = {}, int maxLength = 0);
    [[nodiscard]] const std::string& text() const { return text_; }
    // Runs onChange when the text changes. Never cut: the length limit is the window's, on
    // what the user types or pastes; a text set from code is kept whole.
    void setText(std::string text);
    // The most UTF-16 characters the user may enter (0: no limit).
    [[nodiscard]] int maxLength() const { return maxLength_; }
    // Text against the right edge (numbers); fixed before the window is made.
    [[nodiscard]] bool rightAligned() const { return rightAligned_; }
    void setRightAligned(bool right) { rightAligned_ = right; }
    // A typed character; the handler may replace it with 0 to drop it.
    void keyPress(char& key);
    // Text entering the field by other ways than typing (paste, drop, EM_REPLACESEL), UTF-8:
    // each character passes the key filter as if typed; the dropped ones are left out.
    [[nodiscard]] std::string filteredInput(std::string_view text);

    Event onChange;
    Event onEnter;
    Event onExit;
    std::function<void(char&)> onKeyPress;

private:
    std::string text_;
    int maxLength_;
    bool rightAligned_ = false;
};

class TrackBar : public Control {
public:
    TrackBar(Control* parent, std::string name, Bounds bounds, int min, int max, int position);
    [[nodiscard]] int position() const { return position_; }
    void setPosition(int position);  // clamped to the range; runs onChange when it moves
    [[nodiscard]] int min() const { return min_; }
    [[nodiscard]] int max() const { return max_; }

    Event onChange;

private:
    int min_;
    int max_;
    int position_;
};

class TabSheet;

class PageControl : public Control {
public:
    PageControl(Control* parent, std::string name, Bounds bounds);
    [[nodiscard]] const std::vector<TabSheet*>& pages() const { return pages_; }
    [[nodiscard]] int activePageIndex() const { return activePage_; }
    [[nodiscard]] TabSheet* activePage() const;
    void setActivePageIndex(int index);
    void addPage(TabSheet* page);

private:
    std::vector<TabSheet*> pages_;
    int activePage_ = -1;
};

class TabSheet : public Control {
public:
    TabSheet(PageControl* owner, std::string name, std::string caption, bool tabVisible = true);
    [[nodiscard]] bool tabVisible() const { return tabVisible_; }
    void setTabVisible(bool visible);
    [[nodiscard]] int pageIndex() const { return pageIndex_; }

private:
    friend class PageControl;
    int pageIndex_ = -1;
    bool tabVisible_;
};

class Bevel : public Control {
public:
    Bevel(Control* parent, std::string name, Bounds bounds, bool raised);
    [[nodiscard]] bool raised() const { return raised_; }

private:
    bool raised_;
};

// A picture holder; what it shows is set by its owner through the binding.
class Image : public Control {
public:
    Image(Control* parent, std::string name, Bounds bounds);
    // The owner's picture changed: the binding repaints.
    void pictureChanged() { notify(Property::Picture); }
};

}  // namespace pixmerle::ui
