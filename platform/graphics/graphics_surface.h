// The workbench's drawing surface: a 640 by 480 framebuffer of 16 colour numbers
// and every drawing operation the workbench uses, all in software.
//
// The drawing model is the classic one of PC graphics libraries: a current colour,
// a solid fill colour, a current position, a viewport whose top-left corner is the
// origin of all later coordinates (x to the right, y downwards) and which clips
// drawing when clipping is on, and one small stroked font drawn at sizes 4 and 6.
// Drawing is always clipped to the screen, whatever the viewport says, so no
// operation ever writes outside the framebuffer.
//
// Colour numbers are taken modulo 16 wherever they enter (56 draws as 8).
//
// The surface does not know whether a window shows it: it hands finished frames to
// a Display (display.h). Without one it is offscreen, which is what the tests use.
// Drawing marks the frame changed; refresh() presents a changed frame and lets the
// display handle its events. The primitives call it themselves when it has not run
// for a frame's time, so a window stays alive during long work that draws (a
// progress box, a plot); key reads and pauses call it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class Display;

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
inline constexpr int colour_count = 16;
// The shortest time between two frames presented unless a frame is asked for now.
inline constexpr int present_interval_ms = 30;

enum class HorizontalJustify { left, centre, right };
enum class VerticalJustify { top, centre, bottom };

// Bold text is every glyph drawn twice, one pixel apart. Where a glyph's cell has
// fewer than two blank columns after it (size 4), bold advances one pixel further,
// so that the thickened letters never touch.
enum class TextWeight { normal, bold };

// A rectangle saved with get_image: a 4-byte header (width and height, little-endian
// 16-bit) followed by the colour numbers row by row.
using ImageBuffer = std::vector<std::uint8_t>;
inline constexpr std::size_t image_header_size = 4;

struct Viewport {
    int left = 0;
    int top = 0;
    int right = screen_width - 1;
    int bottom = screen_height - 1;
    bool clip = true;
};

class GraphicsSurface {
public:
    // `display` (may be null: offscreen) must outlive the surface.
    explicit GraphicsSurface(Display* display = nullptr);
    GraphicsSurface(const GraphicsSurface&) = delete;
    GraphicsSurface& operator=(const GraphicsSurface&) = delete;

    // Opens the display (a window, if there is one) and resets the drawing state:
    // whole-screen viewport with clipping, colour 15, fill colour 15, position (0, 0),
    // text size 4, left and top justification, all pixels 0. Returns false when the
    // display could not be opened; the surface then works offscreen.
    bool open();
    // Closes the display; the framebuffer stays readable.
    void close();
    bool is_open() const { return open_; }

    int max_x() const { return screen_width - 1; }
    int max_y() const { return screen_height - 1; }
    int max_colour() const { return colour_count - 1; }

    void set_colour(int colour);
    int colour() const { return colour_; }
    void set_fill_colour(int colour);  // a solid fill
    int fill_colour() const { return fill_colour_; }

    // Absolute screen coordinates; the position moves to the new origin. A viewport
    // reaching past the screen is cut to it; one with x2 < x1 or y2 < y1 is refused.
    void set_viewport(int x1, int y1, int x2, int y2, bool clip);
    Viewport viewport() const { return viewport_; }
    // Fills the viewport with colour 0 and moves the position to its origin.
    void clear_viewport();

    void move_to(int x, int y);
    void line_to(int x, int y);  // both end points drawn; the position moves to (x, y)
    void line(int x1, int y1, int x2, int y2);  // the position does not move
    int position_x() const { return position_x_; }
    int position_y() const { return position_y_; }

    void rectangle(int x1, int y1, int x2, int y2);  // 1-pixel outline, current colour
    void bar(int x1, int y1, int x2, int y2);        // filled in the fill colour, no outline
    void circle(int x, int y, int radius);           // outline, current colour
    void put_pixel(int x, int y, int colour);
    // Puts `colour` at every pixel of the width by height rectangle whose top-left
    // corner is (x, y) and whose entry in `marks` (row by row) is not 0, clipped like
    // any drawing; the other pixels keep theirs. Many scattered pixels of one colour
    // cost one pass over the rectangle instead of a call each. Draws nothing when
    // `marks` holds fewer than width * height entries.
    void put_marked_pixels(int x, int y, int width, int height, std::span<const std::uint8_t> marks, int colour);
    // Colour number at (x, y) of the viewport; 0 outside the screen.
    int get_pixel(int x, int y) const;

    // The small stroked font, horizontal, at `size` (1 to 10; the workbench uses 4 and
    // 6). Size 6 is drawn 1.5 times as large as size 4.
    void set_text_style(int size);
    int text_size() const { return text_size_; }
    void set_text_justify(HorizontalJustify horizontal, VerticalJustify vertical);
    HorizontalJustify horizontal_justify() const { return horizontal_; }
    VerticalJustify vertical_justify() const { return vertical_; }
    int text_width(std::string_view text, TextWeight weight = TextWeight::normal) const;
    int text_height(std::string_view text) const;  // the font's height, whatever the text
    // Draws CP437 text in the current colour, placed by the justification around (x, y).
    // Every glyph starts at a whole pixel, so a word looks the same wherever it stands.
    void out_text_xy(int x, int y, std::string_view text, TextWeight weight = TextWeight::normal);

    // Bytes needed to save the rectangle (x1, y1) to (x2, y2), corners included.
    std::size_t image_size(int x1, int y1, int x2, int y2) const;
    // Saves the rectangle into `image` (at least image_size bytes); pixels outside
    // the screen are saved as 0. Returns false, writing nothing, when it is too small.
    bool get_image(int x1, int y1, int x2, int y2, std::span<std::uint8_t> image) const;
    // Copies a saved rectangle back with its top-left corner at (x, y), clipped like
    // any drawing. Returns false, drawing nothing, when `image` is not a saved image.
    bool put_image(int x, int y, std::span<const std::uint8_t> image);

    // The whole framebuffer, row by row, one colour number (0..15) per pixel.
    std::span<const std::uint8_t> pixels() const { return pixels_; }

    // Presents the frame if it changed (at most once every present_interval_ms
    // unless `now`) and lets the display handle its events (keys, a closed window).
    void refresh(bool now = false);

private:
    struct ClipBox {
        int left, top, right, bottom;  // absolute, inclusive; empty when left > right
    };

    ClipBox clip_box() const;
    void plot(long long absolute_x, long long absolute_y, std::uint8_t colour, const ClipBox& box);
    void draw_line(int x1, int y1, int x2, int y2);  // viewport-relative
    void fill_rect(int x1, int y1, int x2, int y2, std::uint8_t colour);  // viewport-relative
    void drawn();  // marks the frame changed and refreshes now and then

    Display* display_;
    bool open_ = false;
    bool display_open_ = false;
    std::vector<std::uint8_t> pixels_;
    std::uint8_t colour_ = 15;
    std::uint8_t fill_colour_ = 15;
    Viewport viewport_;
    int position_x_ = 0;
    int position_y_ = 0;
    int text_size_ = 4;
    HorizontalJustify horizontal_ = HorizontalJustify::left;
    VerticalJustify vertical_ = VerticalJustify::top;
    bool changed_ = true;
    std::int64_t last_present_us_ = 0;
    std::int64_t last_refresh_us_ = 0;
};

}  // namespace platform
