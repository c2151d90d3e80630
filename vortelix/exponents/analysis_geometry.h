// The analysis views stand in the frame every plotting view shares
// (shell/view_geometry.h).
#pragma once

#include "vortelix/shell/view_geometry.h"

namespace exponents {

using Rect = shell::ViewRect;
using AnalysisGeometry = shell::ViewGeometry;

inline AnalysisGeometry analysis_geometry(const shell::ScreenLayout& layout) {
    return shell::view_geometry(layout);
}

}  // namespace exponents
