// The sample series of examples/LORENZ.DAT: what the workbench's Lorenz generator
// writes for 5000 points, 1000 discarded, 100 Hz and its defaults otherwise
// (sigma 16, R 45.92, b 4, start 0.314 each).
#pragma once

#include <string>

#include "common/data_file.h"
#include "vortelix/generate/lorenz_flow.h"

namespace examples {

inline std::string lorenz_sample_text() {
    generate::LorenzPoint start;  // 0.314, 0.314, 0.314
    const generate::LorenzOrbit orbit =
        generate::lorenz_orbit(start, generate::LorenzParameters{}, 1.0 / 100.0, 1000, 5000);
    return common::format_data_rows({orbit.x, orbit.y, orbit.z});
}

}  // namespace examples
