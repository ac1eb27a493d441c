// GroupBox: drawn as a frame beside its controls, whose windows live in the group's parent
// window, so that their notifications reach the binding.
#include "ui/win32/kind_adapter.h"

namespace pixmerle::win32 {

namespace {

class GroupBoxAdapter final : public KindAdapter {
public:
    GroupBoxAdapter() : KindAdapter({.frame = true, .flattensChildren = true}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override { return {L"BUTTON", BS_GROUPBOX}; }
};

}  // namespace

const KindAdapter& GroupBoxKind() {
    static const GroupBoxAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
