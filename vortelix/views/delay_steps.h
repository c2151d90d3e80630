// The reconstruction delay as the delay-portrait view steps it, and the states of
// its items, as pure functions.
//
// The delay J runs from 0 up to N - 2 (N the points in use), which leaves two
// pairs (x(i), x(i + J)) to draw. A delay set elsewhere may lie beyond N - 2; one
// Increase brings it down to N - 2.
#pragma once

#include <cstdint>

#include "vortelix/shell/item_state.h"

namespace views {

struct DelayItemStates {
    shell::ItemState increase = shell::ItemState::enabled;  // "~I~ncrease Delay"
    shell::ItemState decrease = shell::ItemState::enabled;  // "~D~ecrease Delay"
    shell::ItemState zero = shell::ItemState::enabled;  // "Set Delay to ~Z~ero"
};

struct DelayStep {
    std::int32_t delay = 0;
    DelayItemStates states;
};

// The largest delay Increase reaches: N - 2 (at least 0).
std::int32_t largest_portrait_delay(std::int32_t points);

// On entry: Increase enabled; Decrease and Set Delay to Zero disabled at delay 0.
DelayItemStates delay_states_at_entry(int delay);

// J + 1, at most N - 2. Decrease and Zero become enabled; Increase is disabled
// once J = N - 2. `states` are those before the press.
DelayStep increase_delay(int delay, int points, DelayItemStates states);

// J - 1, at least 0. Increase becomes enabled; at 0 Decrease and Zero are disabled.
DelayStep decrease_delay(int delay, DelayItemStates states);

// J = 0: Increase enabled, Decrease and Zero disabled.
DelayStep zero_delay(DelayItemStates states);

// The number of pairs (x(i), x(i + J)) among N points: N - J, none when J >= N
// (or J < 0), so that no pair ever reads past the points in use.
int portrait_pair_count(int points, int delay);

}  // namespace views
