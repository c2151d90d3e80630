#include "platform/graphics/stroked_font.h"

namespace platform {

namespace {

// The box drawn for a byte without a glyph, in units (left, top, right, bottom).
constexpr int missing_left = 3, missing_top = 0, missing_right = 11, missing_bottom = 21;
constexpr int missing_advance = 14;

// floor(a / b) for b > 0.
int floor_divide(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return static_cast<int>(q);
}

}  // namespace

bool font_has_glyph(unsigned char character) {
    return stroked_font_table().glyphs[character].defined;
}

int glyph_advance_units(unsigned char character) {
    const StrokedGlyph& glyph = stroked_font_table().glyphs[character];
    if (!glyph.defined) return missing_advance;
    return glyph.right - glyph.left;
}

int text_advance_units(std::string_view text) {
    int units = 0;
    for (char c : text) units += glyph_advance_units(static_cast<unsigned char>(c));
    return units;
}

int font_units_to_pixels(int units, int size) {
    return floor_divide(static_cast<long long>(units) * 5 * size + 36, 72);
}

int font_height_pixels(int size) { return font_units_to_pixels(font_height_units, size); }

void for_each_stroke(unsigned char character, const StrokeSegment& segment) {
    const StrokedFontTable& table = stroked_font_table();
    const StrokedGlyph& glyph = table.glyphs[character];
    if (!glyph.defined) {
        segment(missing_left, missing_top, missing_right, missing_top);
        segment(missing_right, missing_top, missing_right, missing_bottom);
        segment(missing_right, missing_bottom, missing_left, missing_bottom);
        segment(missing_left, missing_bottom, missing_left, missing_top);
        return;
    }
    bool pen_down = false;
    int last_x = 0, last_y = 0;
    for (std::uint32_t i = 0; i < glyph.point_count; ++i) {
        const StrokePoint& p = table.points[glyph.first_point + i];
        if (p.x == stroke_pen_up) {
            pen_down = false;
            continue;
        }
        const int x = p.x - glyph.left;
        const int y = p.y - font_top_units;
        if (pen_down) segment(last_x, last_y, x, y);
        last_x = x;
        last_y = y;
        pen_down = true;
    }
}

}  // namespace platform
