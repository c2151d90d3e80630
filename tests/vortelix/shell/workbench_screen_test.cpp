/*
 * Checks the shell's cursor buffers, its fatal stop and its screen closing on a surface backed by
 * a null display. A fatal stop ends the process, so those cases run in a child through
 * EXPECT_EXIT. The child sends its stdout to a file in the scratch folder, and the parent reads
 * that file once the child has gone. Only a surface registered with set_fatal_stop_surface is
 * handed to the fatal stop, and each test leaves none registered.
 */
#include "vortelix/shell/workbench_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/graphics/display.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/shell/screen_layout.h"

namespace {

using test_support::read_file;

class WorkbenchScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface.open();
        layout = shell::compute_screen_layout(surface);
    }
    // The registered surface is a member of this fixture, so it is unregistered before it is
    // destroyed.
    void TearDown() override { shell::set_fatal_stop_surface(nullptr); }
    platform::NullDisplay display;
    platform::GraphicsSurface surface{&display};
    shell::ScreenLayout layout;
    test_support::ScratchFolder folder;
    const std::string output = folder.file("stdout.txt");  // what a dying child printed
};

TEST_F(WorkbenchScreenTest, CursorBuffersHoldAColumnThreePixelsWide) {
    // h = trunc(403 - 168 - 1.5 * 19 - (3 * 29) / 4 - 2) = trunc(183.5)
    EXPECT_EQ(shell::cursor_column_height(layout), 183);
    const shell::CursorBuffers buffers = shell::allocate_cursor_buffers(surface, layout);
    // Corners are inclusive: columns 0 to 2 and rows 0 to 183 make 3 * 184 = 552 pixels of one
    // byte each, plus the header.
    const std::size_t expected = surface.image_size(0, 0, 2, 183);
    EXPECT_EQ(expected, platform::image_header_size + 3 * 184);
    EXPECT_EQ(buffers.reconstruction.size(), expected);
    EXPECT_EQ(buffers.plot1.size(), expected);
    EXPECT_EQ(buffers.plot2.size(), expected);
    // Each one saves and restores the pixels under a cursor line.
    platform::ImageBuffer column = buffers.plot1;
    surface.set_fill_colour(10);
    surface.bar(100, 168, 102, 168 + 183);
    ASSERT_TRUE(surface.get_image(100, 168, 102, 168 + 183, column));
    surface.set_fill_colour(0);
    surface.bar(100, 168, 102, 168 + 183);
    ASSERT_TRUE(surface.put_image(100, 168, column));
    EXPECT_EQ(surface.get_pixel(101, 300), 10);
}

// Each failing allocation stops with its own message; the ones before it succeed.
TEST_F(WorkbenchScreenTest, AFailedCursorBufferStopsWithItsName) {
    const std::pair<int, std::string> cases[] = {{0, "OUT OF MEMORY: reconstruction buffer\n\n\n"},
                                                 {1, "OUT OF MEMORY: plot1 buffer\n\n\n"},
                                                 {2, "OUT OF MEMORY: plot2 buffer\n\n\n"}};
    for (const auto& [failing, message] : cases) {
        // Removes the text of the previous case, so a child that prints nothing cannot pass on old
        // output.
        std::filesystem::remove(output);
        EXPECT_EXIT(
            {
                std::freopen(output.c_str(), "w", stdout);
                int calls = 0;
                shell::allocate_cursor_buffers(surface, layout, [&](platform::ImageBuffer& b, std::size_t n) {
                    // The counter picks the request to refuse: with `failing` at 1 the first
                    // buffer is filled, the second is refused, and its message must name plot1.
                    if (calls++ == failing) return false;
                    b.assign(n, 0);
                    return true;
                });
                std::exit(0);  // not reached when the stop works
            },
            ::testing::ExitedWithCode(1), "");
        EXPECT_EQ(read_file(output), message) << "failing allocation " << failing;
    }
}

TEST_F(WorkbenchScreenTest, FatalErrorClosesTheScreenAndPrintsTheMessageWithTwoLineFeeds) {
    shell::set_fatal_stop_surface(&surface);
    EXPECT_EXIT(
        {
            std::freopen(output.c_str(), "w", stdout);
            // A dialog is open: nothing under it is restored, the screen just closes.
            surface.set_viewport(200, 200, 400, 300, true);
            surface.set_fill_colour(7);
            surface.bar(0, 0, 200, 100);
            shell::fatal_error("OUT OF MEMORY: data array\n");
        },
        ::testing::ExitedWithCode(1), "");
    // The message brings one line feed of its own and the stop adds two more, hence three.
    EXPECT_EQ(read_file(output), "OUT OF MEMORY: data array\n\n\n");
}

TEST_F(WorkbenchScreenTest, FatalErrorWorksBeforeAnyScreenIsOpen) {
    // SetUp opens a surface but does not register it, so the fatal stop has no screen to close
    // here.
    EXPECT_EXIT(
        {
            std::freopen(output.c_str(), "w", stdout);
            shell::fatal_error("OUT OF MEMORY: message box\n");
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(read_file(output), "OUT OF MEMORY: message box\n\n\n");
}

TEST_F(WorkbenchScreenTest, ClosingClearsTheWholeScreenAndClosesTheSurface) {
    surface.set_fill_colour(7);
    surface.bar(0, 0, 639, 479);
    // A small viewport is left active, so a clear confined to it would leave colour 7 around it
    // and fail the pixel loop below.
    surface.set_viewport(100, 100, 200, 200, true);
    shell::close_workbench_screen(surface);
    EXPECT_FALSE(surface.is_open());
    const platform::Viewport v = surface.viewport();
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.top, 0);
    EXPECT_EQ(v.right, 639);
    EXPECT_EQ(v.bottom, 479);
    for (std::uint8_t p : surface.pixels()) ASSERT_EQ(p, 0);
}

}  // namespace
