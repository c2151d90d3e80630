// The CP437 to Unicode mapping used for the terminal and for plain text lines.
#include <set>

#include <gtest/gtest.h>

#include "platform/console/cp437.h"

namespace {

struct Glyph {
    unsigned char byte;
    char32_t unicode;
};

TEST(Cp437, CharactersOfTheStatusScreenMapToTheirUnicodeEquivalents) {
    const Glyph glyphs[] = {
        {0xC9, 0x2554}, {0xBB, 0x2557}, {0xBC, 0x255D}, {0xC8, 0x255A}, {0xCD, 0x2550}, {0xBA, 0x2551},
        {0xC7, 0x255F}, {0xC4, 0x2500}, {0xB6, 0x2562}, {0xB0, 0x2591}, {0xDB, 0x2588}, {0xAF, 0x00BB},
        // Others the workbench uses: sigma, degree, superscript two.
        {0xE5, 0x03C3}, {0xF8, 0x00B0}, {0xFD, 0x00B2},
    };
    // The byte is widened to int because a stream would print an unsigned char as a character.
    for (const Glyph& g : glyphs)
        EXPECT_EQ(platform::cp437_to_unicode(g.byte), g.unicode) << "byte 0x" << std::hex << int(g.byte);
}

// 0x7F is left out of the ASCII range on purpose: the next test wants a glyph of 0x80 or above for
// it.
TEST(Cp437, BlanksShowAsSpacesAndAsciiStaysItself) {
    EXPECT_EQ(platform::cp437_to_unicode(0xFF), U' ');
    EXPECT_EQ(platform::cp437_to_unicode(0x00), U' ');
    for (int c = 0x20; c < 0x7F; ++c) EXPECT_EQ(platform::cp437_to_unicode(static_cast<unsigned char>(c)), char32_t(c));
}

// Leaving out the 95 printable ASCII bytes and the two blanks, 159 bytes remain, and no two may
// share a glyph; insert(u).second is false when one comes back.
TEST(Cp437, EveryOtherByteHasItsOwnNonAsciiGlyph) {
    std::set<char32_t> seen;
    for (int c = 0; c < 256; ++c) {
        if ((c >= 0x20 && c < 0x7F) || c == 0x00 || c == 0xFF) continue;
        const char32_t u = platform::cp437_to_unicode(static_cast<unsigned char>(c));
        EXPECT_GE(u, char32_t(0x80)) << "byte " << c;
        EXPECT_TRUE(seen.insert(u).second) << "byte " << c << " repeats a glyph";
    }
}

// Three box-drawing bytes become nine, as each of their characters takes three bytes in UTF-8.
TEST(Cp437, TextsConvertToUtf8) {
    EXPECT_EQ(platform::cp437_to_utf8("\xAF Working..."), "\xC2\xBB Working...");
    EXPECT_EQ(platform::cp437_to_utf8("\xC9\xCD\xBB"), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97");
    EXPECT_EQ(platform::cp437_to_utf8(""), "");
}

// One code point for each length from one to four bytes. 0x110000 is one past the last Unicode
// code point and becomes U+FFFD, the bytes EF BF BD.
TEST(Utf8, EncodesEachLengthAndReplacesImpossibleCodePoints) {
    EXPECT_EQ(platform::utf8_encode(U'A'), "A");
    EXPECT_EQ(platform::utf8_encode(0xBB), "\xC2\xBB");
    EXPECT_EQ(platform::utf8_encode(0x2588), "\xE2\x96\x88");
    EXPECT_EQ(platform::utf8_encode(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(platform::utf8_encode(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
