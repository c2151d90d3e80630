// Build tool: traces the small font's pixel designs into straight strokes and
// writes them as the C++ table the graphics surface draws from.
//
//   glyphs_to_table <small_font.glyphs> <output.cpp>
//
// Each inked pixel is covered by a stroke along a row, a column or a diagonal:
// from the first uncovered pixel in reading order, the longest run of inked pixels
// through it in one of those four directions becomes a stroke (the run that covers
// most pixels not yet covered; rows and columns before diagonals on a tie). Such
// strokes join whole pixel positions, so drawn with 1-pixel lines at the design's
// own size they give back exactly the designed pixels.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "glyph_design.h"
#include "platform/files.h"

namespace {

struct Stroke {
    int x1, y1, x2, y2;
};

std::vector<Stroke> trace(const fontgen::GlyphDesign& glyph) {
    const int rows = static_cast<int>(glyph.rows.size());
    std::vector<std::vector<bool>> covered(rows, std::vector<bool>(glyph.width, false));
    static constexpr int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    std::vector<Stroke> strokes;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (!glyph.inked(x, y) || covered[y][x]) continue;
            Stroke best{x, y, x, y};
            int best_new = 0, best_length = 0;
            for (const auto& d : directions) {
                int ax = x, ay = y, bx = x, by = y;
                while (glyph.inked(ax - d[0], ay - d[1])) ax -= d[0], ay -= d[1];
                while (glyph.inked(bx + d[0], by + d[1])) bx += d[0], by += d[1];
                int fresh = 0, length = 0;
                for (int px = ax, py = ay;; px += d[0], py += d[1]) {
                    ++length;
                    if (!covered[py][px]) ++fresh;
                    if (px == bx && py == by) break;
                }
                if (fresh > best_new || (fresh == best_new && length > best_length)) {
                    best = {ax, ay, bx, by};
                    best_new = fresh;
                    best_length = length;
                }
            }
            const int steps = std::max(std::abs(best.x2 - best.x1), std::abs(best.y2 - best.y1));
            for (int i = 0; i <= steps; ++i) {
                const int px = best.x1 + (steps == 0 ? 0 : (best.x2 - best.x1) / steps * i);
                const int py = best.y1 + (steps == 0 ? 0 : (best.y2 - best.y1) / steps * i);
                covered[py][px] = true;
            }
            strokes.push_back(best);
        }
    }
    return strokes;
}

struct TracedGlyph {
    bool defined = false;
    int width = 0;
    std::size_t first = 0;
    std::size_t count = 0;
};

void write_table(std::ostream& out, const std::vector<fontgen::FaceDesign>& faces) {
    out << "// Generated at build time by glyphs_to_table from small_font.glyphs. Do not edit.\n"
           "#include \"platform/graphics/stroked_font.h\"\n\n"
           "namespace platform {\n\nnamespace {\n\n";
    std::vector<Stroke> strokes;
    std::vector<std::vector<TracedGlyph>> glyphs(faces.size(), std::vector<TracedGlyph>(257));
    for (std::size_t f = 0; f < faces.size(); ++f) {
        for (int code = -1; code <= 255; ++code) {
            const auto found = faces[f].glyphs.find(code);
            const fontgen::GlyphDesign* design = code < 0 ? &faces[f].missing
                                                 : found == faces[f].glyphs.end() ? nullptr
                                                                                  : &found->second;
            if (design == nullptr) continue;
            TracedGlyph& traced = glyphs[f][code + 1];
            traced.defined = true;
            traced.width = design->width;
            traced.first = strokes.size();
            for (const Stroke& s : trace(*design)) strokes.push_back(s);
            traced.count = strokes.size() - traced.first;
        }
    }
    out << "constexpr GlyphStroke strokes[] = {\n";
    for (const Stroke& s : strokes) out << "    {" << s.x1 << ", " << s.y1 << ", " << s.x2 << ", " << s.y2 << "},\n";
    out << "};\n\n";
    auto glyph_line = [&](const TracedGlyph& g) {
        std::ostringstream line;
        line << "{" << (g.defined ? "true" : "false") << ", " << g.width << ", " << g.first << ", " << g.count << "}";
        return line.str();
    };
    for (std::size_t f = 0; f < faces.size(); ++f) {
        out << "constexpr FaceGlyph face" << f << "_glyphs[256] = {\n";
        for (int code = 0; code <= 255; ++code) out << "    " << glyph_line(glyphs[f][code + 1]) << ",  // " << code << "\n";
        out << "};\n\n";
    }
    out << "constexpr FontFace faces[] = {\n";
    for (std::size_t f = 0; f < faces.size(); ++f) {
        out << "    {" << faces[f].size << ", " << faces[f].height << ", " << faces[f].gap << ", face" << f
            << "_glyphs, " << glyph_line(glyphs[f][0]) << "},\n";
    }
    out << "};\n\n}  // namespace\n\n"
           "std::span<const FontFace> font_faces() { return faces; }\n\n"
           "std::span<const GlyphStroke> font_strokes() { return strokes; }\n\n"
           "}  // namespace platform\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: glyphs_to_table <small_font.glyphs> <output.cpp>\n";
        return 2;
    }
    const auto design = platform::read_file(argv[1]);
    if (!design) {
        std::cerr << "glyphs_to_table: cannot read " << argv[1] << ": " << design.failure().message << "\n";
        return 1;
    }
    const common::Result<std::vector<fontgen::FaceDesign>> parsed = fontgen::parse_font_design(design.value());
    if (!parsed) {
        std::cerr << argv[1] << ": " << parsed.message() << "\n";
        return 1;
    }
    const std::vector<fontgen::FaceDesign>& faces = *parsed;
    std::ostringstream table;
    write_table(table, faces);
    const common::Result<void> written = platform::replace_file(argv[2], table.str());
    if (!written) {
        std::cerr << "glyphs_to_table: cannot write " << argv[2] << ": " << written.message() << "\n";
        return 1;
    }
    return 0;
}
