// "Estimate ~L~yapunov Exponent": DRIVANO's divergence curves root.Lnn, one per
// embedding dimension, against time. The slope of the fit between the cursors is
// the largest Lyapunov exponent in 1/s (natural logarithm); entering the view sets
// the analysis time to the curves' length w - 1.
#pragma once

#include "vortelix/shell/menu.h"

namespace exponents {

// Handler of the main-menu item.
shell::Reaction estimate_lyapunov_exponent(shell::Workbench& workbench, const shell::ChosenItem& main_item);

}  // namespace exponents
