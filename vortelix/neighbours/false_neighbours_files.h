// The false-nearest-neighbours result as a file, root.FNN: one line per dimension
// with a tested point, m and the fraction of false neighbours (0 to 1), as "%lf"
// columns separated by a tab, so that the workbench can load it as a data file of
// two series. A dimension without a tested point has no fraction and no line.
#pragma once

#include <span>

#include "vortelix/neighbours/false_neighbours.h"
#include "vortelix/shell/result_files.h"

namespace neighbours {

shell::ResultFile false_neighbours_file(std::span<const FalseNeighbourCount> counts, const std::string& root);

}  // namespace neighbours
