// Drawing of an open analysis view: its frames, the traces or their local slopes,
// the range bar and the information panel, and the two cursor lines, which save
// the picture under them in the cursor buffers so that moving them restores it.
#pragma once

#include "vortelix/exponents/analysis_session.h"

namespace exponents {

// The outer and inner frames and the (empty) graph area.
void draw_view_frames(AnalysisSession& session);

// The traces of the current graph type, the highlighted one drawn last so that no
// other trace hides it. full: clears the graph area first and draws the cursors
// anew afterwards. Then the range bar and the information panel.
void draw_traces(AnalysisSession& session, bool full);

// The range bar and the information panel, then the cursor values.
void draw_info_panels(AnalysisSession& session);

// The selected cursor's position and grid index, and the slope and goodness of the
// fit between the cursors.
void draw_cursor_values(AnalysisSession& session);

// Both cursor lines, the selected one white and the other light grey. Unless first,
// the pictures under the lines drawn before are put back beforehand. Then the
// cursor values.
void draw_cursors(AnalysisSession& session, bool first);

// Puts back the pictures under the cursor lines, leaving none drawn.
void erase_cursors(AnalysisSession& session);

}  // namespace exponents
