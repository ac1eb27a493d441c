#pragma once

namespace pixmerle {

// Where the selection window stands, as the poll loop reads it; the values are fixed.
enum class SelectionHandoff : int { Selecting = 0, Idle = 1, Ready = 2 };

}  // namespace pixmerle
