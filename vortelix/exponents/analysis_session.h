// One open exponent or dimension view: the workbench it draws on, the cursor
// buffers it saves the pictures under its cursor lines in, its AnalysisSet, its
// view state and its sub-menu. Made on entry and gone when the view is left.
#pragma once

#include "vortelix/exponents/analysis_set.h"
#include "vortelix/exponents/analysis_view_state.h"
#include "vortelix/exponents/readouts.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/workbench_context.h"
#include "vortelix/shell/workbench_screen.h"

namespace exponents {

struct AnalysisSession {
    AnalysisSession(shell::Workbench& workbench, shell::CursorBuffers& buffers, const AnalysisViewKind& kind)
        : workbench(workbench), buffers(buffers), kind(kind) {}

    shell::Workbench& workbench;
    shell::CursorBuffers& buffers;  // plot1 under the left cursor, plot2 under the right
    const AnalysisViewKind& kind;
    AnalysisSet set;
    AnalysisView view;
    shell::MenuTable menu;
    CursorReadout shown_readout;  // the cursor values as last drawn
};

// The session of the view that is open now, or null: lets a test look at what the
// view shows while its menu runs.
const AnalysisSession* open_analysis_session();

}  // namespace exponents
