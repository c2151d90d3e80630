/*
 * Writes PNG files with save_png and save_rgb_png, reads them back with libpng and compares the
 * pixels with what went in. decode() turns a file into plain RGB bytes, so the checks do not
 * depend on how the file stores its colours. The last test covers the error messages for requests
 * that are refused.
 */
#include "platform/graphics/png_snapshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/standard_colours.h"
#include "tests/support/scratch_folder.h"

namespace {

// Rows follow one another from the top without padding, so pixel (x, y) starts at (y * width + x)
// * 3. A width of 0 means the file could not be read.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel
};

Decoded decode(const std::string& path) {
    Decoded out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    // The format must be set between the two reading calls: the first fills in the file's own, and
    // PNG_IMAGE_SIZE and the second go by the one set here.
    image.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps. On failure a new empty result is returned,
    // so the buffer already resized does not pass for an image.
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return {};
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

TEST(PngSnapshot, WritesTheFramebufferInTheStandardColoursAtEachScale) {
    platform::GraphicsSurface surface;
    surface.open();
    for (int c = 0; c < 16; ++c) {
        surface.set_fill_colour(c);
        // Sixteen bars of 40 columns fill the 640 exactly, one for each colour.
        surface.bar(c * 40, 0, c * 40 + 39, 479);
    }
    const test_support::ScratchFolder folder;
    for (int scale : {1, 2}) {
        const std::string path = folder.file("scale_" + std::to_string(scale) + ".png");
        const common::Result<void> saved = platform::save_png(surface, path, scale);
        ASSERT_TRUE(saved) << saved.message();
        const Decoded png = decode(path);
        // Removed as soon as it is decoded, because a failing ASSERT below leaves the test at
        // once.
        std::filesystem::remove(path);
        ASSERT_EQ(png.width, 640 * scale);
        ASSERT_EQ(png.height, 480 * scale);
        for (int c = 0; c < 16; ++c) {
            // The first and last column of each bar, where a scaling error would show the
            // neighbour's colour. At scale 2 colour 1 covers columns 80 to 159: (40 + 39) * 2 + 1
            // = 159. The last row is read, so the rows above it must all have the right length.
            for (int x : {c * 40 * scale, (c * 40 + 39) * scale + scale - 1}) {
                const std::size_t at = (static_cast<std::size_t>(png.height - 1) * png.width + x) * 3;
                EXPECT_EQ(png.rgb[at], platform::standard_colours[c].red) << "colour " << c << " x " << x;
                EXPECT_EQ(png.rgb[at + 1], platform::standard_colours[c].green) << "colour " << c;
                EXPECT_EQ(png.rgb[at + 2], platform::standard_colours[c].blue) << "colour " << c;
            }
        }
    }
}

TEST(PngSnapshot, WritesAnRgbImageAsItIs) {
    // 3 x 2 pixels, each of its own colour, so that a swapped row, column or channel shows.
    const std::vector<std::uint8_t> rgb = {255, 0, 0,   0, 255, 0,   0, 0, 255,
                                           1,   2, 3,   250, 128, 7, 255, 255, 255};
    const test_support::ScratchFolder folder;
    const std::string path = folder.file("rgb.png");
    const common::Result<void> saved = platform::save_rgb_png(3, 2, rgb, path);
    ASSERT_TRUE(saved) << saved.message();
    const Decoded png = decode(path);
    EXPECT_EQ(png.width, 3);
    EXPECT_EQ(png.height, 2);
    EXPECT_EQ(png.rgb, rgb);
}

TEST(PngSnapshot, ReportsWhatItCannotDo) {
    platform::GraphicsSurface surface;
    EXPECT_EQ(platform::save_png(surface, "no-such-folder/x/card.png", 1).message(),
              "cannot create no-such-folder/x/card.png");
    EXPECT_EQ(platform::save_png(surface, "card.png", 0).message(), "scale must be 1 to 8");
    // 0 and 9 are the values just outside the accepted range at either end.
    EXPECT_EQ(platform::save_png(surface, "card.png", 9).message(), "scale must be 1 to 8");

    const std::vector<std::uint8_t> two_pixels(6, 0);
    EXPECT_EQ(platform::save_rgb_png(2, 1, two_pixels, "no-such-folder/x/shot.png").message(),
              "cannot create no-such-folder/x/shot.png");
    // Six bytes are two pixels, enough for 2 by 1 above, while 3 by 1 needs nine.
    EXPECT_EQ(platform::save_rgb_png(3, 1, two_pixels, "shot.png").message(), "the pixels do not fill the image");
    EXPECT_EQ(platform::save_rgb_png(0, 0, {}, "shot.png").message(), "an image needs at least one pixel");
    // The size checks must come before the file is created, so that a refused image leaves no file
    // behind.
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

}  // namespace
