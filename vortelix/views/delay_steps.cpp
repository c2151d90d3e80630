/*
 * Moves the reconstruction delay one press at a time and returns, with each new delay, the states
 * of the three items that change it. Nothing is stored here: the caller passes in the present
 * delay and states and keeps what comes back.
 */
#include "vortelix/views/delay_steps.h"

#include <algorithm>

#include "vortelix/shell/menu.h"

namespace views {

std::int32_t largest_portrait_delay(std::int32_t points) { return std::max(points - 2, 0); }

DelayItemStates delay_states_at_entry(int delay) {
    DelayItemStates states;
    states.increase = shell::ItemState::enabled;
    states.decrease = delay == 0 ? shell::ItemState::disabled : shell::ItemState::enabled;
    states.zero = states.decrease;
    return states;
}

DelayStep increase_delay(int delay, int points, DelayItemStates states) {
    const int largest = largest_portrait_delay(points);
    // With 10 points the largest delay is 8: a press at 7 gives 8 and disables Increase, and a
    // delay of 20 set elsewhere becomes min(21, 8) = 8.
    DelayStep step{std::min(delay + 1, largest), states};
    step.states.decrease = shell::ItemState::enabled;
    step.states.zero = shell::ItemState::enabled;
    step.states.increase = step.delay == largest ? shell::ItemState::disabled : shell::ItemState::enabled;
    return step;
}

DelayStep decrease_delay(int delay, DelayItemStates states) {
    DelayStep step{std::max(delay - 1, 0), states};
    step.states.increase = shell::ItemState::enabled;
    if (step.delay == 0) {
        step.states.zero = shell::ItemState::disabled;
        step.states.decrease = shell::ItemState::disabled;
    } else {
        step.states.decrease = shell::ItemState::enabled;
    }
    return step;
}

DelayStep zero_delay(DelayItemStates states) {
    DelayStep step{0, states};
    step.states.increase = shell::ItemState::enabled;
    step.states.decrease = shell::ItemState::disabled;
    step.states.zero = shell::ItemState::disabled;
    return step;
}

int portrait_pair_count(int points, int delay) {
    // Without this test a negative delay would count more pairs than points: 10 points at delay -1
    // would give 11.
    if (delay < 0 || delay >= points) return 0;
    return points - delay;
}

}  // namespace views
