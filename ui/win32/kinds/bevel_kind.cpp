// Bevel: an etched or sunken frame.
#include "ui/controls.h"
#include "ui/win32/kind_adapter.h"

namespace pixmerle::win32 {

namespace {

class BevelAdapter final : public KindAdapter {
public:
    BevelAdapter() : KindAdapter({.frame = true}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control& control) const override {
        const bool raised = static_cast<const ui::Bevel&>(control).raised();
        // A raised bevel gets the etched frame, any other the sunken edge; both are styles of the
        // system's STATIC class, which draws them itself, so this adapter overrides no paint.
        return {L"STATIC", static_cast<DWORD>(raised ? SS_ETCHEDFRAME : SS_SUNKEN)};
    }
};

}  // namespace

const KindAdapter& BevelKind() {
    static const BevelAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
