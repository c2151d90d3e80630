/*
 * Applies the size limits only to by_size, then lets the suitability test turn any tree choice
 * into the scan.
 */
#include "drivano/engine/internal/path_choice.h"

#include "drivano/engine/internal/tree_engine.h"

namespace drivano {

namespace {

// All bounds are inclusive: at m 5, 300000 reference points pass and 299999 do not.
bool tree_path_faster(const Embedding& e) {
    return e.nref >= tree_path_from_reference_points && e.nref <= tree_path_to_reference_points &&
           e.m <= tree_path_most_components;
}

}  // namespace

EnginePath chosen_path(const Embedding& e, EnginePath asked) {
    const bool tree_wanted = asked == EnginePath::tree || (asked == EnginePath::by_size && tree_path_faster(e));
    return tree_wanted && tree_path_suits(e) ? EnginePath::tree : EnginePath::scan;
}

}  // namespace drivano
