#include "platform/graphics/stroked_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graphics/graphics_surface.h"

namespace {

TEST(StrokedFont, HasAGlyphForEveryCharacterTheTextsUse) {
    for (int c = 32; c <= 126; ++c) EXPECT_TRUE(platform::font_has_glyph(static_cast<unsigned char>(c))) << c;
    for (int c : {0xE5, 0xF8, 0xFD}) EXPECT_TRUE(platform::font_has_glyph(static_cast<unsigned char>(c))) << c;
    for (int c : {0, 1, 27, 127, 0xAF, 0xFF}) EXPECT_FALSE(platform::font_has_glyph(static_cast<unsigned char>(c))) << c;
}

TEST(StrokedFont, EveryVisibleGlyphHasStrokesInsideItsCell) {
    for (int c = 33; c <= 255; ++c) {
        const auto character = static_cast<unsigned char>(c);
        if (!platform::font_has_glyph(character)) continue;
        int segments = 0;
        const int advance = platform::glyph_advance_units(character);
        platform::for_each_stroke(character, [&](int x1, int y1, int x2, int y2) {
            ++segments;
            for (auto [x, y] : {std::pair{x1, y1}, {x2, y2}}) {
                EXPECT_GE(x, 0) << c;
                EXPECT_LE(x, advance) << c;
                EXPECT_GE(y, -4) << c;  // brackets reach a little above the capitals
                EXPECT_LE(y, platform::font_height_units) << c;
            }
        });
        EXPECT_GT(segments, 0) << c;
    }
    int space_segments = 0;
    platform::for_each_stroke(' ', [&](int, int, int, int) { ++space_segments; });
    EXPECT_EQ(space_segments, 0);
    EXPECT_GT(platform::glyph_advance_units(' '), 0);
}

TEST(StrokedFont, TheDerivedGlyphsAreRaisedAndSmall) {
    for (int c : {0xF8, 0xFD}) {
        int lowest = -100;
        platform::for_each_stroke(static_cast<unsigned char>(c), [&](int, int y1, int, int y2) {
            lowest = std::max({lowest, y1, y2});
        });
        // Both stand above the middle of the capitals (21 units high).
        EXPECT_LT(lowest, 15) << c;
    }
}

TEST(StrokedFont, UnitsScaleBy5SizeOver72Rounded) {
    struct Case {
        int units, size, pixels;
    };
    const Case cases[] = {{28, 6, 12}, {28, 4, 8},  {60, 6, 25}, {0, 6, 0},
                          {-4, 6, -2}, {-5, 6, -2}, {36, 4, 10}, {72, 1, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::font_units_to_pixels(c.units, c.size), c.pixels)
            << c.units << " units at size " << c.size;
    }
    EXPECT_EQ(platform::font_height_pixels(6), 12);
    EXPECT_EQ(platform::font_height_pixels(4), 8);
}

// The metrics the workbench's layout is built on.
TEST(StrokedFont, MeasuresTheLayoutStringsOnTheSurface) {
    platform::GraphicsSurface surface;
    surface.open();
    surface.set_text_style(6);
    EXPECT_EQ(surface.text_height("Pp"), 12);
    EXPECT_EQ(surface.text_width("ABC"), 25);
    surface.set_text_style(4);
    EXPECT_EQ(surface.text_height("Pp"), 8);
    EXPECT_EQ(surface.text_width("Pp"), 11);
    EXPECT_EQ(surface.text_width("\x01"), platform::font_units_to_pixels(14, 4));  // the missing-glyph box
}

}  // namespace
