#include "platform/graphics/sdl_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WindowScale, IsTheLargestWholeFactorThatFitsTheDesktop) {
    struct Case {
        int desktop_width, desktop_height, scale;
    };
    const Case cases[] = {{1920, 1080, 2}, {1920, 1040, 2}, {1366, 768, 1}, {1280, 1024, 2},
                          {3840, 2160, 4}, {640, 480, 1},   {320, 200, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::window_scale_for_desktop(640, 480, c.desktop_width, c.desktop_height), c.scale)
            << c.desktop_width << "x" << c.desktop_height;
    }
}

// A resized window shows the picture at the largest whole factor that fits it,
// centred; never below 1.
TEST(PicturePlacement, LargestWholeFactorCentred) {
    struct Case {
        int area_width, area_height, left, top, scale;
    };
    const Case cases[] = {{640, 480, 0, 0, 1},     {1280, 960, 0, 0, 2},   {1300, 1000, 10, 20, 2},
                          {1919, 1080, 319, 60, 2},  {1920, 1440, 0, 0, 3},  {700, 2000, 30, 760, 1},
                          {320, 200, -160, -140, 1}};
    for (const Case& c : cases) {
        const platform::PicturePlacement p = platform::place_picture_in(640, 480, c.area_width, c.area_height);
        EXPECT_EQ(p.scale, c.scale) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(p.left, c.left) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(p.top, c.top) << c.area_width << "x" << c.area_height;
    }
}

// Unset or empty: the scale that fits the desktop (0). Otherwise exactly the digits
// of a whole number from 1 to 16; anything else is refused with the value named.
TEST(WindowScale, AskedForAsAWholeNumberFrom1To16AndAnythingElseRefused) {
    struct Case {
        const char* text;
        int scale;  // -1: refused
    };
    const Case cases[] = {{"1", 1},   {"3", 3},    {"16", 16}, {"07", 7},   {nullptr, 0}, {"", 0},
                          {"0", -1},  {"17", -1},  {"-2", -1}, {"2x", -1},  {"abc", -1},  {"2.0", -1},
                          {" 2", -1}, {"+2", -1},  {"2 ", -1}, {"two", -1}, {"99999999999999999999", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(unset)");
        const common::Result<int> scale = platform::scale_from_setting(c.text);
        if (c.scale >= 0) {
            ASSERT_TRUE(scale) << scale.message();
            EXPECT_EQ(*scale, c.scale);
        } else {
            ASSERT_FALSE(scale);
            EXPECT_EQ(scale.message(), std::string("VORTELIX_SCALE MUST BE A WHOLE NUMBER FROM 1 TO 16: ") + c.text);
        }
    }
}

// A scale asked for that would make the window larger than the desktop comes down
// to the largest that fits; one that fits, and the desktop's own, stay.
TEST(WindowScale, AScaleTooLargeForTheDesktopIsTakenDownToTheLargestThatFits) {
    struct Case {
        int asked, desktop_width, desktop_height, scale;
    };
    const Case cases[] = {{5, 1600, 1200, 2}, {2, 1600, 1200, 2}, {1, 1600, 1200, 1},
                          {0, 1600, 1200, 2}, {16, 640, 480, 1},  {3, 3840, 2160, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::window_scale(c.asked, 640, 480, c.desktop_width, c.desktop_height), c.scale)
            << c.asked << " on " << c.desktop_width << "x" << c.desktop_height;
    }
}

TEST(TextInputKeys, AsciiAndTheThreeCp437CharactersComeThrough) {
    struct Case {
        const char* utf8;
        std::vector<int> keys;
    };
    const Case cases[] = {{"a", {'a'}},
                          {"Xy1.", {'X', 'y', '1', '.'}},
                          {"\xCF\x83", {0xE5}},                   // sigma
                          {"\xC2\xB0", {0xF8}},                   // degree sign
                          {"\xC2\xB2", {0xFD}},                   // superscript two
                          {"\xC3\xA9z", {'z'}},                   // e acute: no code, dropped
                          {"\xE2\x82\xAC!", {'!'}},               // euro sign: dropped
                          {"\xF0\x9F\x98\x80q", {'q'}},           // emoji: dropped
                          {"", {}}};
    for (const Case& c : cases) EXPECT_EQ(platform::keys_from_text_input(c.utf8), c.keys) << c.utf8;
}

}  // namespace
