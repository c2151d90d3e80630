/*
 * Turns pixel data held in memory into PNG files through libpng. Both public functions check their
 * arguments, build a table of row pointers and hand it to one shared writer, which owns the file
 * and the libpng state. Framebuffer snapshots are enlarged into rows of their own and carry a
 * palette, while RGB images are written straight from the caller's bytes. Failures come back as
 * results with a message.
 */
#include "platform/graphics/png_snapshot.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <png.h>

#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/standard_colours.h"

namespace platform {

namespace {

// Closes the file on every return from write_png, including the one reached through setjmp. The
// null test covers a failed fopen, since fclose must not be given null.
struct FileCloser {
    std::FILE* file;
    ~FileCloser() {
        if (file != nullptr) std::fclose(file);
    }
};

// Writes the rows (8-bit samples) as a PNG of the colour type given, with the
// palette for an indexed image. The rows are made before libpng starts, so that
// nothing it jumps over owns memory.
common::Result<void> write_png(const std::string& path, int width, int height, int colour_type,
                               const std::vector<png_bytep>& row_pointers, const std::vector<png_color>& palette) {
    FileCloser out{std::fopen(path.c_str(), "wb")};
    if (out.file == nullptr) return common::Failure{"cannot create " + path};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return common::Failure{"no memory for the PNG writer"};
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return common::Failure{"no memory for the PNG writer"};
    }
    // setjmp returns 0 at first; a libpng error later jumps back here with a nonzero value. `png`
    // and `info` are set before this point and not reassigned by the calls after it, so both can
    // still be destroyed here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return common::Failure{"error writing " + path};
    }
    png_init_io(png, out.file);
    png_set_IHDR(png, info, width, height, 8, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(row_pointers.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the file only now, and FileCloser ignores what fclose
    // returns.
    if (std::fflush(out.file) != 0) return common::Failure{"error writing " + path};
    return {};
}

}  // namespace

common::Result<void> save_png(const GraphicsSurface& surface, const std::string& path, int scale) {
    if (scale < 1 || scale > 8) return common::Failure{"scale must be 1 to 8"};
    const int width = screen_width * scale;
    const int height = screen_height * scale;

    std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(width));
    const auto pixels = surface.pixels();
    for (int y = 0; y < height; ++y) {
        // Integer division repeats source rows and columns: at scale 2, output row 5 reads
        // framebuffer row 2, which starts at index 1280.
        const std::uint8_t* source = &pixels[static_cast<std::size_t>(y / scale) * screen_width];
        for (int x = 0; x < width; ++x) rows[y][x] = source[x / scale];
    }
    std::vector<png_bytep> row_pointers(height);
    for (int y = 0; y < height; ++y) row_pointers[y] = rows[y].data();
    std::vector<png_color> colours(colour_count);
    for (int i = 0; i < colour_count; ++i) {
        // Palette entry i is colour number i, so samples need no translation.
        colours[i] = {standard_colours[i].red, standard_colours[i].green, standard_colours[i].blue};
    }
    return write_png(path, width, height, PNG_COLOR_TYPE_PALETTE, row_pointers, colours);
}

common::Result<void> save_rgb_png(int width, int height, std::span<const std::uint8_t> rgb,
                                  const std::string& path) {
    if (width < 1 || height < 1) return common::Failure{"an image needs at least one pixel"};
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    // The size must match exactly: a 2 by 2 image takes 12 bytes.
    if (rgb.size() != row_bytes * static_cast<std::size_t>(height)) {
        return common::Failure{"the pixels do not fill the image"};
    }
    std::vector<png_bytep> row_pointers(height);
    for (int y = 0; y < height; ++y) {
        // The cast only satisfies libpng's non-const row type; writing does not change the rows.
        row_pointers[y] = const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * row_bytes);
    }
    return write_png(path, width, height, PNG_COLOR_TYPE_RGB, row_pointers, {});
}

}  // namespace platform
