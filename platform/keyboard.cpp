/*
 * Aborts the process, because no key could ever arrive.
 */
#include "platform/keyboard.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

int NoKeys::read_key() {
    std::fputs("read_key called without a keyboard\n", stderr);
    std::abort();
}

}  // namespace platform
