// CheckBox: a click toggles it.
#include "ui/win32/kinds/checkable_kind.h"

namespace pixmerle::win32 {

const KindAdapter& CheckBoxKind() {
    static const CheckableAdapter<ui::CheckBox, BS_CHECKBOX> adapter;
    return adapter;
}

}  // namespace pixmerle::win32
