#include "vortelix/exponents/exponent_view.h"

#include "vortelix/exponents/analysis_view.h"

namespace exponents {

void estimate_lyapunov_exponent(shell::Workbench& workbench) {
    enter_analysis_view(workbench, exponent_view_kind);
}

}  // namespace exponents
