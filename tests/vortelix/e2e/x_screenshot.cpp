/*
 * Copies a window's pixels out of an X server and writes such a copy as a PNG. The capture opens
 * its own connection to the display for each call, reads the window as one image and turns every
 * pixel into three bytes through the image's colour masks. The PNG writer takes that row-by-row
 * buffer as it is, so width, height and buffer size must agree.
 */
#include "x_screenshot.h"

#include <cstdio>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

namespace e2e {

namespace {

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// The position of the lowest set bit of a colour mask, and its width.
void mask_shift(unsigned long mask, int& shift, int& bits) {
    shift = 0;
    bits = 0;
    while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
    while (mask & 1) mask >>= 1, ++bits;
}

// Scales a channel of any width to 0..255: mask 0xF800 gives shift 11 and 5 bits, so a value of 16
// becomes 16 * 255 / 31 = 131 and 31 becomes 255. An empty mask gives 0, which also avoids
// dividing by zero.
unsigned char channel(unsigned long pixel, unsigned long mask) {
    int shift, bits;
    mask_shift(mask, shift, bits);
    if (bits == 0) return 0;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<unsigned char>(value * 255 / ((1ul << bits) - 1));
}

}  // namespace

std::optional<WindowImage> capture_window(const std::string& display_name, unsigned long window_id) {
    Display* display = XOpenDisplay(display_name.c_str());
    if (!display) return std::nullopt;
    // Xlib's default handler ends the process on an error such as a bad window id; with this one
    // the failed call just returns zero or null. The handler is process-wide and stays set.
    XSetErrorHandler(ignore_x_errors);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window_id, &attributes)) {
        image = XGetImage(display, window_id, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    }
    if (!image) {
        XCloseDisplay(display);
        return std::nullopt;
    }
    WindowImage captured;
    captured.width = attributes.width;
    captured.height = attributes.height;
    captured.rgb.reserve(static_cast<std::size_t>(captured.width) * captured.height * 3);
    for (int y = 0; y < captured.height; ++y) {
        for (int x = 0; x < captured.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            captured.rgb.push_back(channel(pixel, image->red_mask));
            captured.rgb.push_back(channel(pixel, image->green_mask));
            captured.rgb.push_back(channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return captured;
}

bool save_png(const WindowImage& image, const std::string& path) {
    const int width = image.width, height = image.height;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in the calls below jumps back to this setjmp, so the same branch cleans up
    // after a failed set-up and a failed write.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(&image.rgb[static_cast<std::size_t>(y) * width * 3]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

}  // namespace e2e
