// Reading the small font's design file (small_font.glyphs): faces of pixel pictures,
// one picture per glyph. Shared by the build tool that turns the designs into the
// stroke table and by the test that checks the drawn font against the designs.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace fontgen {

struct GlyphDesign {
    int width = 0;
    std::vector<std::string> rows;  // '#' inked, '.' blank; may be fewer than the face's height

    bool inked(int x, int y) const {
        return y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < width && rows[y][x] == '#';
    }
};

struct FaceDesign {
    int size = 0;
    int height = 0;  // rows from the top of the capitals to the bottom of the descenders
    int gap = 0;     // blank columns after every glyph
    std::map<int, GlyphDesign> glyphs;  // by CP437 code
    GlyphDesign missing;                // drawn for a byte without a glyph
};

// Parses the whole design text into its faces; fails with a message naming the line.
common::Result<std::vector<FaceDesign>> parse_font_design(std::string_view text);

}  // namespace fontgen
