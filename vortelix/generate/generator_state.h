// The state the chaotic generators share for the whole run: the coordinates each
// run starts from and leaves its final state in (Lorenz x, y, z; the logistic
// value in x; Henon x, y), and the number of initial points to discard as last
// entered. A second run continues where the first stopped unless the user types
// new starting values.
#pragma once

#include <cstdint>

namespace generate {

struct GeneratorState {
    double x = 0.314;
    double y = 0.314;
    double z = 0.314;
    std::int16_t discard_count = 0;
};

}  // namespace generate
