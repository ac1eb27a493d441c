/*
 * Works out keyboard navigation from the current state of the control tree, keeping nothing
 * between calls. TabOrder walks the tree and collects what takes focus, is reachable and, for
 * radio buttons, is its group's stop. NextInOrder does the wrapping step, which RadioNeighbour and
 * NextPageIndex also use on lists of their own.
 */
#include "ui/focus_order.h"

#include <algorithm>

namespace pixmerle::ui {

namespace {

bool takesFocus(const Control& control) {
    switch (control.kind()) {
        case Kind::Panel: return static_cast<const Panel&>(control).tabStop();
        case Kind::Button:
        case Kind::BitBtn:
        case Kind::SpeedButton:
        case Kind::CheckBox:
        case Kind::RadioButton:
        case Kind::ComboBox:
        case Kind::Edit:
        case Kind::TrackBar: return true;
        default: return false;
    }
}

// Shown and enabled, and so is every parent (a disabled frame disables what it holds).
bool reachable(const Control& control) {
    // The walk goes on above the root given to TabOrder, so a hidden form leaves its order empty.
    for (const Control* c = &control; c != nullptr; c = c->parent())
        if (!c->visible() || !c->enabled()) return false;
    return true;
}

std::vector<RadioButton*> groupOf(const Control& radio) {
    std::vector<RadioButton*> group;
    if (radio.parent() == nullptr) return group;
    for (Control* sibling : radio.parent()->children())
        if (sibling->kind() == Kind::RadioButton && reachable(*sibling))
            group.push_back(static_cast<RadioButton*>(sibling));
    return group;
}

// The radio button of a group that Tab stops at.
const Control* groupStop(const Control& radio) {
    const std::vector<RadioButton*> group = groupOf(radio);
    // groupOf left out hidden and disabled buttons, so when the checked one is among those, Tab
    // stops at the first reachable one.
    const auto checked = std::find_if(group.begin(), group.end(), [](const RadioButton* r) { return r->checked(); });
    if (checked != group.end()) return *checked;
    return group.empty() ? nullptr : group.front();
}

void collect(Control& parent, std::vector<Control*>& order) {
    for (Control* child : parent.children()) {
        if (takesFocus(*child) && reachable(*child) &&
            (child->kind() != Kind::RadioButton || groupStop(*child) == child))
            order.push_back(child);
        // Descends even into a child that takes no focus itself, such as a page, to find the
        // controls in it.
        collect(*child, order);
    }
}

}  // namespace

std::vector<Control*> TabOrder(Control& root) {
    std::vector<Control*> order;
    collect(root, order);
    return order;
}

Control* NextInOrder(const std::vector<Control*>& order, const Control* current, bool forward) {
    if (order.empty()) return nullptr;
    const auto it = std::find(order.begin(), order.end(), current);
    if (it == order.end()) return forward ? order.front() : order.back();
    const auto size = static_cast<std::ptrdiff_t>(order.size());
    const std::ptrdiff_t at = it - order.begin();
    // Adding size - 1 steps back without a negative operand for %: in a list of three, back from 0
    // gives (0 + 2) % 3 = 2.
    return order[static_cast<size_t>((at + (forward ? 1 : size - 1)) % size)];
}

RadioButton* RadioNeighbour(const RadioButton& radio, bool forward) {
    const std::vector<RadioButton*> group = groupOf(radio);
    std::vector<Control*> order(group.begin(), group.end());
    if (order.size() < 2) return nullptr;
    return static_cast<RadioButton*>(NextInOrder(order, &radio, forward));
}

int NextPageIndex(const PageControl& pages, bool forward) {
    std::vector<Control*> shown;
    for (TabSheet* page : pages.pages())
        if (page->tabVisible()) shown.push_back(page);
    const Control* active = pages.activePage();
    // A single shown tab is still a target when the active page's own tab is hidden; when it is
    // the active page, there is nowhere to go.
    if (shown.size() < 2 && std::find(shown.begin(), shown.end(), active) != shown.end()) return -1;
    Control* next = NextInOrder(shown, active, forward);
    return next == nullptr ? -1 : static_cast<TabSheet*>(next)->pageIndex();
}

}  // namespace pixmerle::ui
