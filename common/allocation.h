// One guard for the arrays whose size comes from the user's input (points,
// reference points, steps, samples): a request the heap cannot meet becomes a
// false that the caller turns into its "OUT OF MEMORY: <array>" message, instead of
// an exception that ends the program without one.
#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

namespace common {

// Sizes `array` to `count` copies of `value`. False, leaving the array empty, when
// the memory cannot be had (or the count exceeds what a vector can hold).
template <typename Element>
[[nodiscard]] bool allocate_filled(std::vector<Element>& array, std::size_t count,
                                   const Element& value = Element{}) noexcept {
    try {
        array.assign(count, value);
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    std::vector<Element>().swap(array);
    return false;
}

}  // namespace common
