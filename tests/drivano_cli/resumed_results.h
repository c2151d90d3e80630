// The divergence file of a run stopped and resumed against that of the same run
// uninterrupted.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace drivano_cli_test {

inline std::vector<double> numbers_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> values;
    for (double v; in >> v;) values.push_back(v);
    return values;
}

// The divergence sums went through the continuation file's six-decimal text at
// every stop, so the means agree to that rounding and not to the last bit.
inline void expect_same_divergence_file(const std::string& resumed, const std::string& uninterrupted) {
    const std::vector<double> got = numbers_of(resumed), expected = numbers_of(uninterrupted);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t t = 0; t < got.size(); ++t) EXPECT_NEAR(got[t], expected[t], 2e-6) << "step " << t;
}

}  // namespace drivano_cli_test
