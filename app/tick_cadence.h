#pragma once
// When the poll tick runs next. Woken by key events, it runs only while there is something to
// do: a key it reads down, or work whose end it must collect; with nothing of either no timer
// runs. Without key events it polls every millisecond, as it always did.
namespace pixmerle {

enum class TickCadence { Off, Fast, Slow };

inline constexpr unsigned FastTickMs = 1;
// Work that waits for time rather than a key (an icon to add again, memory to give back).
inline constexpr unsigned SlowTickMs = 500;

struct TickNeeds {
    bool keyEvents = false;    // key events wake the tick; false: it polls
    bool asked = false;        // a key went down, or something asked for one tick (the icon, a crop)
    bool keysDown = false;     // a key it reads is down, or a press waits
    bool workPending = false;  // outcomes to collect as soon as they come (a crop, a save)
    bool slowWork = false;     // work for a later tick: a missing icon, a workspace to give back
};

constexpr TickCadence NextTick(const TickNeeds& n) {
    if (!n.keyEvents || n.asked || n.keysDown || n.workPending) return TickCadence::Fast;
    return n.slowWork ? TickCadence::Slow : TickCadence::Off;
}

}  // namespace pixmerle
