#include "platform/graphics/stroked_font.h"

#include <algorithm>

namespace platform {

namespace {

// The face drawn at `size`: the smallest face not below it, or the largest face, so
// that a larger size never draws smaller text.
const FontFace& face_for(int size) {
    const std::span<const FontFace> faces = font_faces();
    for (const FontFace& face : faces) {
        if (face.size >= size) return face;
    }
    return faces.back();
}

const FaceGlyph& glyph_of(const FontFace& face, unsigned char character) {
    const FaceGlyph& glyph = face.glyphs[character];
    return glyph.defined ? glyph : face.missing;
}

// A length of the face's grid at `size`: round(v * size / face size), halves up.
int scaled(int v, int size, const FontFace& face) {
    if (size == face.size) return v;
    return (2 * v * size + face.size) / (2 * face.size);
}

}  // namespace

bool font_has_glyph(unsigned char character) { return font_faces().front().glyphs[character].defined; }

int glyph_advance(unsigned char character, int size) {
    const FontFace& face = face_for(size);
    return std::max(1, scaled(glyph_of(face, character).width + face.gap, size, face));
}

int glyph_gap(unsigned char character, int size) {
    const FontFace& face = face_for(size);
    return glyph_advance(character, size) - scaled(glyph_of(face, character).width, size, face);
}

int text_advance(std::string_view text, int size) {
    int pixels = 0;
    for (char c : text) pixels += glyph_advance(static_cast<unsigned char>(c), size);
    return pixels;
}

int font_height_pixels(int size) {
    const FontFace& face = face_for(size);
    return scaled(face.height, size, face);
}

void for_each_stroke(unsigned char character, int size, const StrokeSegment& segment) {
    const FontFace& face = face_for(size);
    const FaceGlyph& glyph = glyph_of(face, character);
    const std::span<const GlyphStroke> strokes = font_strokes();
    for (int i = 0; i < glyph.stroke_count; ++i) {
        const GlyphStroke& s = strokes[glyph.first_stroke + i];
        segment(scaled(s.x1, size, face), scaled(s.y1, size, face), scaled(s.x2, size, face),
                scaled(s.y2, size, face));
    }
}

}  // namespace platform
