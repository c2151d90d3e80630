// The sample series of examples/LORENZ.DAT: 5000 rows of the Lorenz flow at 100 Hz
// (sigma 16, R 45.92, b 4, start 0.314 each, 1000 steps discarded).
#pragma once

#include <string>

#include "vortelix/generate/lorenz_flow.h"

namespace examples {

inline std::string lorenz_sample_text() {
    generate::LorenzPoint start;  // 0.314, 0.314, 0.314
    return generate::lorenz_rows(start, generate::LorenzParameters{}, 1.0 / 100.0, 1000, 5000);
}

}  // namespace examples
