// Which #include lines cross the layers of the design.
//
// The rules, by the folder of the including file (tests/<folder> follows the
// rules of <folder>, whose code it tests; tests/drivano_cli those of drivano/):
//   - SDL, ncurses and libpng headers only in platform/;
//   - drivano/ and vortelix/ never include each other;
//   - vortelix/shell/ includes no other part of vortelix/ but the random sources (the
//     features plug into it);
//   - a feature folder of vortelix/ includes no other feature, only the shell, the
//     transforms (fft/) and the random sources (randomness/);
//   - common/ includes none of platform/, drivano/, vortelix/;
//   - platform/ includes neither drivano/ nor vortelix/ (it may include common/).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

struct IncludeLine {
    int line = 0;        // counted from 1
    std::string target;  // what stands between the quotes or the angle brackets
    bool angled = false;
};

// The #include lines of a source text, in order.
std::vector<IncludeLine> include_lines(std::string_view text);

// Why `file` (a path from the top of the tree, "vortelix/shell/menu.cpp") may not
// include `target` (for a quoted include, the path from the top of the tree it
// names), or nothing when it may.
std::optional<std::string> forbidden_include(std::string_view file, std::string_view target, bool angled);

}  // namespace layering
