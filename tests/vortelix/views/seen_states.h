// What the view tests record after each press: the points in use or the delay,
// and the states of the view's three items, printable in a failure message.
#pragma once

#include <cstdint>
#include <ostream>

#include "vortelix/shell/item_state.h"

namespace views_test {

// e enabled, p pressed, d disabled.
inline char letter(shell::ItemState state) { return "epd"[static_cast<int>(state)]; }

struct SeenRange {
    int points;
    shell::ItemState increase, decrease, full_view;
    bool operator==(const SeenRange&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SeenRange& s) {
    return out << s.points << " points, I " << letter(s.increase) << " D " << letter(s.decrease) << " F " << letter(s.full_view);
}

struct SeenDelay {
    int delay;
    shell::ItemState increase, decrease, zero;
    bool operator==(const SeenDelay&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SeenDelay& s) {
    return out << "J " << s.delay << ", I " << letter(s.increase) << " D " << letter(s.decrease) << " Z " << letter(s.zero);
}

}  // namespace views_test
