// Running out of memory on purpose: while a RefusedAllocations lives, every single
// request to the heap (operator new) for more than a given number of bytes fails
// with std::bad_alloc, as when memory is exhausted; smaller ones are granted, so
// the code around the large array runs as it always does.
//
// The test program that uses it gets this file's operator new and delete in place
// of the library's; they are malloc and free, with the one check.
#pragma once

#include <cstddef>

namespace test_support {

class RefusedAllocations {
public:
    explicit RefusedAllocations(std::size_t largest_granted);
    ~RefusedAllocations();  // every request is granted again
    RefusedAllocations(const RefusedAllocations&) = delete;
    RefusedAllocations& operator=(const RefusedAllocations&) = delete;
};

}  // namespace test_support
