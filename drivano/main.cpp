// DRIVANO: the batch divergence calculator.
//   DRIVANO Root.Ext tsN nTS N m J mp divergeT   one run
//   DRIVANO BatRoot.BAT                          one run per line of the batch file
//   DRIVANO CntRoot.CNT                          resume a run stopped with Esc
#include <cstdio>

#include "drivano/fatal_error.h"
#include "drivano/run_driver.h"
#include "drivano/status/message_pause.h"
#include "drivano/status/status_display_factory.h"
#include "drivano/usage.h"
#include "platform/fatal_signals.h"

int main(int argc, char** argv) {
    // A status line nobody reads any more (a closed pipe) is dropped and the run
    // goes on; a result file that reaches the file-size limit fails like a full disk.
    platform::fail_writes_instead_of_ending();
    // A signal that ends a run first gives the terminal back and removes the
    // temporary file of a result being written.
    platform::end_cleanly_on_fatal_signals();
    drivano::Invocation invocation = drivano::recognise_invocation(argc - 1, argv + 1);
    if (invocation.form == drivano::CommandForm::usage) {
        std::fputs(drivano::usage_text, stdout);
        return 1;
    }
    // Checked before the screen opens, so that a refused value is printed plainly.
    const common::Result<int> message_pause_ms = drivano::message_pause_from_environment();
    if (!message_pause_ms) drivano::fatal_error(message_pause_ms.message());
    auto display = drivano::open_status_display(*message_pause_ms);
    drivano::set_fatal_error_display(display.get());
    const int status = drivano::run_invocation(invocation, *display);
    drivano::set_fatal_error_display(nullptr);
    return status;
}
