// Result<T>: the value or the message, and nothing read that is not there.
#include "common/result.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

namespace {

// Only even numbers have a half here; an odd one becomes a failure that names it.
common::Result<int> halve(int n) {
    if (n % 2 != 0) return common::Failure{"ODD NUMBER: " + std::to_string(n)};
    return n / 2;
}

// A failure passes through a caller unchanged.
common::Result<int> quarter(int n) {
    const common::Result<int> half = halve(n);
    // Passing on failure() keeps the first message, and *half is read only once a value is known
    // to be there.
    if (!half) return half.failure();
    return halve(*half);
}

TEST(Result, HoldsTheValueOrTheMessage) {
    const common::Result<int> two = quarter(8);
    ASSERT_TRUE(two);
    EXPECT_TRUE(two.ok());
    EXPECT_EQ(*two, 2);
    EXPECT_THROW((void)two.message(), std::bad_variant_access);

    // 6 halves to 3, and the second halving fails, so the message names 3 and not 6.
    const common::Result<int> odd = quarter(6);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.message(), "ODD NUMBER: 3");
    EXPECT_THROW((void)odd.value(), std::bad_variant_access);
}

TEST(Result, TakesAnythingThatConvertsToItsValue) {
    const common::Result<std::string> text = "LORENZ.DAT";
    EXPECT_EQ(*text, "LORENZ.DAT");
    // An empty optional is still a value: the result is a success, and the emptiness shows only
    // one level down.
    const common::Result<std::optional<int>> nothing = std::nullopt;
    ASSERT_TRUE(nothing);
    EXPECT_FALSE(nothing->has_value());

    // Move-only values move out.
    common::Result<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    // A unique_ptr cannot be copied, so value() must be called on an rvalue to hand it over.
    const std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 7);
}

TEST(Result, VoidFormForChecks) {
    // The return type is spelled out so that a Failure converts to Result<void>. One built by
    // default, as at the end, counts as success.
    const auto check = [](int m) -> common::Result<void> {
        if (m < 1) return common::Failure{"INVALID EMBEDDING DIMENSION: " + std::to_string(m)};
        return common::success();
    };
    EXPECT_TRUE(check(3));
    EXPECT_THROW((void)check(3).message(), std::bad_variant_access);
    ASSERT_FALSE(check(0));
    EXPECT_EQ(check(0).message(), "INVALID EMBEDDING DIMENSION: 0");
    EXPECT_TRUE(common::Result<void>{});
}

}  // namespace
