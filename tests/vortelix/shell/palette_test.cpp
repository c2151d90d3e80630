/*
 * Checks which colours choose_palette assigns for a given largest colour number. From 4 upwards
 * the whole table is fixed, while for 1 and 3 it holds just 0 and the largest number itself. Both
 * tests flatten the palette through one helper and compare it with a full table, and the constants
 * outside the palette are checked on their own.
 */
#include "vortelix/shell/palette.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Pairing the values with names makes a failed comparison print the role that differs. A field
// added to the palette goes unchecked until it is listed here and in both expected tables, in the
// same order.
std::vector<std::pair<std::string, int>> roles(const shell::Palette& p) {
    return {{"background", p.background}, {"panel", p.panel},
            {"highlight", p.highlight},   {"shadow", p.shadow},
            {"label", p.label},           {"value", p.value},
            {"disabled", p.disabled},     {"pressed label", p.pressed_label},
            {"title", p.title},           {"field", p.field},
            {"trace", p.trace},           {"second trace", p.second_trace},
            {"third trace", p.third_trace}};
}

TEST(ChoosePalette, ColourSchemeAboveFourColours) {
    const std::vector<std::pair<std::string, int>> expected = {
        {"background", 7}, {"panel", 7},         {"highlight", 15}, {"shadow", 8},
        {"label", 0},      {"value", 4},         {"disabled", 8},   {"pressed label", 1},
        {"title", 1},      {"field", 1},         {"trace", 10},     {"second trace", 14},
        {"third trace", 2}};
    // 4 is the lower edge of the colour scheme, just above the 3 tested below. The table does not
    // scale with it.
    for (int largest : {4, 15}) EXPECT_EQ(roles(shell::choose_palette(largest)), expected) << largest;
}

TEST(ChoosePalette, MonochromeSchemeUpToFourColours) {
    for (int highest : {1, 3}) {
        const shell::Palette p = shell::choose_palette(highest);
        const std::vector<std::pair<std::string, int>> expected = {
            {"background", highest}, {"panel", highest}, {"highlight", 0},     {"shadow", 0},
            {"label", 0},            {"value", 0},       {"disabled", 0},      {"pressed label", 0},
            {"title", 0},            {"field", 0},       {"trace", highest},   {"second trace", highest},
            {"third trace", highest}};
        EXPECT_EQ(roles(p), expected) << "largest colour " << highest;
    }
}

TEST(ChoosePalette, FixedColoursAreTheSameInBothSchemes) {
    EXPECT_EQ(shell::input_text_colour, 15);
    EXPECT_EQ(shell::input_erase_colour, 1);
    EXPECT_EQ(shell::progress_bar_colour, 14);
}

}  // namespace
