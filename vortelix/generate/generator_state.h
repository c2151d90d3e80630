// The state the chaotic generators share for the whole run: the coordinates each
// run starts from and leaves its final state in (Lorenz and Rossler x, y, z; the
// logistic value and the Mackey-Glass history in x; Henon x, y), and the number
// of initial points to discard as last entered. A second run continues where the
// first stopped unless the user types new starting values.
#pragma once

#include <array>
#include <cstdint>

namespace generate {

struct GeneratorState {
    double x = 0.314;
    double y = 0.314;
    double z = 0.314;
    std::int16_t discard_count = 0;
    // The Rossler hyper-chaos flow keeps coordinates of its own (x, y, z, w): from
    // the shared start (0.314 each) its orbit escapes to infinity, so it starts at
    // a point whose orbit settles on the attractor.
    std::array<double, 4> hyper_chaos{-10, -6, 0, 10};
};

}  // namespace generate
