#include "common/allocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <stdexcept>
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

// What a computation returns passes through; a failed allocation inside it (or a size
// no container can hold) gives the other answer instead. Other exceptions are not
// its business.
TEST(UnlessOutOfMemory, GivesTheOtherAnswerOnlyForAFailedAllocation) {
    const auto otherwise = [] { return -1; };
    EXPECT_EQ(common::unless_out_of_memory([] { return 7; }, otherwise), 7);
    EXPECT_EQ(common::unless_out_of_memory([]() -> int { throw std::bad_alloc(); }, otherwise), -1);
    EXPECT_EQ(common::unless_out_of_memory(
                  [] {
                      std::vector<double> too_many;
                      too_many.reserve(too_many.max_size() + 1);
                      return 7;
                  },
                  otherwise),
              -1);
    EXPECT_THROW(common::unless_out_of_memory([]() -> int { throw std::runtime_error("not memory"); }, otherwise),
                 std::runtime_error);
}
