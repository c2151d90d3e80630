// The real display: an SDL2 window showing the 640 by 480 framebuffer in the
// standard colours, scaled by the largest whole factor that fits the desktop, and
// the keys typed into it.
//
// Keys are queued as the program's character codes: text input gives printable
// characters in either case (and CP437 0xE5, 0xF8, 0xFD for the sigma, degree and
// superscript-two characters), Enter 13, Esc 27, Backspace 8, Tab 9. Cursor and
// function keys deliver nothing.
//
// Closing the window calls the close handler; by default it closes the window,
// leaves a clean text screen and ends the program with exit status 0, which is how
// Exit Program ends.
//
// Only this backend's .cpp file includes SDL; the SDL types are declared here.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class SdlWindow final : public Display {
public:
    explicit SdlWindow(std::string title);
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
    const std::string& last_error() const { return error_; }

    bool key_waiting() const { return !keys_.empty(); }
    int take_key();  // the oldest queued key; -1 when none is queued
    // Waits up to `milliseconds` for an event, then handles every pending one.
    void wait_for_event(int milliseconds);

    void set_close_handler(std::function<void()> handler) { on_close_ = std::move(handler); }

private:
    void handle(const SDL_Event& event);
    void present_last_frame();
    void close_requested();

    std::string title_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    std::deque<int> keys_;
    std::function<void()> on_close_;
};

// The largest whole factor by which a width by height picture fits into a usable
// desktop area, leaving room for the window's frame; at least 1.
int window_scale_for_desktop(int width, int height, int desktop_width, int desktop_height);

// The CP437 characters typed as UTF-8 text: ASCII as itself, sigma, degree and
// superscript two as 0xE5, 0xF8 and 0xFD; other characters are dropped.
std::vector<int> keys_from_text_input(std::string_view utf8);

}  // namespace platform
