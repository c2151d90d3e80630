// The order in which the traces are offered: by ascending embedding dimension.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace exponents {

// File indices in order of ascending dimension; files of equal dimension keep
// their file order. Every file appears exactly once: those whose dimension is 0 or
// 999 and more (no embedding DRIVANO computes) come after all the others.
std::vector<std::int16_t> order_traces_by_dimension(std::span<const std::int16_t> dimensions);

}  // namespace exponents
