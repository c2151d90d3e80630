/*
 * Passes the main-menu choice to the shared view with the correlation kind, which leaves the
 * analysis time alone.
 */
#include "vortelix/exponents/dimension_view.h"

#include "vortelix/exponents/analysis_view.h"

namespace exponents {

shell::Reaction estimate_correlation_dimension(shell::Workbench& workbench, const shell::ChosenItem& main_item) {
    return enter_analysis_view(workbench, main_item, dimension_view_kind);
}

}  // namespace exponents
