// VORTELIX, the interactive workbench: the memory report on the terminal, the
// graphics window, the main menu loop until Exit Program.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/result.h"
#include "platform/clock.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/live_clock.h"
#include "platform/graphics/sdl_speaker.h"
#include "platform/graphics/sdl_window.h"
#include "platform/graphics/text_screen.h"
#include "platform/graphics/window_keys.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/workbench_menus.h"

int main() {
    // The command line is ignored: the workbench takes no arguments.
    // VORTELIX_SCALE=n opens the window at n times 640 by 480 (README); a value that
    // is no such number is refused before anything else happens, as DRIVANO
    // refuses its variables.
    const common::Result<int> scale = platform::scale_from_setting(std::getenv("VORTELIX_SCALE"));
    if (!scale) {
        std::printf("%s\n\n", scale.message().c_str());
        return 1;
    }
    shell::report_free_memory();

    platform::SdlWindow window("VORTELIX", *scale);
    platform::GraphicsSurface surface(&window);
    const auto setup = shell::open_workbench_screen(surface);
    if (!setup) {
        std::fputs(setup.message().c_str(), stderr);
        if (!window.last_error().empty()) std::fprintf(stderr, "%s\n", window.last_error().c_str());
        return 1;
    }
    if (window.scale() < window.requested_scale()) {
        std::fprintf(stderr, "VORTELIX_SCALE %d does not fit the desktop: the window opens at scale %d.\n",
                     window.requested_scale(), window.scale());
    }
    shell::set_fatal_stop_surface(&surface);

    platform::WindowKeys keys(window, surface);
    platform::SdlSpeaker speaker;
    platform::SystemClock system_clock;
    platform::LiveClock clock(system_clock, surface);

    vortelix::ProgramWorkbench workbench(surface, *setup, keys, speaker, clock);
    workbench.run_main_menu();

    platform::restore_text_screen();
    // Exit Program has closed the window and written everything: the process ends
    // here, at once. Returning would run the speaker's destructor, which joins the
    // sound system's audio thread, and that can keep a closed program alive for
    // seconds.
    std::fflush(nullptr);
    std::_Exit(0);
}
