// "Estimate Correl. ~D~imension": DRIVANO's correlation sums root.Cnn, ln C(r)
// against ln r, one per embedding dimension. Their local slopes (graph type 1,
// per unit of ln r) level off at the correlation dimension; the slope of the fit
// between the cursors is given per grid step of the view.
#pragma once

#include "vortelix/shell/menu.h"

namespace exponents {

// Handler of the main-menu item.
shell::Reaction estimate_correlation_dimension(shell::Workbench& workbench, const shell::ChosenItem& main_item);

}  // namespace exponents
