// The small stroked font: one vector font embedded in the program, drawn with
// 1-pixel lines.
//
// The font has two faces, each drawn on the pixel grid of one size: size 4 (9 rows
// from the top of the capitals to the bottom of the descenders) and size 6 (12
// rows). At those sizes every stroke joins whole pixel positions and every glyph
// starts at a whole pixel, so a word is drawn with the same pixels wherever it
// stands. Other sizes scale the strokes of the nearer face. The designs are in
// fontgen/small_font.glyphs; the build traces them into the stroke table.
//
// Characters are CP437 bytes: ASCII 32 to 126, the sigma 0xE5, the degree sign 0xF8
// and the superscript two 0xFD. A byte without a glyph is drawn as a hollow box, so
// that a character that cannot be shown is still seen to be there.
//
// The workbench's layout is built on these metrics: "Pp" is 12 pixels high and "ABC"
// 25 wide at size 6, and "Pp" is 11 wide at size 4.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace platform {

// ---- The generated table ---------------------------------------------------

// One straight stroke, in pixels from the glyph's top-left corner at its face's size.
struct GlyphStroke {
    std::int8_t x1, y1, x2, y2;
};

struct FaceGlyph {
    bool defined;
    std::uint8_t width;  // inked columns; the advance adds the face's gap
    std::uint16_t first_stroke;
    std::uint16_t stroke_count;
};

struct FontFace {
    int size;
    int height;
    int gap;
    const FaceGlyph* glyphs;  // 256 entries, indexed by the CP437 byte
    FaceGlyph missing;
};

// Made by the build from the design file, faces in increasing size.
std::span<const FontFace> font_faces();
std::span<const GlyphStroke> font_strokes();

// ---- Metrics and strokes at a size -----------------------------------------

bool font_has_glyph(unsigned char character);

// Pixels from one glyph's origin to the next one's at `size`.
int glyph_advance(unsigned char character, int size);
// Blank columns at the right of the glyph's cell at `size`.
int glyph_gap(unsigned char character, int size);
int text_advance(std::string_view text, int size);
// Height of any text at `size`: the face's full height.
int font_height_pixels(int size);

// Calls `segment` with the end points of every stroke of `character` at `size`, in
// pixels from the glyph's top-left corner.
using StrokeSegment = std::function<void(int x1, int y1, int x2, int y2)>;
void for_each_stroke(unsigned char character, int size, const StrokeSegment& segment);

}  // namespace platform
