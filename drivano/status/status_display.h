// The status screen of DRIVANO, as the run driver sees it.
//
// Two implementations: the 80x25 text screen on a terminal (console_status.h), and
// plain lines on standard error when standard input or output is not a terminal
// (plain_status.h), where nothing waits for a key.
#pragma once

#include <string>

#include "drivano/engine/progress_monitor.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

enum class StatusEvent {
    frame,                 // the empty status box
    parameters,            // the run's parameters
    reading_data,          // "» Reading Data File..."
    working,               // "» Working..."
    computation_time,      // "» Computation Time: %s"
    saving_results,        // "» Saving Results (%s.L%02d, %s.C%02d)..."
    reading_continuation,  // "» Reading Continutation File (%s.CNT)..."
    saving_continuation,   // "» Saving Continutation File (%s.CNT)..."
    reading_batch,         // "» Reading Batch File (%s.BAT)..."
    done,                  // "» Done.  Press <Esc>." and the final wait
};

// What the messages are filled with.
struct StatusContext {
    RunSpec run;                      // current run: names, parameters
    std::string batch_root;           // in batch mode
    double final_wait_seconds = 0.0;  // 0: until Esc
};

class StatusDisplay : public ProgressMonitor {
public:
    virtual void choose_colour_scheme() = 0;
    virtual void draw_title_screen() = 0;
    virtual void show_status(StatusEvent event, const StatusContext& context) = 0;
    // Normal cursor, light grey on black, whole screen, cleared. Safe to call twice.
    virtual void restore_text_screen() = 0;
    // Between batch runs the last shown seconds value starts again at 0.
    virtual void reset_shown_seconds() = 0;
};

}  // namespace drivano
