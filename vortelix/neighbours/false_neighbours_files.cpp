/*
 * Gathers the dimensions and their fractions into two columns and pairs them with the FNN file
 * name; writing the file is left to the caller.
 */
#include "vortelix/neighbours/false_neighbours_files.h"

#include <vector>

#include "common/data_file.h"
#include "vortelix/shell/file_info.h"

namespace neighbours {

shell::ResultFile false_neighbours_file(std::span<const FalseNeighbourCount> counts, const std::string& root) {
    std::vector<double> dimensions, fractions;
    for (const FalseNeighbourCount& c : counts) {
        // Skipping before either push keeps the two columns the same length.
        if (!c.fraction()) continue;
        dimensions.push_back(c.dimension);
        fractions.push_back(*c.fraction());
    }
    return {shell::data_file_name(root, "FNN"), common::format_data_rows({dimensions, fractions})};
}

}  // namespace neighbours
