/*
 * Changes the state of the controls and announces it through notify and the handlers. A typical
 * setter returns when the value is already set, otherwise stores it, calls notify with the
 * property and only then runs the handler, which so reads the new state. The early return also
 * ends the recursion when a handler writes the same value back. A TabSheet enters itself in its
 * PageControl, which shows the active page and hides the others.
 */
#include "ui/controls.h"

#include <algorithm>

namespace pixmerle::ui {

Label::Label(Control* parent, std::string name, Bounds bounds, std::string caption, bool autoSize)
    : Control(Kind::Label, parent, std::move(name), bounds), autoSize_(autoSize) {
    setCaption(std::move(caption));
}

Button::Button(Control* parent, std::string name, Bounds bounds, std::string caption, Kind kind)
    : Control(kind, parent, std::move(name), bounds) {
    setCaption(std::move(caption));
}

void Button::setGlyphMargin(int margin) {
    if (margin == glyphMargin_) return;
    glyphMargin_ = margin;
    notify(Property::GlyphMargin);
}

Panel::Panel(Control* parent, std::string name, Bounds bounds, std::string caption, Kind kind)
    : Control(kind, parent, std::move(name), bounds) {
    setCaption(std::move(caption));
}

void Panel::setBevels(BevelCut outer, BevelCut inner, int width) {
    if (outer == bevelOuter_ && inner == bevelInner_ && width == bevelWidth_) return;
    bevelOuter_ = outer;
    bevelInner_ = inner;
    bevelWidth_ = width;
    notify(Property::Style);
}

void Panel::setSingleBorder(bool single) {
    if (single == singleBorder_) return;
    singleBorder_ = single;
    notify(Property::Style);
}

CheckBox::CheckBox(Control* parent, std::string name, Bounds bounds, std::string caption, bool checked)
    : Control(Kind::CheckBox, parent, std::move(name), bounds), checked_(checked) {
    setCaption(std::move(caption));
}

void CheckBox::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    notify(Property::Checked);
    if (onClick) onClick();
}

void CheckBox::click() {
    // enabled() stops only the user's click; code can still change a disabled box through
    // setChecked.
    if (enabled()) setChecked(!checked_);
}

RadioButton::RadioButton(Control* parent, std::string name, Bounds bounds, std::string caption, bool checked)
    : Control(Kind::RadioButton, parent, std::move(name), bounds), checked_(checked) {
    setCaption(std::move(caption));
}

void RadioButton::setChecked(bool checked) {
    if (checked == checked_) return;
    // Stored before the siblings are cleared, so a sibling's notification already finds this
    // button checked. With A checked, B.setChecked(true) stores B, clears and notifies A without
    // running A's onClick, then notifies B and runs B's onClick.
    checked_ = checked;
    if (checked && parent() != nullptr) {
        for (Control* sibling : parent()->children()) {
            if (sibling != this && sibling->kind() == Kind::RadioButton)
                static_cast<RadioButton*>(sibling)->setChecked(false);
        }
    }
    notify(Property::Checked);
    if (checked && onClick) onClick();
}

void RadioButton::click() {
    if (enabled()) setChecked(true);
}

ComboBox::ComboBox(Control* parent, std::string name, Bounds bounds, std::vector<std::string> items, int itemIndex)
    : Control(Kind::ComboBox, parent, std::move(name), bounds), items_(std::move(items)), itemIndex_(-1) {
    setItemIndex(itemIndex);
}

void ComboBox::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // The selection is kept by position, not by text: index 2 stays for a new list of three
    // entries and becomes -1 for one of two.
    if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
    notify(Property::Items);
}

void ComboBox::setItem(int index, std::string text) {
    if (index < 0 || index >= static_cast<int>(items_.size()) || items_[static_cast<size_t>(index)] == text) return;
    items_[static_cast<size_t>(index)] = std::move(text);
    notify(Property::Items);
}

void ComboBox::setItemIndex(int index) {
    // Normalised before the comparison, so with nothing selected an index of 7 in a list of three
    // counts as no change.
    if (index < 0 || index >= static_cast<int>(items_.size())) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    notify(Property::ItemIndex);
}

std::string ComboBox::text() const { return itemIndex_ < 0 ? std::string() : items_[static_cast<size_t>(itemIndex_)]; }

void ComboBox::select(int index) {
    // Choosing the entry that is already selected changes no index but still runs the handler
    // below.
    setItemIndex(index);
    if (onSelect)
        onSelect();
    else if (onChange)
        onChange();
}

Edit::Edit(Control* parent, std::string name, Bounds bounds, std::string text, int maxLength)
    : Control(Kind::Edit, parent, std::move(name), bounds), text_(std::move(text)), maxLength_(maxLength) {}

void Edit::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    notify(Property::Text);
    if (onChange) onChange();
}

void Edit::keyPress(char& key) {
    if (onKeyPress) onKeyPress(key);
}

std::string Edit::filteredInput(std::string_view text) {
    if (!onKeyPress) return std::string(text);
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // One whole UTF-8 character at a time; beyond ASCII it reaches the filter as 0x80,
        // as a typed one does.
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        // The lead byte gives the length: 0xC3 means 2 bytes, 0xE2 means 3, 0xF0 means 4. A stray
        // continuation byte (0x80 to 0xBF) passes as a character of length 1.
        if (lead >= 0xC0) length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // A sequence cut off at the end of the text must not carry i past it: lead 0xE2 with two
        // bytes left takes 2, not 3.
        length = std::min(length, text.size() - i);
        char key = lead < 0x80 ? static_cast<char>(lead) : static_cast<char>(0x80);
        keyPress(key);
        // The filter may exchange an ASCII character for another, which is then kept; of a longer
        // character it can only decide whether the original bytes stay.
        if (key != 0) {
            if (lead < 0x80)
                kept += key;
            else
                kept.append(text.substr(i, length));
        }
        i += length;
    }
    return kept;
}

// std::clamp needs min <= max, so the caller must pass them in that order.
TrackBar::TrackBar(Control* parent, std::string name, Bounds bounds, int min, int max, int position)
    : Control(Kind::TrackBar, parent, std::move(name), bounds),
      min_(min),
      max_(max),
      position_(std::clamp(position, min, max)) {}

void TrackBar::setPosition(int position) {
    // At 10 in a range of 0 to 10, a request for 15 becomes 10 again and neither notifies nor runs
    // onChange.
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    notify(Property::Position);
    if (onChange) onChange();
}

PageControl::PageControl(Control* parent, std::string name, Bounds bounds)
    : Control(Kind::PageControl, parent, std::move(name), bounds) {}

TabSheet* PageControl::activePage() const {
    return activePage_ < 0 ? nullptr : pages_[static_cast<size_t>(activePage_)];
}

void PageControl::addPage(TabSheet* page) {
    // The size before the push is the page's place in the list. The push must come before
    // setActivePageIndex, whose range check would otherwise refuse the index.
    page->pageIndex_ = static_cast<int>(pages_.size());
    pages_.push_back(page);
    if (activePage_ < 0)
        setActivePageIndex(page->pageIndex_);
    else
        page->setVisible(false);
}

void PageControl::setActivePageIndex(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size()) || index == activePage_) return;
    activePage_ = index;
    for (TabSheet* page : pages_) page->setVisible(page->pageIndex_ == index);
    notify(Property::ActivePage);
}

// A page fills its page control below the tabs; the binding places it.
TabSheet::TabSheet(PageControl* owner, std::string name, std::string caption, bool tabVisible)
    : Control(Kind::TabSheet, owner, std::move(name), {0, 0, owner->width(), owner->height()}),
      tabVisible_(tabVisible) {
    setCaption(std::move(caption));
    // Must stay in the body: addPage writes pageIndex_, which the member initialisers would set
    // back to -1.
    owner->addPage(this);
}

void TabSheet::setTabVisible(bool visible) {
    if (visible == tabVisible_) return;
    tabVisible_ = visible;
    notify(Property::TabVisible);
}

Bevel::Bevel(Control* parent, std::string name, Bounds bounds, bool raised)
    : Control(Kind::Bevel, parent, std::move(name), bounds), raised_(raised) {}

Image::Image(Control* parent, std::string name, Bounds bounds)
    : Control(Kind::Image, parent, std::move(name), bounds) {}

}  // namespace pixmerle::ui
