// The keyboard and the pointer of the SDL window, as a KeySource. Both calls keep
// the window alive: they present the latest frame and handle the window's events,
// and read_key does so while it waits, so a window waiting for a key is never
// reported as frozen (a key already typed ahead is handed out at once, the frame
// then following at the display's pace). A click comes in as the key the click
// chooser gives for its place on the picture, in its turn among the keys.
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
    bool take_next_key_if(int key) override;
    void set_click_chooser(ClickChooser chooser) override { chooser_ = std::move(chooser); }

private:
    // The key a click stands for, -1 for none.
    int chosen_key(int x, int y) const { return chooser_ ? chooser_(x, y) : -1; }
    // Turns the clicks at the front of the window's queue into keys, dropping those
    // that stand for none, until a key is at the front or the queue is empty.
    void settle_clicks();

    ClickChooser chooser_;
    SdlWindow& window_;
    GraphicsSurface& surface_;
};

}  // namespace platform
