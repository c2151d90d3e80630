// The small stroked font: one vector font embedded in the program, drawn with
// 1-pixel lines at any size.
//
// Glyphs come from the public-domain Hershey fonts (simplex Roman for ASCII 32 to
// 126, the simplex Greek sigma for CP437 0xE5), with the degree sign 0xF8 and the
// superscript two 0xFD made from strokes; the build turns them into a table
// (fontgen/). A byte without a glyph is drawn as a small hollow box, so that a
// character that cannot be shown is still seen to be there.
//
// Coordinates are Hershey units: x to the right from the glyph's left edge, y
// downwards from the top of the capitals. The font is 28 units high, from the top
// of the capitals to the bottom of the descenders. Size n draws one unit as
// 5n/72 pixels, so size 6 is 1.5 times size 4; at size 6 "Pp" is 12 pixels high
// and "ABC" 25 wide, which the workbench's layout is built on.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

// ---- The generated table ---------------------------------------------------

// One point of a glyph's strokes, in units relative to the Hershey origin (the
// glyph's centre, the font's middle line). x == stroke_pen_up lifts the pen.
struct StrokePoint {
    std::int8_t x;
    std::int8_t y;
};
inline constexpr std::int8_t stroke_pen_up = -128;

struct StrokedGlyph {
    bool defined;
    std::int8_t left;    // left edge, relative to the Hershey origin
    std::int8_t right;   // right edge; the advance is right - left
    std::uint16_t first_point;
    std::uint16_t point_count;
};

struct StrokedFontTable {
    const StrokedGlyph* glyphs;  // 256 entries, indexed by the CP437 byte
    const StrokePoint* points;
    std::uint32_t point_total;
};

// Made by the build from the Hershey font files.
const StrokedFontTable& stroked_font_table();

// ---- Metrics and strokes ---------------------------------------------------

// Hershey y of the top of the capitals and of the bottom of the descenders.
inline constexpr int font_top_units = -12;
inline constexpr int font_bottom_units = 16;
inline constexpr int font_height_units = font_bottom_units - font_top_units;

bool font_has_glyph(unsigned char character);
int glyph_advance_units(unsigned char character);
int text_advance_units(std::string_view text);

// round(units * 5 * size / 72), halves away from minus infinity.
int font_units_to_pixels(int units, int size);
// Height of any text at `size`: the font's full height.
int font_height_pixels(int size);

// Calls `segment` with the end points of every stroke of `character`, in units
// from the glyph's left edge (x) and the top of the capitals (y).
using StrokeSegment = std::function<void(int x1, int y1, int x2, int y2)>;
void for_each_stroke(unsigned char character, const StrokeSegment& segment);

}  // namespace platform
