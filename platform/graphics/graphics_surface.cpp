/*
 * Draws lines, shapes, text and images as colour numbers into a framebuffer in memory, and passes
 * whole frames to an optional display. Callers give coordinates relative to the viewport; each
 * primitive adds the viewport's corner, limits itself to the clip box and ends in drawn(). That
 * call marks the frame as changed and, when enough time has passed, runs refresh(), which shows
 * the frame and lets the display handle its events. Without an open display the drawing still
 * reaches the framebuffer, where get_pixel and get_image can read it.
 */
#include "platform/graphics/graphics_surface.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/graphics/display.h"
#include "platform/graphics/stroked_font.h"

namespace platform {

namespace {

// Frames are shown at most this often (about 33 a second) while drawing goes on.
constexpr std::int64_t present_interval_us = present_interval_ms * std::int64_t{1000};

// Wraps any int into 0..15, so 17 gives 1. The remainder of a negative number is negative or zero
// in C++, hence the added 16: -1 becomes 15.
std::uint8_t colour_number(int colour) { return static_cast<std::uint8_t>(((colour % 16) + 16) % 16); }

std::int64_t now_us() {
    using namespace std::chrono;
    // The steady clock never runs backwards, so changing the system time cannot stall or hurry the
    // frames.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

long long clamp_ll(long long v, long long lo, long long hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

// The pointer may be null, for work in memory only. It is kept and used by later calls, so a
// display has to outlive its use here.
GraphicsSurface::GraphicsSurface(Display* display)
    : display_(display), pixels_(static_cast<std::size_t>(screen_width) * screen_height, 0) {}

// Resets the whole drawing state, so a surface opened again starts with a blank frame. The result
// is false only when a display was given and could not open; even then the surface counts as open
// and drawing goes to the framebuffer.
bool GraphicsSurface::open() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    colour_ = 15;
    fill_colour_ = 15;
    viewport_ = Viewport{};
    position_x_ = position_y_ = 0;
    text_size_ = 4;
    horizontal_ = HorizontalJustify::left;
    vertical_ = VerticalJustify::top;
    changed_ = true;
    open_ = true;
    display_open_ = display_ != nullptr && display_->open(screen_width, screen_height);
    // Forced, so the blank frame appears at once whatever the time of the last one.
    if (display_open_) refresh(true);
    return display_ == nullptr || display_open_;
}

// Leaves the framebuffer as it is; only a display that really opened is closed.
void GraphicsSurface::close() {
    if (display_open_) display_->close();
    display_open_ = false;
    open_ = false;
}

void GraphicsSurface::set_colour(int colour) { colour_ = colour_number(colour); }

void GraphicsSurface::set_fill_colour(int colour) { fill_colour_ = colour_number(colour); }

void GraphicsSurface::set_viewport(int x1, int y1, int x2, int y2, bool clip) {
    // Corners in the wrong order, or a rectangle wholly off the screen, leave the old viewport and
    // position in force.
    if (x2 < x1 || y2 < y1 || x2 < 0 || y2 < 0 || x1 > max_x() || y1 > max_y()) return;
    // The part on the screen is kept, and its corner becomes the origin: a left edge of -10 puts x
    // = 0 at screen column 0, not at -10.
    viewport_.left = std::max(x1, 0);
    viewport_.top = std::max(y1, 0);
    viewport_.right = std::min(x2, max_x());
    viewport_.bottom = std::min(y2, max_y());
    viewport_.clip = clip;
    position_x_ = position_y_ = 0;
}

void GraphicsSurface::clear_viewport() {
    // Clears the viewport's area whether or not clipping is on. The right and bottom edges belong
    // to it, hence the + 1 for the end of the fill.
    for (int y = viewport_.top; y <= viewport_.bottom; ++y) {
        std::uint8_t* row = &pixels_[static_cast<std::size_t>(y) * screen_width];
        std::fill(row + viewport_.left, row + viewport_.right + 1, std::uint8_t{0});
    }
    position_x_ = position_y_ = 0;
    drawn();
}

// In screen coordinates, edges included. Turning clipping off widens the box to the whole screen
// but does not move the origin. Either box lies within the screen, so a test against it also keeps
// writes inside the framebuffer.
GraphicsSurface::ClipBox GraphicsSurface::clip_box() const {
    if (viewport_.clip) return {viewport_.left, viewport_.top, viewport_.right, viewport_.bottom};
    return {0, 0, max_x(), max_y()};
}

// Takes screen coordinates, with the viewport's corner already added. They are long long so that
// callers can add it to any int without overflow.
void GraphicsSurface::plot(long long x, long long y, std::uint8_t colour, const ClipBox& box) {
    if (x < box.left || x > box.right || y < box.top || y > box.bottom) return;
    pixels_[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)] = colour;
}

void GraphicsSurface::move_to(int x, int y) {
    position_x_ = x;
    position_y_ = y;
}

// The position moves to the end point even when the line is clipped away, so a chain of calls
// stays connected. It is stored relative to the viewport.
void GraphicsSurface::line_to(int x, int y) {
    draw_line(position_x_, position_y_, x, y);
    position_x_ = x;
    position_y_ = y;
    drawn();
}

void GraphicsSurface::line(int x1, int y1, int x2, int y2) {
    draw_line(x1, y1, x2, y2);
    drawn();
}

// Step i along the major axis puts the minor coordinate at round(i * minor / major)
// (halves rounded up): the pixels of Bresenham's line, both end points included.
// Only the steps whose major coordinate lies in the clip box are visited, so a
// line of any length costs at most the width of the box.
void GraphicsSurface::draw_line(int x1, int y1, int x2, int y2) {
    const ClipBox box = clip_box();
    const long long ax = static_cast<long long>(x1) + viewport_.left;
    const long long ay = static_cast<long long>(y1) + viewport_.top;
    const long long bx = static_cast<long long>(x2) + viewport_.left;
    const long long by = static_cast<long long>(y2) + viewport_.top;
    const long long dx = bx - ax, dy = by - ay;
    const long long adx = std::llabs(dx), ady = std::llabs(dy);
    const long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    // A single point has no major axis; going on would divide by zero in the offset below.
    if (adx == 0 && ady == 0) {
        plot(ax, ay, colour_, box);
        return;
    }
    const bool x_major = adx >= ady;
    const long long major = x_major ? adx : ady;
    const long long minor = x_major ? ady : adx;
    const long long start = x_major ? ax : ay;
    const long long step = x_major ? sx : sy;
    const long long low = x_major ? box.left : box.top;
    const long long high = x_major ? box.right : box.bottom;
    // Steps i with start + step * i inside [low, high].
    long long first = step > 0 ? low - start : start - high;
    // With a box from 0 to 99, a line going right from 700 gets a negative last step.
    long long last = step > 0 ? high - start : start - low;
    first = clamp_ll(first, 0, major);
    // The lower limit is -1 rather than 0, so that a line lying wholly beyond the box leaves the
    // loop empty. A line that ends before the box still visits its final step, which plot rejects;
    // plot also does all the clipping along the minor axis.
    last = clamp_ll(last, -1, major);
    for (long long i = first; i <= last; ++i) {
        // 128-bit: with 32-bit coordinates the product can pass 2^63.
        __extension__ using wide = __int128;
        const long long offset =
            static_cast<long long>((wide{2} * i * minor + major) / (wide{2} * major));
        // The offset is rounded as a distance from the start, so swapping the end points can pick
        // other pixels on exact halves: (0,0) to (2,1) passes (1,1), the way back passes (1,0).
        if (x_major)
            plot(ax + sx * i, ay + sy * offset, colour_, box);
        else
            plot(ax + sx * offset, ay + sy * i, colour_, box);
    }
}

// Draws the sides with draw_line rather than line, so that drawn() runs once for the whole
// outline.
void GraphicsSurface::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    draw_line(x1, y1, x2, y1);
    draw_line(x2, y1, x2, y2);
    draw_line(x2, y2, x1, y2);
    draw_line(x1, y2, x1, y1);
    drawn();
}

// Corners may come in any order and both edges are filled. Where the rectangle misses the clip box
// a lower limit exceeds its upper one and the loops do nothing. The caller has to call drawn().
void GraphicsSurface::fill_rect(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const ClipBox box = clip_box();
    const long long left = std::max<long long>(static_cast<long long>(x1) + viewport_.left, box.left);
    const long long right = std::min<long long>(static_cast<long long>(x2) + viewport_.left, box.right);
    const long long top = std::max<long long>(static_cast<long long>(y1) + viewport_.top, box.top);
    const long long bottom = std::min<long long>(static_cast<long long>(y2) + viewport_.top, box.bottom);
    for (long long y = top; y <= bottom; ++y) {
        for (long long x = left; x <= right; ++x) {
            pixels_[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)] = colour;
        }
    }
}

void GraphicsSurface::bar(int x1, int y1, int x2, int y2) {
    fill_rect(x1, y1, x2, y2, fill_colour_);
    drawn();
}

// The midpoint circle: one octant is computed and mirrored into the other seven,
// so the outline is symmetric about both axes and both diagonals.
void GraphicsSurface::circle(int x, int y, int radius) {
    if (radius < 0) return;
    const ClipBox box = clip_box();
    const long long cx = static_cast<long long>(x) + viewport_.left;
    const long long cy = static_cast<long long>(y) + viewport_.top;
    // Nothing to do when the circle's square misses the clip box.
    if (cx + radius < box.left || cx - radius > box.right || cy + radius < box.top ||
        cy - radius > box.bottom) {
        return;
    }
    // The sign of error tells whether px must step inwards. Radius 3 starts with error -2 and
    // gives (3,0), (3,1) and (2,2) before py passes px. Radius 0 gives the centre alone.
    long long px = radius, py = 0, error = 1 - radius;
    while (px >= py) {
        const long long points[8][2] = {{cx + px, cy + py}, {cx - px, cy + py}, {cx + px, cy - py},
                                        {cx - px, cy - py}, {cx + py, cy + px}, {cx - py, cy + px},
                                        {cx + py, cy - px}, {cx - py, cy - px}};
        for (const auto& p : points) plot(p[0], p[1], colour_, box);
        ++py;
        if (error < 0) {
            error += 2 * py + 1;
        } else {
            --px;
            error += 2 * (py - px) + 1;
        }
    }
    drawn();
}

// Uses the colour passed in and leaves the current drawing colour alone.
void GraphicsSurface::put_pixel(int x, int y, int colour) {
    plot(static_cast<long long>(x) + viewport_.left, static_cast<long long>(y) + viewport_.top,
         colour_number(colour), clip_box());
    drawn();
}

void GraphicsSurface::put_marked_pixels(int x, int y, int width, int height, std::span<const std::uint8_t> marks,
                                        int colour) {
    // Dividing the size of marks avoids a width * height product that could overflow. More marks
    // than needed are accepted.
    if (width <= 0 || height <= 0 || marks.size() / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
        return;
    const ClipBox box = clip_box();
    const long long left = static_cast<long long>(x) + viewport_.left;
    const long long top = static_cast<long long>(y) + viewport_.top;
    // The part of the rectangle inside the clip box, in the rectangle's columns and rows.
    const long long first_column = std::max<long long>(box.left - left, 0);
    // Limits are clipped once here, so the loops write without plot. With the box at 0 and the
    // rectangle at -3, the first column is 3; a rectangle outside the box leaves an empty range.
    const long long last_column = std::min<long long>(box.right - left, width - 1);
    const long long first_row = std::max<long long>(box.top - top, 0);
    const long long last_row = std::min<long long>(box.bottom - top, height - 1);
    const std::uint8_t value = colour_number(colour);
    for (long long row = first_row; row <= last_row; ++row) {
        // Rows of marks are always the full width apart, however much is clipped. A zero mark
        // leaves the screen pixel as it was.
        const std::uint8_t* mark = &marks[static_cast<std::size_t>(row) * static_cast<std::size_t>(width)];
        std::uint8_t* screen_row = &pixels_[static_cast<std::size_t>(top + row) * screen_width];
        for (long long column = first_column; column <= last_column; ++column)
            if (mark[column] != 0) screen_row[left + column] = value;
    }
    drawn();
}

// Reads anywhere on the screen, even outside a clipping viewport; a position off the screen reads
// as 0.
int GraphicsSurface::get_pixel(int x, int y) const {
    const long long ax = static_cast<long long>(x) + viewport_.left;
    const long long ay = static_cast<long long>(y) + viewport_.top;
    if (ax < 0 || ax > max_x() || ay < 0 || ay > max_y()) return 0;
    return pixels_[static_cast<std::size_t>(ay) * screen_width + static_cast<std::size_t>(ax)];
}

void GraphicsSurface::set_text_style(int size) { text_size_ = std::clamp(size, 1, 10); }

void GraphicsSurface::set_text_justify(HorizontalJustify horizontal, VerticalJustify vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

namespace {

// Bold is the glyph drawn twice, one pixel apart, which uses up a blank column. A gap of 1 would
// vanish, so the step grows by one; a gap of 2 still leaves one column and the step stays.
int glyph_step(unsigned char character, int size, TextWeight weight) {
    const int advance = glyph_advance(character, size);
    return weight == TextWeight::bold && glyph_gap(character, size) < 2 ? advance + 1 : advance;
}

}  // namespace

// Adds up the same steps out_text_xy moves by, so the justified position agrees with what is
// drawn.
int GraphicsSurface::text_width(std::string_view text, TextWeight weight) const {
    int width = 0;
    for (char c : text) width += glyph_step(static_cast<unsigned char>(c), text_size_, weight);
    return width;
}

int GraphicsSurface::text_height(std::string_view) const { return font_height_pixels(text_size_); }

void GraphicsSurface::out_text_xy(int x, int y, std::string_view text, TextWeight weight) {
    const int width = text_width(text, weight);
    const int height = text_height(text);
    long long left = x;
    long long top = y;
    // The given point is the left and top of the text unless the justification moves it; a centred
    // width of 15 moves it left by 7.
    if (horizontal_ == HorizontalJustify::centre) left -= width / 2;
    if (horizontal_ == HorizontalJustify::right) left -= width;
    if (vertical_ == VerticalJustify::centre) top -= height / 2;
    if (vertical_ == VerticalJustify::bottom) top -= height;
    // Text starting more than 1048576 pixels away is dropped whole, which keeps the starting point
    // far inside the range of the int casts below.
    if (left < -(1 << 20) || left > (1 << 20) || top < -(1 << 20) || top > (1 << 20)) return;
    const int passes = weight == TextWeight::bold ? 2 : 1;
    long long origin = left;
    for (char c : text) {
        const auto character = static_cast<unsigned char>(c);
        for (int pass = 0; pass < passes; ++pass) {
            // The second pass of bold text is shifted one pixel to the right, which thickens the
            // strokes.
            const long long glyph_left = origin + pass;
            for_each_stroke(character, text_size_, [&](int x1, int y1, int x2, int y2) {
                draw_line(static_cast<int>(glyph_left + x1), static_cast<int>(top + y1),
                          static_cast<int>(glyph_left + x2), static_cast<int>(top + y2));
            });
        }
        origin += glyph_step(character, text_size_, weight);
    }
    drawn();
}

// One byte per pixel after the header, for corners in any order: (0,0) and (9,4) need 50 bytes
// plus the header. Zero means that a side does not fit the header's two bytes.
std::size_t GraphicsSurface::image_size(int x1, int y1, int x2, int y2) const {
    const long long width = std::llabs(static_cast<long long>(x2) - x1) + 1;
    const long long height = std::llabs(static_cast<long long>(y2) - y1) + 1;
    if (width > 0xFFFF || height > 0xFFFF) return 0;  // too large for the header
    return image_header_size + static_cast<std::size_t>(width * height);
}

// Returns false before writing anything when the area is too large or the buffer too small. Pixels
// off the screen are stored as 0.
bool GraphicsSurface::get_image(int x1, int y1, int x2, int y2, std::span<std::uint8_t> image) const {
    const std::size_t needed = image_size(x1, y1, x2, y2);
    if (needed == 0 || image.size() < needed) return false;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int width = x2 - x1 + 1;
    const int height = y2 - y1 + 1;
    // Width, then height, low byte first: a width of 300 is stored as 44, 1. put_image reads the
    // same layout.
    image[0] = static_cast<std::uint8_t>(width & 0xFF);
    image[1] = static_cast<std::uint8_t>(width >> 8);
    image[2] = static_cast<std::uint8_t>(height & 0xFF);
    image[3] = static_cast<std::uint8_t>(height >> 8);
    std::size_t at = image_header_size;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            image[at++] = static_cast<std::uint8_t>(get_pixel(x1 + column, y1 + row));
        }
    }
    return true;
}

bool GraphicsSurface::put_image(int x, int y, std::span<const std::uint8_t> image) {
    if (image.size() < image_header_size) return false;
    const int width = image[0] | (image[1] << 8);
    const int height = image[2] | (image[3] << 8);
    // The size comes from the image's own header, so it is checked against the buffer before a
    // pixel is read.
    const std::size_t needed = image_header_size + static_cast<std::size_t>(width) * height;
    if (width == 0 || height == 0 || image.size() < needed) return false;
    const ClipBox box = clip_box();
    std::size_t at = image_header_size;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The index advances for clipped pixels too, which keeps later rows aligned. Every
            // pixel is written, colour 0 included, unlike in put_marked_pixels.
            plot(static_cast<long long>(x) + viewport_.left + column,
                 static_cast<long long>(y) + viewport_.top + row, colour_number(image[at++]), box);
        }
    }
    drawn();
    return true;
}

// Every primitive ends here. Looking at the clock costs a few nanoseconds, so it is
// done each time: the window is then served at least every present interval while
// anything is drawn, a progress box's few primitives included.
void GraphicsSurface::drawn() {
    changed_ = true;
    if (!display_open_) return;
    // Drawing that ends within the interval stays unshown until a later primitive or a call of
    // refresh().
    if (now_us() - last_refresh_us_ >= present_interval_us) refresh();
}

void GraphicsSurface::refresh(bool now) {
    if (!display_open_) return;
    const std::int64_t time = now_us();
    // Set before the display is called, so drawing done while it handles events would not start
    // another refresh straight away.
    last_refresh_us_ = time;
    // An unchanged frame is not shown again, even when forced; `now` only skips the wait since the
    // last frame.
    if (changed_ && (now || time - last_present_us_ >= present_interval_us)) {
        display_->show(pixels_);
        changed_ = false;
        last_present_us_ = time;
    }
    // Runs whether or not a frame was shown, so the display's events are handled even when nothing
    // is drawn.
    display_->pump_events();
}

}  // namespace platform
