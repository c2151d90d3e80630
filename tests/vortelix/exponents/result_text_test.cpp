/*
 * Checks how the text of a result file becomes numbers: one value per line for divergence, a pair
 * per line for correlation. Both parsers return what precedes the first damage and never resume
 * after it, and their second argument caps how much they take. The comparisons are exact, so a
 * parsed number must equal the C++ literal bit for bit.
 */
#include "vortelix/exponents/result_text.h"

#include <gtest/gtest.h>

#include <string>

namespace exponents {
namespace {

struct DivergenceCase {
    const char* what;
    std::string text;
    std::vector<double> expected;
};

TEST(ParseDivergenceValues, ReadsUpToTheEndOrTheDamage) {
    const DivergenceCase cases[] = {
        {"DRIVANO lines", "-3.500000\n-3.250000\n-3.000000\n", {-3.5, -3.25, -3.0}},
        {"carriage returns", "1.000000\r\n2.000000\r\n", {1.0, 2.0}},
        {"no final line end", "1.5\n2.5", {1.5, 2.5}},
        {"damaged line", "1.0\n2.0\nxyz\n4.0\n", {1.0, 2.0}},
        {"number glued to damage", "1.0\n2.5abc\n3.0\n", {1.0, 2.5}},
        {"Ctrl-Z ends the text", "1.0\n2.0\n\x1a" "3.0\n", {1.0, 2.0}},
        {"infinity is damage", "1.0\ninf\n2.0\n", {1.0}},
        {"overflow is damage", "1.0\n1e400\n2.0\n", {1.0}},
        {"the marker's magnitude is damage", "1.0\n9e9\n2.0\n", {1.0}},
        {"exponent forms", "1e-3\n-2.5E+2\n.5\n", {1e-3, -250.0, 0.5}},
        {"empty file", "", {}},
        {"blank lines only", "\n\n  \n", {}},
    };
    // The limit of 1000 is far above the length of these texts, so what ends the reading here is
    // the text itself.
    for (const DivergenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parse_divergence_values(c.text, 1000), c.expected);
    }
}

TEST(ParseDivergenceValues, StopsAtTheLimit) {
    EXPECT_EQ(parse_divergence_values("1\n2\n3\n4\n", 2), (std::vector<double>{1.0, 2.0}));
}

TEST(ParseCorrelationPairs, TakesOnlyWholePairs) {
    const auto pairs = parse_correlation_pairs("-6.000000\t0.000000\n-5.960000\t-9.5\n-5.92\n", 100);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].log_radius, -6.0);
    EXPECT_EQ(pairs[0].log_sum, 0.0);
    EXPECT_EQ(pairs[1].log_radius, -5.96);
    EXPECT_EQ(pairs[1].log_sum, -9.5);

    // The line "3 x" ends the reading, so the good pair "5 6" after it is not taken and the size
    // is 1.
    EXPECT_TRUE(parse_correlation_pairs("garbage\n", 100).empty());
    EXPECT_EQ(parse_correlation_pairs("1 2\n3 x\n5 6\n", 100).size(), 1u);
}

}  // namespace
}  // namespace exponents
