// VORTELIX, the interactive workbench: the memory report on the terminal, the
// graphics window, the main menu loop until Exit Program.
#include <cstdio>
#include <cstdlib>
#include <memory>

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
    shell::report_free_memory();

    // VORTELIX_SCALE=n opens the window at n times 640 by 480 (README).
    platform::SdlWindow window("VORTELIX", platform::scale_from_text(std::getenv("VORTELIX_SCALE")));
    platform::GraphicsSurface surface(&window);
    const auto setup = shell::open_workbench_screen(surface);
    if (!setup) {
        std::fputs(setup.message().c_str(), stderr);
        if (!window.last_error().empty()) std::fprintf(stderr, "%s\n", window.last_error().c_str());
        return 1;
    }
    shell::set_fatal_stop_surface(&surface);

    platform::WindowKeys keys(window, surface);
    platform::SdlSpeaker speaker;
    platform::SystemClock system_clock;
    platform::LiveClock clock(system_clock, surface);

    const std::unique_ptr<vortelix::ProgramState> program = vortelix::make_workbench_state();
    shell::Workbench workbench{surface, setup->layout, setup->palette, keys, speaker, clock, program->shell};

    shell::start_workbench_state(workbench);
    shell::draw_main_screen(workbench);
    shell::run_menu(workbench, program->shell.main_menu);

    platform::restore_text_screen();
    return 0;
}
