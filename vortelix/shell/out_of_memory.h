// The workbench's one answer to exhausted memory, which is never mended: the
// program stops with the message of the array that could not be had.
#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "common/allocation.h"
#include "vortelix/shell/workbench_screen.h"

namespace shell {

// Runs `compute`, which makes arrays, and returns what it returns. When the heap
// cannot meet one of its requests the workbench stops with `message`, a complete
// text such as "OUT OF MEMORY: histogram array\n" (nothing is built while memory
// is short). Arrays filled with one value use common::allocate_filled instead.
template <typename Compute>
decltype(auto) allocating(std::string_view message, Compute&& compute) {
    using Value = std::invoke_result_t<Compute&>;
    return common::unless_out_of_memory(std::forward<Compute>(compute),
                                        [message]() -> Value { fatal_error(message); });
}

}  // namespace shell
