// The workbench context: everything the shell's dialogs and menus draw on, read
// from and wait with, gathered in one record that is passed by reference.
//
// It owns nothing but the two save areas that live longer than one call (the
// status box and the progress box each keep the pixels under them from opening to
// closing). The surface, layout, palette, keys, speaker and clock are made at
// start-up (or by a test) and outlive the context; so does the shared state
// (workbench_state.h), which the workbench's entry makes with the program's wiring.
#pragma once

#include <optional>

#include "vortelix/shell/saved_area.h"

namespace platform {
class GraphicsSurface;
class KeySource;
class Speaker;
class Clock;
}  // namespace platform

namespace shell {

struct ScreenLayout;
struct Palette;
struct WorkbenchState;

struct Workbench {
    platform::GraphicsSurface& surface;
    const ScreenLayout& layout;
    const Palette& palette;
    platform::KeySource& keys;
    platform::Speaker& speaker;
    platform::Clock& clock;

    // The file info, series, input versions, menus and random sources the features share.
    WorkbenchState& state;

    // Pixels under the open status box and the open progress box; empty while the
    // box is closed. At most one of each is open at a time.
    std::optional<SavedArea> status_area{};
    std::optional<SavedArea> progress_area{};
};

}  // namespace shell
