// The workbench for the analysis views: the program's wiring on the offscreen
// surface, in a scratch folder of its own made the current one (it holds the result
// files of the test), with the file info naming "LORENZ.DAT" sampled at 100 Hz and
// the cursor buffers allocated as start-up leaves them.
#pragma once

#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/exponents/analysis_view_state.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"

namespace exponents_test {

struct ViewFixture : test_support::OffscreenWorkbench {
    test_support::ScratchFolder folder;

    ViewFixture() {
        folder.enter();
        state.cursor_buffers = shell::allocate_cursor_buffers(surface, layout);
        state.file_info.root = "LORENZ";
        state.file_info.extension = "DAT";
        state.file_info.sampling_rate = 100.0;
        state.file_info.sampling_interval = 0.01;
    }
};

// Enters the view of `kind` through its main-menu item, as typing its key does.
inline void enter_view(shell::Workbench& workbench, const exponents::AnalysisViewKind& kind) {
    const char key = &kind == &exponents::exponent_view_kind ? 'L' : 'D';
    shell::MenuTable& main_menu = workbench.state.main_menu;
    shell::choose_menu_item(workbench, main_menu, shell::find_menu_item(main_menu, key));
}

}  // namespace exponents_test
