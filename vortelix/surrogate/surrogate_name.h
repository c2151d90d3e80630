// The name of a surrogate data file: the current root cut to six characters, then
// "S" and the digit of the kind. The extension stays as it is.
//   LORENZ -> LORENZS1, AB -> ABS1, ABCDEFGH (kind 3) -> ABCDEFS3, LORENZS1 (kind 2)
//   -> LORENZS2, so a surrogate of a surrogate of the same kind replaces its file.
#pragma once

#include <string>
#include <string_view>

namespace surrogate {

// A kind outside 0 .. 9 is written as 0.
std::string surrogate_root(std::string_view root, int kind);

}  // namespace surrogate
