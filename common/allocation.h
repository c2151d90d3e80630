// One guard for the arrays whose size comes from the user's input (points,
// reference points, steps, samples): a request the heap cannot meet becomes the
// caller's own answer, "OUT OF MEMORY: <array>" or a message box, instead of an
// exception that ends the program without one.
#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace common {

// Runs `compute`, which makes arrays, and returns what it returns. When the heap
// cannot meet one of its requests (or a size exceeds what a container can hold) it
// returns what `otherwise` returns instead, a value of the same type. The one place
// where a failed allocation is caught.
template <typename Compute, typename Otherwise>
decltype(auto) unless_out_of_memory(Compute&& compute, Otherwise&& otherwise) {
    try {
        return std::forward<Compute>(compute)();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return std::forward<Otherwise>(otherwise)();
}

// Sizes `array` to `count` copies of `value`. False, leaving the array empty, when
// the memory cannot be had (or the count exceeds what a vector can hold).
template <typename Element>
[[nodiscard]] bool allocate_filled(std::vector<Element>& array, std::size_t count,
                                   const Element& value = Element{}) noexcept {
    return unless_out_of_memory(
        [&] {
            array.assign(count, value);
            return true;
        },
        [&] {
            std::vector<Element>().swap(array);
            return false;
        });
}

}  // namespace common
