/*
 * Passes the main-menu choice to the shared view with the divergence kind, which also sets the
 * analysis time.
 */
#include "vortelix/exponents/exponent_view.h"

#include "vortelix/exponents/analysis_view.h"

namespace exponents {

shell::Reaction estimate_lyapunov_exponent(shell::Workbench& workbench, const shell::ChosenItem& main_item) {
    return enter_analysis_view(workbench, main_item, exponent_view_kind);
}

}  // namespace exponents
