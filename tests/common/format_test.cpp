// format_text: printf into a string, never cut short.
#include "common/format.h"

#include <string>

#include <gtest/gtest.h>

TEST(FormatText, PrintsLikePrintfWithoutALengthLimit) {
    EXPECT_EQ(common::format_text("%s.L%02d", "LORENZ", 5), "LORENZ.L05");
    EXPECT_EQ(common::format_text("%lf\t%lf", 1.5, -0.25), "1.500000\t-0.250000");
    EXPECT_EQ(common::format_text("%s", ""), "");
    EXPECT_EQ(common::format_text("100%%"), "100%");
    // The largest double in fixed notation: 309 integer digits and six decimals.
    const std::string huge = common::format_text("%lf", 1.7976931348623157e308);
    EXPECT_EQ(huge.size(), 309u + 7u);
    EXPECT_EQ(huge.substr(huge.size() - 7), ".000000");
    const std::string name(5000, 'x');
    EXPECT_EQ(common::format_text("'%s'", name.c_str()), "'" + name + "'");
}
