/*
 * Turns the text of a glyph design into faces in one pass over its lines, with the last face and a
 * pointer to the glyph being filled as the only state. A face line must come before its glyphs,
 * and a glyph line before its rows. The first line that breaks a rule ends the parse with its
 * number; completeness is checked once every line has been read.
 */
#include "glyph_design.h"

#include <cstdlib>
#include <sstream>

namespace fontgen {

namespace {

bool is_row(const std::string& line) {
    return !line.empty() && line.find_first_not_of(".#") == std::string::npos;
}

// "space", "missing", "0xE5" or a single printable character.
bool glyph_code(const std::string& name, int& code) {
    if (name == "space") {
        code = ' ';
    } else if (name == "missing") {
        code = -1;
    } else if (name.size() == 1) {
        // Without the cast a byte above 127 could turn negative where char is signed, and 0xFF
        // would then equal the -1 of "missing".
        code = static_cast<unsigned char>(name[0]);
    } else if (name.size() == 4 && name.compare(0, 2, "0x") == 0) {
        code = static_cast<int>(std::strtol(name.c_str() + 2, nullptr, 16));
    } else {
        return false;
    }
    return code >= -1 && code <= 255;
}

}  // namespace

common::Result<std::vector<FaceDesign>> parse_font_design(std::string_view text) {
    std::vector<FaceDesign> faces;
    std::istringstream in{std::string(text)};
    std::string line;
    int line_number = 0;
    // Points into the last face, so it is cleared whenever a face is added: growing the vector may
    // move the faces.
    GlyphDesign* glyph = nullptr;
    auto fail = [&](const std::string& what) {
        return common::Failure{"line " + std::to_string(line_number) + ": " + what};
    };
    while (std::getline(in, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A blank or comment line also closes the glyph, so a row after it fails as outside a
        // glyph.
        if (line.empty() || line.compare(0, 2, "//") == 0) {
            glyph = nullptr;
            continue;
        }
        if (line.compare(0, 5, "face ") == 0) {
            FaceDesign face;
            std::istringstream words(line.substr(5));
            std::string height_word, gap_word;
            if (!(words >> face.size >> height_word >> face.height >> gap_word >> face.gap) ||
                height_word != "height" || gap_word != "gap" || face.size < 1 || face.height < 1 || face.gap < 0)
                return fail("expected \"face <size> height <rows> gap <columns>\"");
            faces.push_back(std::move(face));
            glyph = nullptr;
            continue;
        }
        if (line.compare(0, 6, "glyph ") == 0) {
            if (faces.empty()) return fail("glyph before the first face");
            int code = 0;
            if (!glyph_code(line.substr(6), code)) return fail("unknown glyph name \"" + line.substr(6) + "\"");
            FaceDesign& face = faces.back();
            if (code >= 0 && face.glyphs.count(code) != 0) return fail("glyph defined twice");
            // Indexing the map creates the entry, so a glyph line without rows already counts as
            // defined, with width 0.
            glyph = code < 0 ? &face.missing : &face.glyphs[code];
            continue;
        }
        if (is_row(line)) {
            if (glyph == nullptr) return fail("row outside a glyph");
            // The first row fixes the width that later rows must match.
            if (glyph->rows.empty()) glyph->width = static_cast<int>(line.size());
            if (static_cast<int>(line.size()) != glyph->width) return fail("rows of different widths");
            if (static_cast<int>(glyph->rows.size()) >= faces.back().height) return fail("more rows than the face is high");
            glyph->rows.push_back(line);
            continue;
        }
        return fail("cannot read \"" + line + "\"");
    }
    // Glyphs may come in any order, so gaps show only now. These failures name the face, since no
    // single line is at fault.
    for (const FaceDesign& face : faces) {
        for (int code = 32; code <= 126; ++code) {
            if (face.glyphs.count(code) == 0) {
                return common::Failure{"face " + std::to_string(face.size) + " has no glyph for code " +
                                       std::to_string(code)};
            }
        }
        if (face.missing.rows.empty()) {
            return common::Failure{"face " + std::to_string(face.size) + " has no glyph for missing characters"};
        }
    }
    if (faces.empty()) return common::Failure{"no face"};
    return faces;
}

}  // namespace fontgen
