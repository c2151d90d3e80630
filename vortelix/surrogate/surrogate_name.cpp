/*
 * Cuts and extends the root so that the result never exceeds eight characters.
 */
#include "vortelix/surrogate/surrogate_name.h"

namespace surrogate {

std::string surrogate_root(std::string_view root, int kind) {
    std::string name(root.substr(0, 6));
    name += 'S';
    name += static_cast<char>('0' + (kind >= 0 && kind <= 9 ? kind : 0));
    return name;
}

}  // namespace surrogate
