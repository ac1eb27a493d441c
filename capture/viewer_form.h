#pragma once
#include "ui/form.h"

namespace pixmerle {

// The real-size viewer.
class TForm1 : public ui::Form {
public:
    TForm1();
};

}  // namespace pixmerle
