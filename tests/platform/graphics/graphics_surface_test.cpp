/*
 * Draws on a 640 by 480 surface and checks the result by reading its framebuffer back. The helpers
 * below read that buffer in absolute screen coordinates while the drawing calls take viewport
 * coordinates, so expected positions add the viewport's corner. Colour 0 serves as the background:
 * drawn_box and set_pixels see only other colours, and a test that draws several shapes in turn
 * clears between them. The fixture tests run without a display; the SurfaceDisplayTest cases
 * attach a NullDisplay and count the frames it was shown.
 */
#include "platform/graphics/graphics_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/graphics/display.h"

namespace {

using platform::GraphicsSurface;
using platform::HorizontalJustify;
using platform::VerticalJustify;

// Starts inside out, with left and top far above any screen coordinate and right and bottom far
// below, so the first pixel given to min and max sets all four sides. Until then left > right,
// which is what empty() tests.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
    bool empty() const { return left > right; }
};

// Absolute screen pixel (x, y), whatever the viewport.
int pixel(const GraphicsSurface& s, int x, int y) {
    // The cast comes before the multiplication, so the index is worked out in std::size_t. Nothing
    // checks the range: x must be 0 to 639 and y 0 to 479, since x = 640 would read the first
    // pixel of the next row.
    return s.pixels()[static_cast<std::size_t>(y) * platform::screen_width + x];
}

// Counts over the whole framebuffer, not just the viewport, so an exact count also shows that
// nothing of that colour was drawn elsewhere.
int count_pixels(const GraphicsSurface& s, int colour) {
    return static_cast<int>(std::count(s.pixels().begin(), s.pixels().end(), colour));
}

// Bounding box of every pixel that is not 0.
Box drawn_box(const GraphicsSurface& s) {
    Box box;
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            if (pixel(s, x, y) == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// Gives the drawing as a set of absolute (x, y) pairs, so that two drawings can be compared whole
// and a mirrored point looked up directly. Pixels drawn in colour 0 are not in it.
std::set<std::pair<int, int>> set_pixels(const GraphicsSurface& s) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < platform::screen_height; ++y)
        for (int x = 0; x < platform::screen_width; ++x)
            if (pixel(s, x, y) != 0) out.insert({x, y});
    return out;
}

// GoogleTest builds a new fixture object for each test, so viewport, colours, text style and
// pixels never carry over from one test to the next.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(surface.open()); }
    GraphicsSurface surface;
};

TEST_F(SurfaceTest, OpensAsAWholeBlackScreenWithTheClassicState) {
    EXPECT_EQ(surface.max_x(), 639);
    EXPECT_EQ(surface.max_y(), 479);
    EXPECT_EQ(surface.max_colour(), 15);
    EXPECT_EQ(count_pixels(surface, 0), 640 * 480);
    const platform::Viewport v = surface.viewport();
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.top, 0);
    EXPECT_EQ(v.right, 639);
    EXPECT_EQ(v.bottom, 479);
    EXPECT_TRUE(v.clip);
}

TEST_F(SurfaceTest, ColourNumbersAreTakenModulo16) {
    // The negative cases tell a true modulo from the C++ remainder: -1 % 16 is -1, but the surface
    // must give 15, as the low four bits do.
    const std::pair<int, int> cases[] = {{56, 8}, {58, 10}, {62, 14}, {63, 15}, {16, 0},
                                         {7, 7},  {31, 15}, {-1, 15}, {-16, 0}};
    int x = 0;
    for (const auto& [given, drawn] : cases) {
        surface.set_colour(given);
        EXPECT_EQ(surface.colour(), drawn) << "set_colour(" << given << ")";
        surface.set_fill_colour(given);
        EXPECT_EQ(surface.fill_colour(), drawn) << "set_fill_colour(" << given << ")";
        surface.put_pixel(x, 0, given);
        EXPECT_EQ(pixel(surface, x, 0), drawn) << "put_pixel colour " << given;
        // A line from a point to itself is one pixel, here in the line colour set above. Row 2 and
        // the step of 2 in x keep the samples of different cases apart.
        surface.line(x, 2, x, 2);
        EXPECT_EQ(pixel(surface, x, 2), drawn) << "line in colour " << given;
        x += 2;
    }
}

TEST_F(SurfaceTest, ViewportMovesTheOriginAndClearsOnlyItself) {
    surface.set_fill_colour(5);
    surface.bar(0, 0, 639, 479);
    // Both corners belong to the viewport: 100 to 199 and 50 to 149 make 100 by 100 pixels.
    // Clearing it must therefore leave exactly 10,000 pixels of colour 0 in a screen filled with
    // 5.
    surface.set_viewport(100, 50, 199, 149, true);
    surface.put_pixel(0, 0, 9);
    EXPECT_EQ(pixel(surface, 100, 50), 9);
    EXPECT_EQ(surface.get_pixel(0, 0), 9);
    // Moves the current position away from the origin first, so that the zeros read below can only
    // come from clear_viewport.
    surface.move_to(7, 7);
    surface.clear_viewport();
    EXPECT_EQ(surface.position_x(), 0);
    EXPECT_EQ(surface.position_y(), 0);
    EXPECT_EQ(count_pixels(surface, 0), 100 * 100);
    EXPECT_EQ(pixel(surface, 99, 50), 5);
    EXPECT_EQ(pixel(surface, 200, 149), 5);
    EXPECT_EQ(pixel(surface, 100, 49), 5);
    EXPECT_EQ(pixel(surface, 199, 150), 5);
}

TEST_F(SurfaceTest, ViewportsOutsideTheScreenAreCutOrRefused) {
    surface.set_viewport(600, 400, 900, 900, true);
    EXPECT_EQ(surface.viewport().right, 639);
    EXPECT_EQ(surface.viewport().bottom, 479);
    surface.set_viewport(10, 10, 5, 20, true);  // x2 < x1: refused, the old one stays
    EXPECT_EQ(surface.viewport().left, 600);
    surface.set_fill_colour(3);
    surface.bar(-1000, -1000, 1000, 1000);
    // The cut viewport runs from 600 to 639 and from 400 to 479, which is 40 columns by 80 rows.
    // The bar is far larger on each side, so it fills just that.
    EXPECT_EQ(count_pixels(surface, 3), 40 * 80);
}

// Every primitive, drawn well across the viewport, must stop exactly at each edge.
TEST_F(SurfaceTest, EveryPrimitiveIsClippedAtEachViewportEdge) {
    const int x1 = 200, y1 = 150, x2 = 299, y2 = 229;
    struct Case {
        const char* what;
        void (*draw)(GraphicsSurface&);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // The viewport they draw in is 100 by 80 pixels, so its own coordinates run from 0 to 99 and 0
    // to 79. A new case must put colour on all four edges, or the box check fails even when
    // clipping works.
    const Case cases[] = {
        {"bar", [](GraphicsSurface& s) { s.bar(-50, -50, 150, 130); }},
        {"rectangles", [](GraphicsSurface& s) {
             // The upright sides, at -5 and 104, lie outside, so only the level sides show and
             // they reach the left and right edges. The second rectangle does the same for top and
             // bottom.
             s.rectangle(-5, 10, 104, 60);
             s.rectangle(10, -5, 60, 84);
         }},
        {"lines", [](GraphicsSurface& s) {
             for (int i = -60; i < 160; i += 3) s.line(i, -40, 100 - i, 120);
         }},
        {"circle", [](GraphicsSurface& s) { for (int r = 10; r < 120; r += 4) s.circle(50, 40, r); }},
        {"pixels", [](GraphicsSurface& s) {
             for (int y = -20; y < 100; ++y)
                 for (int x = -20; x < 120; ++x) s.put_pixel(x, y, 12);
         }},
        {"marked pixels", [](GraphicsSurface& s) {
             // 200 by 160 marks placed at (-50, -40) stretch to (149, 119), past the viewport on
             // all sides. Every mark is set, so a missing edge pixel can only be due to the
             // clipping.
             const std::vector<std::uint8_t> marks(200 * 160, 1);
             s.put_marked_pixels(-50, -40, 200, 160, marks, 12);
         }},
        {"text", [](GraphicsSurface& s) {
             s.set_text_style(6);
             // A glyph has gaps, so a single line of text might leave an edge column or row blank.
             // Ten starting columns and rows of text 9 pixels apart make some stroke land on each
             // edge.
             for (int y = -10; y < 90; y += 9)
                 for (int x = -20; x < -10; ++x) s.out_text_xy(x, y, "Reconstruction Delay");
         }},
        {"image", [](GraphicsSurface& s) {
             // The source block is drawn and saved with the whole screen as viewport, because it
             // lies outside the small one. It is then painted over with 0, so that only put_image
             // leaves pixels for drawn_box to find. The small viewport must be set again before
             // that call.
             s.set_viewport(0, 0, 639, 479, true);
             s.set_fill_colour(12);
             s.bar(400, 300, 599, 459);
             platform::ImageBuffer image(s.image_size(400, 300, 599, 459));
             ASSERT_TRUE(s.get_image(400, 300, 599, 459, image));
             s.bar(400, 300, 599, 459);
             s.set_fill_colour(0);
             s.bar(400, 300, 599, 459);
             s.set_viewport(200, 150, 299, 229, true);
             s.put_image(-40, -30, image);
         }},
    };
    for (const Case& c : cases) {
        // clear_viewport clears only the current viewport, so the whole screen is selected first
        // to remove what the last case left. Viewport and colours are then set again, since a case
        // may change them, as the image one does.
        surface.set_viewport(0, 0, 639, 479, true);
        surface.clear_viewport();
        surface.set_viewport(x1, y1, x2, y2, true);
        surface.set_colour(12);
        surface.set_fill_colour(12);
        c.draw(surface);
        // The box is taken over the whole screen: a pixel that leaks out makes it larger than the
        // viewport, and an edge clipped one pixel too early makes it smaller.
        const Box box = drawn_box(surface);
        ASSERT_FALSE(box.empty()) << c.what;
        EXPECT_EQ(box.left, x1) << c.what << " left edge";
        EXPECT_EQ(box.top, y1) << c.what << " top edge";
        EXPECT_EQ(box.right, x2) << c.what << " right edge";
        EXPECT_EQ(box.bottom, y2) << c.what << " bottom edge";
    }
}

TEST_F(SurfaceTest, WithoutClippingDrawingLeavesTheViewportButNotTheScreen) {
    surface.set_viewport(600, 440, 639, 479, false);
    surface.set_fill_colour(6);
    // With the origin at (600, 440) the bar runs from (-100, -60) to (700, 540) on the screen,
    // which covers it completely although the viewport is only 40 by 40.
    surface.bar(-700, -500, 100, 100);
    EXPECT_EQ(count_pixels(surface, 6), 640 * 480);
    surface.set_colour(2);
    // The ends fit in an int, but they are 4,000,000,000 apart, which a 32-bit int cannot hold.
    // Code that subtracts them needs a wider type.
    surface.line(-2000000000, -1, 2000000000, -1);  // row 439, across the whole screen
    for (int x = 0; x < 640; ++x) ASSERT_EQ(pixel(surface, x, 439), 2) << x;
    // Neither drawing can touch the screen: its farthest corner is about 744 pixels from the
    // circle's centre, well inside the radius of 3000, and the text starts at (1600, 1440). The
    // calls only have to return without writing outside the framebuffer.
    surface.circle(0, 0, 3000);
    surface.out_text_xy(1000, 1000, "off the screen");
}

TEST_F(SurfaceTest, BarIncludesItsCornersAndAcceptsCornersInAnyOrder) {
    surface.set_fill_colour(4);
    surface.bar(30, 40, 10, 20);
    // Both ends count: 10 to 30 is 21 columns and 20 to 40 is 21 rows.
    EXPECT_EQ(count_pixels(surface, 4), 21 * 21);
    for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}}) EXPECT_EQ(pixel(surface, x, y), 4);
    for (auto [x, y] : {std::pair{9, 20}, {31, 20}, {10, 19}, {10, 41}, {31, 41}}) EXPECT_EQ(pixel(surface, x, y), 0);
    surface.set_colour(9);
    surface.bar(100, 100, 100, 100);  // a bar draws in the fill colour, never the line colour
    EXPECT_EQ(pixel(surface, 100, 100), 4);
}

TEST_F(SurfaceTest, RectangleIsAOnePixelOutline) {
    surface.set_colour(14);
    surface.rectangle(10, 20, 30, 40);
    // The two level sides are 21 pixels each with their corners, and the upright ones add 19 each
    // between the corners, 80 in all.
    EXPECT_EQ(count_pixels(surface, 14), 2 * 21 + 2 * 19);
    EXPECT_EQ(pixel(surface, 20, 30), 0);
    for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}, {10, 30}, {20, 40}})
        EXPECT_EQ(pixel(surface, x, y), 14);
}

TEST_F(SurfaceTest, LinesDrawBothEndPointsAsAnUnbrokenChain) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // A single point, level and upright lines, shallow and steep slopes, exact diagonals and the
    // full screen, several of them in both directions, so that stepping along x and along y are
    // both used.
    const Case cases[] = {{10, 10, 10, 10},   {10, 10, 100, 10}, {100, 10, 10, 10}, {10, 10, 10, 90},
                          {10, 10, 100, 37},  {100, 37, 10, 10}, {10, 10, 37, 100}, {50, 90, 80, 5},
                          {10, 10, 90, 90},   {90, 10, 10, 90},  {0, 0, 639, 479},  {639, 0, 0, 479}};
    for (const Case& c : cases) {
        surface.clear_viewport();
        surface.set_colour(15);
        // The start must be set after clear_viewport, which moves the current position back to the
        // origin.
        surface.move_to(c.x1, c.y1);
        surface.line_to(c.x2, c.y2);
        const std::string what = "line " + std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " +
                                 std::to_string(c.x2) + "," + std::to_string(c.y2);
        EXPECT_EQ(surface.position_x(), c.x2) << what;
        EXPECT_EQ(surface.position_y(), c.y2) << what;
        EXPECT_EQ(pixel(surface, c.x1, c.y1), 15) << what;
        EXPECT_EQ(pixel(surface, c.x2, c.y2), 15) << what;
        // One pixel is drawn for each step along the longer axis, plus the first. From (10, 10) to
        // (100, 37) the longer distance is 90, so 91 pixels; more would mean a thickened line,
        // fewer a gap.
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        EXPECT_EQ(count_pixels(surface, 15), steps + 1) << what;
        // Every pixel but the end points has a neighbour on each side along the line.
        for (const auto& [x, y] : set_pixels(surface)) {
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx != 0 || dy != 0) && x + dx >= 0 && x + dx < 640 && y + dy >= 0 && y + dy < 480 &&
                        pixel(surface, x + dx, y + dy) != 0)
                        ++neighbours;
            const bool end = (x == c.x1 && y == c.y1) || (x == c.x2 && y == c.y2);
            if (steps > 0) {
                EXPECT_GE(neighbours, end ? 1 : 2) << what << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(SurfaceTest, HugeLineCoordinatesStillDrawTheVisiblePart) {
    surface.set_colour(3);
    surface.line(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(pixel(surface, 0, 0), 3);
    EXPECT_EQ(pixel(surface, 479, 479), 3);
    // The line is the diagonal x = y, which leaves the screen below row 479, so one pixel in each
    // of the 480 rows remains.
    EXPECT_EQ(count_pixels(surface, 3), 480);
}

TEST_F(SurfaceTest, CirclesAreSymmetricAboutBothAxesAndDiagonals) {
    // Radius 0 must give a single pixel. With the centre at y = 240, radius 239 is the largest
    // that stays whole on the screen, reaching rows 1 and 479; a larger one would be clipped and
    // lose its symmetry.
    for (int radius : {0, 1, 2, 5, 17, 100, 239}) {
        surface.clear_viewport();
        surface.set_colour(10);
        const int cx = 320, cy = 240;
        surface.circle(cx, cy, radius);
        const auto points = set_pixels(surface);
        ASSERT_FALSE(points.empty()) << radius;
        for (const auto& [x, y] : points) {
            const int dx = x - cx, dy = y - cy;
            // Mirrors the point left to right, top to bottom and across both diagonals. Since this
            // is done for each drawn point, together they cover all eight parts of the circle.
            for (auto [mx, my] : {std::pair{-dx, dy}, {dx, -dy}, {dy, dx}, {-dy, -dx}})
                EXPECT_TRUE(points.count({cx + mx, cy + my})) << "radius " << radius << " at " << dx << "," << dy;
            const double distance = std::sqrt(double(dx * dx + dy * dy));
            // A pixel can rarely lie exactly on the circle, so its distance from the centre may
            // differ from the radius by up to 0.75.
            EXPECT_NEAR(distance, radius, 0.75) << "radius " << radius;
        }
        for (auto [x, y] : {std::pair{cx + radius, cy}, {cx - radius, cy}, {cx, cy + radius}, {cx, cy - radius}})
            EXPECT_TRUE(points.count({x, y})) << "radius " << radius;
        EXPECT_EQ(pixel(surface, cx, cy), radius == 0 ? 10 : 0);
    }
    surface.clear_viewport();
    // A negative radius draws nothing, so the screen stays wholly 0.
    surface.circle(320, 240, -5);
    EXPECT_EQ(count_pixels(surface, 0), 640 * 480);
}

TEST_F(SurfaceTest, MarkedPixelsAloneTakeTheColour) {
    // A 3 by 2 rectangle at (1, 1) of a viewport at (100, 50) over a bar of colour 4.
    surface.set_fill_colour(4);
    surface.bar(100, 50, 110, 60);
    surface.set_viewport(100, 50, 639, 479, true);
    // The marks go row by row: 1, 0, 7 and then 0, 1, 0. Any value but 0 marks a pixel, so the 7
    // counts like a 1. With the viewport at (100, 50) and the rectangle at (1, 1), the marked
    // pixels are (101, 51), (103, 51) and (102, 52).
    const std::vector<std::uint8_t> marks = {1, 0, 7, 0, 1, 0};
    surface.put_marked_pixels(1, 1, 3, 2, marks, 18);  // colour 18 draws as 2
    EXPECT_EQ(count_pixels(surface, 2), 3);
    for (auto [x, y] : {std::pair{101, 51}, {103, 51}, {102, 52}}) EXPECT_EQ(pixel(surface, x, y), 2);
    for (auto [x, y] : {std::pair{102, 51}, {101, 52}, {103, 52}, {100, 50}}) EXPECT_EQ(pixel(surface, x, y), 4);
    surface.put_marked_pixels(0, 0, 3, 3, marks, 9);  // fewer marks than the rectangle: nothing
    surface.put_marked_pixels(0, 0, -3, 2, marks, 9);
    EXPECT_EQ(count_pixels(surface, 9), 0);
}

TEST_F(SurfaceTest, GetAndPutImageRestoreExactly) {
    // The pattern changes from pixel to pixel, so an image put back one row or column off would
    // not match.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) surface.put_pixel(x, y, (x * 7 + y * 3 + x * y) % 16);
    const std::vector<std::uint8_t> before(surface.pixels().begin(), surface.pixels().end());

    surface.set_viewport(50, 60, 400, 300, true);
    // An image takes one byte a pixel after its header: 10 to 110 is 101 columns and 20 to 70 is
    // 51 rows, 5151 bytes.
    ASSERT_EQ(surface.image_size(10, 20, 110, 70), platform::image_header_size + 101 * 51);
    platform::ImageBuffer saved(surface.image_size(10, 20, 110, 70));
    ASSERT_TRUE(surface.get_image(10, 20, 110, 70, saved));
    EXPECT_EQ(saved[platform::image_header_size], pixel(surface, 60, 80));  // viewport-relative

    // A dialog drawn over the rectangle, then the rectangle put back.
    surface.set_fill_colour(1);
    surface.bar(10, 20, 110, 70);
    surface.set_colour(14);
    surface.circle(60, 45, 20);
    surface.rectangle(10, 20, 110, 70);
    surface.set_text_style(6);
    surface.out_text_xy(15, 25, "Press any key.");
    ASSERT_TRUE(surface.put_image(10, 20, saved));
    // Compares the whole screen, not only the rectangle, so the dialog must also have stayed
    // within the saved area.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), surface.pixels().begin()));

    // Put elsewhere and saved again, the pixels are the same bytes.
    ASSERT_TRUE(surface.put_image(150, 100, saved));
    platform::ImageBuffer again(saved.size());
    ASSERT_TRUE(surface.get_image(150, 100, 250, 150, again));
    // The header is compared too, so it must not depend on where the image was taken from.
    EXPECT_EQ(again, saved);
}

TEST_F(SurfaceTest, ImageBuffersAreCheckedAgainstTheirSize) {
    surface.set_fill_colour(7);
    surface.bar(0, 0, 9, 9);
    // One byte too short, and filled with a value no pixel can have, so that even a partial write
    // before the refusal would show.
    platform::ImageBuffer small(surface.image_size(0, 0, 9, 9) - 1, 0xAA);
    EXPECT_FALSE(surface.get_image(0, 0, 9, 9, small));
    EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](std::uint8_t b) { return b == 0xAA; }));

    platform::ImageBuffer image(surface.image_size(0, 0, 9, 9));
    ASSERT_TRUE(surface.get_image(9, 9, 0, 0, image));  // corners in any order
    surface.clear_viewport();
    platform::ImageBuffer cut(image.begin(), image.end() - 1);
    EXPECT_FALSE(surface.put_image(0, 0, cut));
    EXPECT_FALSE(surface.put_image(0, 0, std::span<const std::uint8_t>(image.data(), 3)));
    EXPECT_EQ(count_pixels(surface, 7), 0);
    EXPECT_TRUE(surface.put_image(635, 475, image));  // partly off the screen
    // Of the 10 by 10 image only columns 635 to 639 and rows 475 to 479 are on the screen.
    EXPECT_EQ(count_pixels(surface, 7), 5 * 5);

    // Pixels outside the screen are saved as 0.
    surface.set_fill_colour(7);
    surface.bar(0, 0, 639, 479);
    platform::ImageBuffer edge(surface.image_size(-2, -2, 1, 1));
    ASSERT_TRUE(surface.get_image(-2, -2, 1, 1, edge));
    // The rectangle is 4 by 4, of which only the 2 by 2 pixels from (0, 0) to (1, 1) are on the
    // screen, so 16 - 4 = 12 are 0. The header is left out because its bytes could be 0 as well.
    EXPECT_EQ(std::count(edge.begin() + platform::image_header_size, edge.end(), 0), 12);
}

TEST_F(SurfaceTest, TextSize6IsLargerThanSize4) {
    const std::string text = "Analysis Time (# sampling intervals):";
    surface.set_text_style(4);
    const int width4 = surface.text_width(text), height4 = surface.text_height("Pp");
    surface.set_text_style(6);
    const int width6 = surface.text_width(text), height6 = surface.text_height("Pp");
    EXPECT_GT(width6, width4);
    EXPECT_GT(height6, height4);
    EXPECT_EQ(surface.text_width(""), 0);
    // Widths simply add up, with no adjustment between neighbouring letters, so text can be
    // measured in pieces.
    EXPECT_EQ(surface.text_width("AB") + surface.text_width("C"), surface.text_width("ABC"));
}

// Drawn with each justification, the text must be the left-and-top drawing moved by
// its width and height: half of them when centred, all of them at the right or bottom.
TEST_F(SurfaceTest, JustificationMovesTheTextByItsExtent) {
    const std::string text = "Sampling Rate (Hz): \xE5\xF8\xFD";
    for (int size : {4, 6}) {
        surface.set_text_style(size);
        surface.set_colour(15);
        const int width = surface.text_width(text), height = surface.text_height(text);
        surface.clear_viewport();
        surface.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
        surface.out_text_xy(200, 200, text);
        const auto reference = set_pixels(surface);
        ASSERT_FALSE(reference.empty());
        const Box box = drawn_box(surface);
        EXPECT_GE(box.left, 200);
        EXPECT_LE(box.right, 200 + width);
        EXPECT_LE(box.bottom, 200 + height);

        struct Case {
            HorizontalJustify h;
            VerticalJustify v;
            int shift_x, shift_y;
        };
        // The halves are rounded down by integer division, and the surface has to round the same
        // way: for a width of 101 the centred text starts 50 pixels left of the given point. One
        // pixel of difference makes the sets unequal.
        const Case cases[] = {{HorizontalJustify::centre, VerticalJustify::top, width / 2, 0},
                              {HorizontalJustify::right, VerticalJustify::top, width, 0},
                              {HorizontalJustify::left, VerticalJustify::centre, 0, height / 2},
                              {HorizontalJustify::centre, VerticalJustify::centre, width / 2, height / 2},
                              {HorizontalJustify::left, VerticalJustify::bottom, 0, height}};
        for (const Case& c : cases) {
            surface.clear_viewport();
            surface.set_text_justify(c.h, c.v);
            surface.out_text_xy(200 + c.shift_x, 200 + c.shift_y, text);
            EXPECT_EQ(set_pixels(surface), reference)
                << "size " << size << " justify " << int(c.h) << "," << int(c.v);
        }
    }
}

TEST_F(SurfaceTest, TextIsDrawnInTheCurrentColourAndTheMissingGlyphIsABox) {
    surface.set_text_style(6);
    surface.set_colour(62);
    surface.out_text_xy(10, 10, "Pp");
    EXPECT_GT(count_pixels(surface, 14), 10);
    // Colours 14 and 0 together fill the screen, so glyphs are drawn without intermediate shades
    // at their edges.
    EXPECT_EQ(count_pixels(surface, 14) + count_pixels(surface, 0), 640 * 480);
    surface.clear_viewport();
    surface.out_text_xy(10, 10, "\x01");
    EXPECT_GT(count_pixels(surface, 14), 10);
    surface.clear_viewport();
    surface.out_text_xy(10, 10, " ");
    EXPECT_EQ(count_pixels(surface, 14), 0);
}

TEST(SurfaceDisplayTest, ChangedFramesAreShownAndUnchangedOnesAreNot) {
    // Declared before the surface, which holds a pointer to it, so that it is destroyed after the
    // surface.
    platform::NullDisplay display;
    GraphicsSurface surface(&display);
    ASSERT_TRUE(surface.open());
    const int after_open = display.frames_shown();
    EXPECT_GE(after_open, 1);
    surface.refresh(true);
    // Even refresh(true) shows nothing when no pixel has changed since the last frame.
    EXPECT_EQ(display.frames_shown(), after_open);
    surface.put_pixel(1, 1, 4);
    surface.refresh(true);
    EXPECT_EQ(display.frames_shown(), after_open + 1);
    surface.close();
    // After close() a changed pixel must still reach the framebuffer, but no longer the display.
    surface.put_pixel(2, 2, 4);
    surface.refresh(true);
    EXPECT_EQ(display.frames_shown(), after_open + 1);
    EXPECT_EQ(pixel(surface, 2, 2), 4);  // the framebuffer stays usable
}

}  // namespace

namespace {

// A window must be served while a long piece of work draws, without the work
// asking for it: a primitive drawn a frame's time after the last refresh shows
// the frame.
TEST(SurfaceDisplayTest, DrawingAfterAFramesTimeShowsTheFrameByItself) {
    platform::NullDisplay display;
    platform::GraphicsSurface surface(&display);
    ASSERT_TRUE(surface.open());
    const int after_open = display.frames_shown();
    // Must be longer than the surface's frame time. The bar is then the only call made, with no
    // refresh, so the one extra frame can come only from the drawing itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    surface.bar(0, 0, 10, 10);
    EXPECT_EQ(display.frames_shown(), after_open + 1);
}

}  // namespace
