// The keyboard of the SDL window, as a KeySource. Both calls keep the window alive:
// they present the latest frame and handle the window's events, and read_key does
// so while it waits, so a window waiting for a key is never reported as frozen.
#pragma once

#include "platform/keyboard.h"

namespace platform {

class GraphicsSurface;
class SdlWindow;

class WindowKeys final : public KeySource {
public:
    // Both must outlive the key source; `surface` shows its frames in `window`.
    WindowKeys(SdlWindow& window, GraphicsSurface& surface);
    bool key_waiting() override;
    // Blocks until a key comes. Reading with the window closed is misuse: there is
    // nobody to type, so it is reported and the program stops.
    int read_key() override;

private:
    SdlWindow& window_;
    GraphicsSurface& surface_;
};

}  // namespace platform
