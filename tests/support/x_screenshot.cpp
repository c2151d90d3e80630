#include "tests/support/x_screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

#include "platform/graphics/png_snapshot.h"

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

common::Result<WindowImage> grab_window(const std::string& display_name, unsigned long window) {
    // Declared first so that it is still in force while the display is closed.
    const XErrorsIgnored errors_ignored;
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(display_name.c_str()), XCloseDisplay);
    if (!display) return common::Failure{"cannot open display " + display_name};
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), window, &attributes)) return common::Failure{"no such window"};
    XImage* image = XGetImage(display.get(), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return common::Failure{"cannot read the window's pixels"};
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

common::Result<void> save_png(const WindowImage& image, const std::string& path) {
    return platform::save_rgb_png(image.width, image.height, image.rgb, path);
}

}  // namespace test_support
