#include "vortelix/exponents/dimension_view.h"

#include "vortelix/exponents/analysis_view.h"

namespace exponents {

void estimate_correlation_dimension(shell::Workbench& workbench) {
    enter_analysis_view(workbench, dimension_view_kind);
}

}  // namespace exponents
