#include "platform/graphics/png_snapshot.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <png.h>

#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/standard_colours.h"

namespace platform {

namespace {

struct FileCloser {
    std::FILE* file;
    ~FileCloser() {
        if (file != nullptr) std::fclose(file);
    }
};

}  // namespace

common::Result<void> save_png(const GraphicsSurface& surface, const std::string& path, int scale) {
    if (scale < 1 || scale > 8) return common::Failure{"scale must be 1 to 8"};
    const int width = screen_width * scale;
    const int height = screen_height * scale;

    // Rows are made before libpng starts, so that nothing it jumps over owns memory.
    std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(width));
    const auto pixels = surface.pixels();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = &pixels[static_cast<std::size_t>(y / scale) * screen_width];
        for (int x = 0; x < width; ++x) rows[y][x] = source[x / scale];
    }
    std::vector<png_bytep> row_pointers(height);
    for (int y = 0; y < height; ++y) row_pointers[y] = rows[y].data();
    png_color colours[colour_count];
    for (int i = 0; i < colour_count; ++i) {
        colours[i] = {standard_colours[i].red, standard_colours[i].green, standard_colours[i].blue};
    }

    FileCloser out{std::fopen(path.c_str(), "wb")};
    if (out.file == nullptr) return common::Failure{"cannot create " + path};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return common::Failure{"no memory for the PNG writer"};
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return common::Failure{"no memory for the PNG writer"};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return common::Failure{"error writing " + path};
    }
    png_init_io(png, out.file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, colour_count);
    png_write_info(png, info);
    png_write_image(png, row_pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(out.file) != 0) return common::Failure{"error writing " + path};
    return {};
}

}  // namespace platform
