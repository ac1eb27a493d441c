// RadioButton: a click checks it and clears the other radio buttons of its parent.
#include "ui/win32/kinds/checkable_kind.h"

namespace pixmerle::win32 {

const KindAdapter& RadioButtonKind() {
    static const CheckableAdapter<ui::RadioButton, BS_RADIOBUTTON> adapter;
    return adapter;
}

}  // namespace pixmerle::win32
