// The delay-portrait view's delay steps and item states.
#include "vortelix/views/delay_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vortelix/views/seen_states.h"
#include "vortelix/shell/menu.h"

namespace views {
namespace {

constexpr shell::ItemState E = shell::ItemState::enabled;
constexpr shell::ItemState X = shell::ItemState::disabled;

using Seen = views_test::SeenDelay;

std::vector<Seen> press(int delay, int points, const std::string& keys) {
    // The item states start from the delay alone and are then carried from one press to the next,
    // as each step needs the states left by the one before.
    DelayItemStates states = delay_states_at_entry(delay);
    // The state at entry is recorded first, so an expected list is one longer than its keys.
    std::vector<Seen> seen{{delay, states.increase, states.decrease, states.zero}};
    for (char key : keys) {
        const DelayStep step = key == 'I'   ? increase_delay(delay, points, states)
                               : key == 'D' ? decrease_delay(delay, states)
                                            : zero_delay(states);
        delay = step.delay;
        states = step.states;
        seen.push_back({delay, states.increase, states.decrease, states.zero});
    }
    return seen;
}

TEST(DelaySteps, SequencesOfPresses) {
    struct Case {
        const char* what;
        int delay, points;
        std::string keys;
        std::vector<Seen> expected;
    };
    // The largest delay is N - 2, 998 for 1000 points, and reaching it disables Increase. With 2
    // points that limit is 0: the first Increase leaves the delay at 0 but still switches Increase
    // off and the other two items on.
    const Case cases[] = {
        {"delay 0 at entry", 0, 1000, "", {{0, E, X, X}}},
        {"997 of 1000: up to N - 2 and back", 997, 1000, "ID",
         {{997, E, E, E}, {998, X, E, E}, {997, E, E, E}}},
        {"from 1 down to 0", 1, 1000, "D", {{1, E, E, E}, {0, E, X, X}}},
        {"up from 0 enables Decrease and Zero", 0, 1000, "II", {{0, E, X, X}, {1, E, E, E}, {2, E, E, E}}},
        {"Zero from 5", 5, 1000, "Z", {{5, E, E, E}, {0, E, X, X}}},
        {"a delay beyond N - 2 comes down with one Increase", 2000, 1000, "I",
         {{2000, E, E, E}, {998, X, E, E}}},
        {"2 points: N - 2 is 0", 0, 2, "I", {{0, E, X, X}, {0, X, E, E}}},
    };
    for (const Case& c : cases) EXPECT_EQ(press(c.delay, c.points, c.keys), c.expected) << c.what;
}

TEST(DelaySteps, PairsNeverReadPastThePointsInUse) {
    struct Case {
        int points, delay, pairs;
    };
    // A delay J leaves N - J pairs, so 1000 points at 998 give 2. A delay of N or more, or a
    // negative one, gives 0 and not a negative count.
    const Case cases[] = {{1000, 0, 1000}, {1000, 1, 999}, {1000, 998, 2},
                          {1000, 999, 1}, {1000, 1000, 0}, {1000, 5000, 0}, {1000, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(portrait_pair_count(c.points, c.delay), c.pairs) << c.points << " points, delay " << c.delay;
}

}  // namespace
}  // namespace views
