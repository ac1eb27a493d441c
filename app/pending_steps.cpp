// Steps whose subsystems have not arrived yet: each leaves this file when its group is built.
#include "app/main_form.h"

namespace pixmerle {}  // namespace pixmerle
