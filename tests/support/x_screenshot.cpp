#include "tests/support/x_screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <memory>

namespace test_support {

namespace {

// Xlib's own handler ends the process on any error, such as a window that closed
// between finding and grabbing it; the calls' results say enough here.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

class XErrorsIgnored {
public:
    XErrorsIgnored() : previous_(XSetErrorHandler(ignore_x_error)) {}
    ~XErrorsIgnored() { XSetErrorHandler(previous_); }
    XErrorsIgnored(const XErrorsIgnored&) = delete;
    XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

private:
    int (*previous_)(Display*, XErrorEvent*);
};

// The 8-bit value of a colour channel given by its mask in a TrueColor pixel.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255UL / max);
}

}  // namespace

std::optional<WindowImage> grab_window(const std::string& display_name, unsigned long window, std::string& error) {
    // Declared first so that it is still in force while the display is closed.
    const XErrorsIgnored errors_ignored;
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(display_name.c_str()), XCloseDisplay);
    if (!display) {
        error = "cannot open display " + display_name;
        return std::nullopt;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), window, &attributes)) {
        error = "no such window";
        return std::nullopt;
    }
    XImage* image = XGetImage(display.get(), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) {
        error = "cannot read the window's pixels";
        return std::nullopt;
    }
    WindowImage result;
    result.width = attributes.width;
    result.height = attributes.height;
    result.rgb.resize(static_cast<std::size_t>(result.width) * result.height * 3);
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            std::uint8_t* out = &result.rgb[(static_cast<std::size_t>(y) * result.width + x) * 3];
            out[0] = channel(pixel, image->red_mask);
            out[1] = channel(pixel, image->green_mask);
            out[2] = channel(pixel, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return result;
}

bool save_png(const WindowImage& image, const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) {
        error = "cannot finish " + path;
        return false;
    }
    return true;
}

}  // namespace test_support
