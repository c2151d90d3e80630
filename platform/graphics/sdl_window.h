// The real display: an SDL2 window showing the 640 by 480 framebuffer in the
// standard colours, and the keys typed and the clicks made into it.
//
// The window opens at the largest whole scale that fits the desktop, or at the
// scale asked for when that fits too. It can be resized: the picture is then drawn at the largest whole
// factor that fits the window, centred, on black. Clicks of the left button on the
// picture are queued with their place in picture pixels, in turn with the keys.
//
// Keys are queued as the program's character codes: text input gives printable
// characters in either case (and CP437 0xE5, 0xF8, 0xFD for the sigma, degree and
// superscript-two characters), Enter 13, Esc 27, Backspace 8, Tab 9. Cursor and
// function keys deliver nothing.
//
// Closing the window closes it, leaves a clean text screen and ends the program
// with exit status 0, which is how Exit Program ends.
//
// Only this backend's .cpp file includes SDL; the SDL types are declared here.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "platform/graphics/display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

// One key typed, or one click at (x, y) of the picture.
struct WindowInput {
    bool click = false;
    int key = -1;
    int x = 0;
    int y = 0;
};

// Where the picture stands in a window's drawable area: its top-left corner and
// its whole factor.
struct PicturePlacement {
    int left = 0;
    int top = 0;
    int scale = 1;
};

class SdlWindow final : public Display {
public:
    // scale 0: the largest whole scale that fits the desktop.
    explicit SdlWindow(std::string title, int scale = 0);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Creates the window; false (with the reason in last_error) when SDL has no video.
    bool open(int width, int height) override;
    void close() override;
    void show(std::span<const std::uint8_t> pixels) override;
    void pump_events() override;

    bool is_open() const { return window_ != nullptr; }
    int scale() const { return scale_; }
    // The scale asked for when the window was made (0: none).
    int requested_scale() const { return requested_scale_; }
    const std::string& last_error() const { return error_; }

    bool input_waiting() const { return !input_.empty(); }
    bool front_is_click() const { return !input_.empty() && input_.front().click; }
    // The oldest queued key or click; a key of -1 when nothing is queued.
    WindowInput take_input();
    // Puts a key in front of the queue (a click turned into its key).
    void push_front_key(int key) { input_.push_front(WindowInput{false, key, 0, 0}); }
    int front_key() const { return input_.front().key; }  // input waiting, not a click
    // Waits up to `milliseconds` for an event, then handles every pending one.
    void wait_for_event(int milliseconds);

private:
    void handle(const SDL_Event& event);
    void present_last_frame();
    void close_requested();
    void place_picture();
    void queue_click(int window_x, int window_y);
    void queue_key(int key) { input_.push_back(WindowInput{false, key, 0, 0}); }

    std::string title_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int requested_scale_ = 0;
    int scale_ = 1;
    PicturePlacement placement_;
    std::deque<WindowInput> input_;
};

// The largest whole factor by which a width by height picture fits into a usable
// desktop area, leaving room for the window's frame; at least 1.
int window_scale_for_desktop(int width, int height, int desktop_width, int desktop_height);

// A width by height picture in an area of area_width by area_height pixels: the
// largest whole factor that fits (at least 1), centred.
PicturePlacement place_picture_in(int width, int height, int area_width, int area_height);

// The scale a user asked for with VORTELIX_SCALE: 0 (none) when the variable is unset
// or empty, else exactly the digits of a whole number from 1 to 16. Anything else
// (signs, blanks, decimals, letters) is refused with
// "VORTELIX_SCALE MUST BE A WHOLE NUMBER FROM 1 TO 16: <value>".
common::Result<int> scale_from_setting(const char* text);

// The scale a width by height picture opens at on a desktop: the one asked for
// (0: none), but never more than the largest that fits the desktop (see
// window_scale_for_desktop), which is also the scale when none is asked for.
int window_scale(int asked, int width, int height, int desktop_width, int desktop_height);

// The CP437 characters typed as UTF-8 text: ASCII as itself, sigma, degree and
// superscript two as 0xE5, 0xF8 and 0xFD; other characters are dropped.
std::vector<int> keys_from_text_input(std::string_view utf8);

}  // namespace platform
