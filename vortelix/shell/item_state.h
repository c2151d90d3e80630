// The state of a menu item: how its key cap is drawn and whether it can be chosen.
// Apart from the menu engine so that the views' step rules can name it without it.
#pragma once

#include <cstdint>

namespace shell {

enum class ItemState : std::uint8_t {
    enabled,
    pressed,   // drawn sunken; may still be chosen
    disabled,  // drawn grey; cannot be chosen
};

}  // namespace shell
