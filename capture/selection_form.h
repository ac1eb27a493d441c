#pragma once
#include "app/shared_state.h"
#include "ui/form.h"

namespace pixmerle {

// The area selection window over the frozen screen.
class TForm3 : public ui::Form {
public:
    explicit TForm3(SharedState& shared);

private:
    SharedState& shared_;
};

}  // namespace pixmerle
