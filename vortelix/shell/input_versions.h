// Versions of the inputs the features compute their cached results from.
//
// Each version advances when its input changes. A feature keeps, beside a result,
// the versions it was computed from (its key, made of the members it reads) and
// recomputes when the current ones differ; the shell never knows which feature
// reads what. The series version advances with every load, every generated or
// derived series made current, and every change of the points in use. A parameter's
// version advances when the user sets it to a new value in Set File Info; a value
// that a view writes into the file info itself is one of its results and advances
// nothing.
#pragma once

#include <cstdint>

namespace shell {

struct InputVersions {
    std::uint32_t series = 0;
    std::uint32_t embedding_dimension = 0;
    std::uint32_t reconstruction_delay = 0;
    std::uint32_t mean_period = 0;
    std::uint32_t analysis_time = 0;
    std::uint32_t sampling_rate = 0;
};

// Moves a version on (wrapping after 2^32 changes, which no run reaches).
inline void advance(std::uint32_t& version) { ++version; }

}  // namespace shell
