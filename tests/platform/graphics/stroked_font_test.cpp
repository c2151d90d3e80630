#include "platform/graphics/stroked_font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "glyph_design.h"
#include "platform/files.h"
#include "platform/graphics/graphics_surface.h"

namespace {

using platform::GraphicsSurface;
using platform::TextWeight;

std::vector<fontgen::FaceDesign> read_designs() {
    const auto text = platform::read_file(std::string(TOOLKIT_SOURCE_DIR) + "/platform/graphics/fontgen/small_font.glyphs");
    EXPECT_TRUE(text) << text.message();
    if (!text) return {};
    common::Result<std::vector<fontgen::FaceDesign>> faces = fontgen::parse_font_design(*text);
    EXPECT_TRUE(faces) << faces.message();
    return faces ? std::move(*faces) : std::vector<fontgen::FaceDesign>{};
}

// The inked pixels of a rectangle of the screen, relative to its top-left corner.
using Ink = std::set<std::pair<int, int>>;
Ink ink_in(const GraphicsSurface& surface, int left, int top, int width, int height) {
    Ink ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (surface.get_pixel(left + x, top + y) != 0) ink.insert({x, y});
    return ink;
}

Ink all_ink(const GraphicsSurface& surface) { return ink_in(surface, 0, 0, 640, 480); }

Ink drawn(GraphicsSurface& surface, int size, std::string_view text, TextWeight weight = TextWeight::normal) {
    surface.clear_viewport();
    surface.set_text_style(size);
    surface.out_text_xy(100, 100, text, weight);
    return all_ink(surface);
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface.open();
        surface.set_colour(15);
    }
    GraphicsSurface surface;
};

TEST(StrokedFont, HasAGlyphForEveryCharacterTheTextsUse) {
    for (int c = 32; c <= 126; ++c) EXPECT_TRUE(platform::font_has_glyph(static_cast<unsigned char>(c))) << c;
    for (int c : {0xE5, 0xF8, 0xFD}) EXPECT_TRUE(platform::font_has_glyph(static_cast<unsigned char>(c))) << c;
    for (int c : {0, 1, 27, 127, 0xAF, 0xFF}) EXPECT_FALSE(platform::font_has_glyph(static_cast<unsigned char>(c))) << c;
}

// At the two sizes the font is drawn for, every glyph is exactly its design: the
// traced strokes give back every designed pixel and no other, inside the glyph's
// cell of width + gap columns.
TEST_F(FontTest, EveryGlyphIsDrawnExactlyAsDesigned) {
    const std::vector<fontgen::FaceDesign> faces = read_designs();
    ASSERT_EQ(faces.size(), 2u);
    for (const fontgen::FaceDesign& face : faces) {
        auto check = [&](unsigned char character, const fontgen::GlyphDesign& design, const std::string& name) {
            Ink expected;
            for (int y = 0; y < static_cast<int>(design.rows.size()); ++y)
                for (int x = 0; x < design.width; ++x)
                    if (design.inked(x, y)) expected.insert({x + 100, y + 100});
            EXPECT_EQ(drawn(surface, face.size, std::string(1, static_cast<char>(character))), expected)
                << name << " at size " << face.size;
            EXPECT_EQ(platform::glyph_advance(character, face.size), design.width + face.gap) << name;
        };
        for (const auto& [code, design] : face.glyphs) check(static_cast<unsigned char>(code), design, std::to_string(code));
        check(0x01, face.missing, "the missing glyph");
        EXPECT_EQ(platform::font_height_pixels(face.size), face.height);
    }
}

// The metrics the workbench's layout is built on.
TEST_F(FontTest, MeasuresTheLayoutStrings) {
    surface.set_text_style(6);
    EXPECT_EQ(surface.text_height("Pp"), 12);
    EXPECT_EQ(surface.text_width("ABC"), 25);
    surface.set_text_style(4);
    EXPECT_EQ(surface.text_height("Pp"), 9);
    EXPECT_EQ(surface.text_width("Pp"), 11);
}

// The letters that a font scaled down to five pixels loses: at size 4, "s", "a" and
// "e" are three different pictures, and every dot of "." and ":" is at least two
// pixels in each direction.
TEST_F(FontTest, SmallLettersAndDotsStayDistinct) {
    for (int size : {4, 6}) {
        const Ink s = drawn(surface, size, "s"), a = drawn(surface, size, "a"), e = drawn(surface, size, "e");
        EXPECT_NE(s, a) << size;
        EXPECT_NE(s, e) << size;
        EXPECT_NE(a, e) << size;
        for (const char* dots : {".", ":"}) {
            const Ink ink = drawn(surface, size, dots);
            ASSERT_FALSE(ink.empty());
            // Each inked pixel has an inked neighbour to its right or left and one
            // above or below: no dot is a single row or column.
            for (auto [x, y] : ink) {
                EXPECT_TRUE(ink.count({x - 1, y}) || ink.count({x + 1, y})) << dots << " size " << size;
                EXPECT_TRUE(ink.count({x, y - 1}) || ink.count({x, y + 1})) << dots << " size " << size;
            }
        }
    }
}

// A word is the same picture wherever it starts: alone, or after any other text.
TEST_F(FontTest, AWordHasTheSamePixelsWhereverItStarts) {
    struct Case {
        const char* before;
        const char* word;
    };
    const Case cases[] = {{"Reconstruction ", "Delay"}, {"Estimate Reconstruct. ", "Delay"},
                          {"Enter reconstruction ", "delay"}, {"Analysis Time (# ", "sampling"},
                          {"Sampling Rate (Hz): ", "2.5"},     {"LORENZ", ".DAT"}};
    for (int size : {4, 6}) {
        for (TextWeight weight : {TextWeight::normal, TextWeight::bold}) {
            for (const Case& c : cases) {
                surface.set_text_style(size);
                const int offset = surface.text_width(c.before, weight);
                const int width = surface.text_width(c.word, weight);
                const int height = surface.text_height(c.word);
                drawn(surface, size, std::string(c.before) + c.word, weight);
                const Ink in_context = ink_in(surface, 100 + offset, 100, width, height);
                drawn(surface, size, c.word, weight);
                EXPECT_EQ(in_context, ink_in(surface, 100, 100, width, height))
                    << c.word << " after \"" << c.before << "\" at size " << size << (weight == TextWeight::bold ? " bold" : "");
            }
        }
    }
}

// Bold thickens every glyph inside its own cell: its last column stays blank, so
// neighbouring bold letters never touch. Size 6 has room for it in the cell; at
// size 4 bold takes one more column per glyph.
TEST_F(FontTest, BoldLettersNeverTouchTheirNeighbours) {
    for (int size : {4, 6}) {
        for (int c = 33; c <= 126; ++c) {
            const auto character = static_cast<unsigned char>(c);
            const std::string text(1, static_cast<char>(c));
            surface.set_text_style(size);
            const int step = surface.text_width(text, TextWeight::bold);
            const Ink ink = drawn(surface, size, text, TextWeight::bold);
            for (auto [x, y] : ink) {
                EXPECT_GE(x, 100) << text << " size " << size;
                EXPECT_LT(x, 100 + step - 1) << text << " size " << size;
            }
            if (size == 6) {
                EXPECT_EQ(step, platform::glyph_advance(character, size)) << text;
            }
        }
    }
}

TEST_F(FontTest, TheMissingGlyphIsABoxAndSpaceIsBlank) {
    EXPECT_EQ(drawn(surface, 6, "\x01"), drawn(surface, 6, "\x7F"));
    EXPECT_GT(drawn(surface, 6, "\x01").size(), 20u);
    EXPECT_TRUE(drawn(surface, 6, " ").empty());
    EXPECT_GT(platform::glyph_advance(' ', 4), 0);
}

// Sizes other than 4 and 6 scale the nearer face: larger sizes draw larger text.
TEST_F(FontTest, OtherSizesScaleTheNearerFace) {
    int previous_width = 0, previous_height = 0;
    for (int size = 1; size <= 10; ++size) {
        surface.set_text_style(size);
        const int width = surface.text_width("Analysis Time");
        const int height = surface.text_height("Pp");
        EXPECT_GE(width, previous_width) << size;
        EXPECT_GE(height, previous_height) << size;
        EXPECT_FALSE(drawn(surface, size, "Ag").empty()) << size;
        previous_width = width;
        previous_height = height;
    }
}

}  // namespace
