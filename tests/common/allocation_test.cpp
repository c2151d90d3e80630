#include "common/allocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A count no vector can hold is refused before anything is requested from the heap
// (so this runs under the sanitizers too), and the array is left empty.
TEST(AllocateFilled, FillsOrRefusesLeavingTheArrayEmpty) {
    std::vector<std::int32_t> array{7, 8};
    ASSERT_TRUE(common::allocate_filled(array, 3, std::int32_t{5}));
    EXPECT_EQ(array, (std::vector<std::int32_t>{5, 5, 5}));

    EXPECT_FALSE(common::allocate_filled(array, array.max_size() + 1));
    EXPECT_TRUE(array.empty());
}
