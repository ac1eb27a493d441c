#pragma once
// Keyboard navigation over the control model, as every Windows dialog has it: the order Tab
// walks, the neighbours of a radio button and the page Ctrl + Tab turns to.
#include <vector>

#include "ui/control.h"
#include "ui/controls.h"

namespace pixmerle::ui {

// The controls Tab visits under `root`, in design order (creation order, depth first): the
// shown, enabled buttons, check boxes, lists, edits, track bars and tab-stop panels; of a radio group (the
// radio buttons of one parent) only the checked one, or the first when none is.
std::vector<Control*> TabOrder(Control& root);

// The control after (or before) `current` in `order`, wrapping; the first (or last) when
// `current` is not in it; nullptr when `order` is empty.
Control* NextInOrder(const std::vector<Control*>& order, const Control* current, bool forward);

// The next (or previous) shown, enabled radio button of `radio`'s group, wrapping; nullptr
// when it is the only one.
RadioButton* RadioNeighbour(const RadioButton& radio, bool forward);

// The index of the page after (or before) the active one among the pages whose tab shows,
// wrapping; -1 when there is no other.
int NextPageIndex(const PageControl& pages, bool forward);

}  // namespace pixmerle::ui
