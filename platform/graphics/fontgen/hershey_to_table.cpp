// Build tool: turns Hershey font files (.jhf) into the C++ glyph table of the
// workbench's stroked font.
//
//   hershey_to_table <roman.jhf> <greek.jhf> <output.cpp>
//
// A .jhf record is a 5-character glyph number, a 3-character count of coordinate
// pairs, then the pairs, each two characters whose codes minus 'R' give x and y.
// The first pair is the glyph's left and right edge; the pair " R" lifts the pen.
// Long records may continue on the next line; line ends inside a record are skipped.
//
// The Roman file holds ASCII 32 to 126 in order. From the Greek file, which follows
// the same order with Greek letters in the places of the Latin ones, the letter in
// the place of 's' becomes sigma (CP437 0xE5). The degree sign (0xF8) is a small
// circle and the superscript two (0xFD) the Roman '2' at two thirds of its size,
// raised to the top of the capitals.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "platform/files.h"

namespace {

constexpr int pen_up = -128;

struct Point {
    int x;
    int y;
};

struct Glyph {
    bool defined = false;
    int left = 0;
    int right = 0;
    std::vector<Point> points;  // x == pen_up lifts the pen
};

// The glyphs of a font file's text, in the order of its records; `path` names the
// file in the failure.
common::Result<std::vector<Glyph>> parse_glyphs(std::string_view text, const std::string& path) {
    std::vector<Glyph> glyphs;
    std::size_t at = 0;
    auto next_char = [&](char& c) {
        while (at < text.size() && (text[at] == '\n' || text[at] == '\r')) ++at;
        if (at >= text.size()) return false;
        c = text[at++];
        return true;
    };
    while (true) {
        while (at < text.size() && (text[at] == '\n' || text[at] == '\r')) ++at;
        if (at >= text.size()) break;
        std::string header;
        char c;
        for (int i = 0; i < 8 && next_char(c); ++i) header += c;
        if (header.size() < 8) return common::Failure{path + ": truncated record header"};
        const int pairs = std::stoi(header.substr(5, 3));
        if (pairs < 1) return common::Failure{path + ": record without edges"};
        Glyph glyph;
        glyph.defined = true;
        for (int i = 0; i < pairs; ++i) {
            char cx, cy;
            if (!next_char(cx) || !next_char(cy)) return common::Failure{path + ": truncated record"};
            if (i == 0) {
                glyph.left = cx - 'R';
                glyph.right = cy - 'R';
            } else if (cx == ' ' && cy == 'R') {
                glyph.points.push_back({pen_up, 0});
            } else {
                glyph.points.push_back({cx - 'R', cy - 'R'});
            }
        }
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

common::Result<std::vector<Glyph>> read_glyphs(const std::string& path) {
    const common::Result<std::string> text = platform::read_file(path);
    if (!text) return common::Failure{"cannot read " + path + " (" + text.message() + ")"};
    return parse_glyphs(*text, path);
}

Glyph degree_sign() {
    Glyph glyph;
    glyph.defined = true;
    glyph.left = -6;
    glyph.right = 6;
    constexpr int steps = 12;
    constexpr double radius = 4.0, centre_y = -8.0;
    for (int i = 0; i <= steps; ++i) {
        const double angle = 2.0 * 3.141592653589793 * i / steps;
        glyph.points.push_back({static_cast<int>(std::lround(radius * std::cos(angle))),
                                static_cast<int>(std::lround(centre_y + radius * std::sin(angle)))});
    }
    return glyph;
}

// The glyph scaled by `factor` about the top of the capitals (y = -12).
Glyph superscript_of(const Glyph& base, double factor) {
    Glyph glyph;
    glyph.defined = true;
    glyph.left = static_cast<int>(std::lround(base.left * factor));
    glyph.right = static_cast<int>(std::lround(base.right * factor));
    for (const Point& p : base.points) {
        if (p.x == pen_up) {
            glyph.points.push_back(p);
            continue;
        }
        glyph.points.push_back({static_cast<int>(std::lround(p.x * factor)),
                                static_cast<int>(std::lround(-12.0 + (p.y + 12.0) * factor))});
    }
    return glyph;
}

void write_table(std::ostream& out, const std::vector<Glyph>& font) {
    out << "// Generated at build time by hershey_to_table from the Hershey simplex Roman\n"
           "// and Greek fonts. Do not edit.\n"
           "#include \"platform/graphics/stroked_font.h\"\n\n"
           "namespace platform {\n\nnamespace {\n\n"
           "constexpr StrokePoint points[] = {\n";
    std::vector<std::size_t> first(font.size(), 0);
    std::size_t total = 0;
    for (std::size_t code = 0; code < font.size(); ++code) {
        first[code] = total;
        if (font[code].points.empty()) continue;
        out << "    // " << code << "\n   ";
        for (const Point& p : font[code].points) {
            out << " {" << p.x << ", " << p.y << "},";
            ++total;
        }
        out << "\n";
    }
    if (total == 0) out << "    {0, 0},\n";
    out << "};\n\nconstexpr StrokedGlyph glyphs[256] = {\n";
    for (std::size_t code = 0; code < font.size(); ++code) {
        const Glyph& g = font[code];
        out << "    {" << (g.defined ? "true" : "false") << ", " << g.left << ", " << g.right << ", "
            << first[code] << ", " << g.points.size() << "},  // " << code << "\n";
    }
    out << "};\n\n}  // namespace\n\n"
           "const StrokedFontTable& stroked_font_table() {\n"
           "    static const StrokedFontTable table{glyphs, points, "
        << total << "};\n    return table;\n}\n\n}  // namespace platform\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: hershey_to_table <roman.jhf> <greek.jhf> <output.cpp>\n";
        return 2;
    }
    const common::Result<std::vector<Glyph>> roman_file = read_glyphs(argv[1]);
    const common::Result<std::vector<Glyph>> greek_file = read_glyphs(argv[2]);
    for (const auto* file : {&roman_file, &greek_file}) {
        if (!*file) {
            std::cerr << "hershey_to_table: " << file->message() << "\n";
            return 1;
        }
    }
    const std::vector<Glyph>& roman = *roman_file;
    const std::vector<Glyph>& greek = *greek_file;
    if (roman.size() < 95 || greek.size() < 95) {
        std::cerr << "hershey_to_table: a font file holds fewer than 95 glyphs\n";
        return 1;
    }
    std::vector<Glyph> font(256);
    for (int code = 32; code <= 126; ++code) font[code] = roman[code - 32];
    font[0xE5] = greek['s' - 32];
    font[0xF8] = degree_sign();
    font[0xFD] = superscript_of(roman['2' - 32], 0.65);

    std::ostringstream table;
    write_table(table, font);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << table.str();
    if (!out) {
        std::cerr << "hershey_to_table: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
