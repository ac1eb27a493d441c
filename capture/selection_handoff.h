#pragma once

namespace pixmerle {

// Shared by the selection window and the poll loop; the values are fixed.
enum class SelectionHandoff : int { Selecting = 0, Idle = 1, Ready = 2 };

}  // namespace pixmerle
