// Code page 437: the character set of the programs' texts.
//
// Texts inside the programs are CP437 bytes; what leaves the program for a modern
// terminal or a log is Unicode. This module owns that one mapping. Control bytes
// 0x01..0x1F and 0x7F map to the glyphs the PC showed for them; 0x00 and the blank
// 0xFF map to a plain space, since both were shown as an empty cell.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The Unicode code point shown for one CP437 byte.
char32_t cp437_to_unicode(unsigned char byte);

// A CP437 text as UTF-8.
std::string cp437_to_utf8(std::string_view text);

// One code point as UTF-8 (code points above U+10FFFF give U+FFFD).
std::string utf8_encode(char32_t code_point);

}  // namespace platform
