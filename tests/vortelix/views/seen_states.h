// What the view tests record after each press: the points in use or the delay,
// and the states of the view's three items, printable in a failure message.
#pragma once

#include <cstdint>
#include <ostream>

namespace views_test {

struct SeenRange {
    int points;
    std::int16_t increase, decrease, full_view;
    bool operator==(const SeenRange&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SeenRange& s) {
    return out << s.points << " points, I " << s.increase << " D " << s.decrease << " F " << s.full_view;
}

struct SeenDelay {
    int delay;
    std::int16_t increase, decrease, zero;
    bool operator==(const SeenDelay&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SeenDelay& s) {
    return out << "J " << s.delay << ", I " << s.increase << " D " << s.decrease << " Z " << s.zero;
}

}  // namespace views_test
