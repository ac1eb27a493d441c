/*
 * Keeps the control tree linked and reports property changes to an observer. A setter stores the
 * new value and then calls notify(), which climbs the parents to find the observer, so one
 * attached at the root serves the whole tree.
 */
#include "ui/control.h"

#include <algorithm>

namespace pixmerle::ui {

Control::Control(Kind kind, Control* parent, std::string name, Bounds bounds)
    : kind_(kind), parent_(parent), name_(std::move(name)), bounds_(bounds) {
    if (parent_ != nullptr) parent_->children_.push_back(this);
}

Control::~Control() {
    // Children are not owned: they are cut loose, so that one destroyed later doesn't reach into a
    // dead parent's list.
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    for (Control* child : children_) child->parent_ = nullptr;
}

void Control::attach(Observer* observer) { observer_ = observer; }

Observer* Control::observer() const {
    // The search starts at the control itself, so the nearest observer wins over one further up.
    for (const Control* c = this; c != nullptr; c = c->parent_)
        if (c->observer_ != nullptr) return c->observer_;
    return nullptr;
}

void Control::notify(Property property) {
    if (Observer* o = observer()) o->changed(*this, property);
}

void Control::setBounds(Bounds bounds) {
    // An unchanged value ends here, so an observer that writes the same value back causes no
    // further notification.
    if (bounds == bounds_) return;
    bounds_ = bounds;
    notify(Property::Bounds);
}

void Control::setLeft(int left) { setBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
void Control::setTop(int top) { setBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
void Control::setWidth(int width) { setBounds({bounds_.left, bounds_.top, width, bounds_.height}); }

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    notify(Property::Enabled);
}

void Control::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    notify(Property::Visible);
}

void Control::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    notify(Property::Caption);
}

void Control::setHint(std::string hint) {
    if (hint == hint_) return;
    hint_ = std::move(hint);
    notify(Property::Hint);
}

void Control::setColor(long color) {
    if (color == color_) return;
    color_ = color;
    notify(Property::Color);
}

void Control::setFont(Font font) {
    if (font == font_) return;
    font_ = std::move(font);
    notify(Property::Font);
}

void Control::click() {
    // Calling an empty std::function throws, hence the test of onClick.
    if (enabled_ && onClick) onClick();
}

}  // namespace pixmerle::ui
