#include "platform/graphics/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/graphics/standard_colours.h"
#include "platform/graphics/text_screen.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

// Height kept free for the window's title bar and frame.
constexpr int window_frame_allowance = 48;
// The largest scale a user may ask for.
constexpr int max_scale = 16;

constexpr std::uint32_t argb(const Rgb& c) {
    return 0xFF000000u | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

}  // namespace

int window_scale_for_desktop(int width, int height, int desktop_width, int desktop_height) {
    if (width <= 0 || height <= 0) return 1;
    const int by_width = desktop_width / width;
    const int by_height = (desktop_height - window_frame_allowance) / height;
    return std::max(1, std::min(by_width, by_height));
}

PicturePlacement place_picture_in(int width, int height, int area_width, int area_height) {
    PicturePlacement placement;
    if (width <= 0 || height <= 0) return placement;
    placement.scale = std::max(1, std::min(area_width / width, area_height / height));
    placement.left = (area_width - width * placement.scale) / 2;
    placement.top = (area_height - height * placement.scale) / 2;
    return placement;
}

common::Result<int> scale_from_setting(const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    const char* const end = text + std::strlen(text);
    int scale = 0;
    // from_chars takes no blanks and no sign, so " 2" and "+2" are refused too.
    const auto [last, error] = std::from_chars(text, end, scale);
    if (error != std::errc() || last != end || scale < 1 || scale > max_scale) {
        return common::Failure{"VORTELIX_SCALE MUST BE A WHOLE NUMBER FROM 1 TO " + std::to_string(max_scale) +
                               ": " + text};
    }
    return scale;
}

int window_scale(int asked, int width, int height, int desktop_width, int desktop_height) {
    const int fits = window_scale_for_desktop(width, height, desktop_width, desktop_height);
    return asked > 0 ? std::min(asked, fits) : fits;
}

std::vector<int> keys_from_text_input(std::string_view utf8) {
    std::vector<int> keys;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::uint32_t code = 0;
        std::size_t length = 1;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            length = 2;
        } else {
            // Three- and four-byte characters have no CP437 code the programs use.
            length = (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
            code = 0xFFFFFFFF;
        }
        i += length;
        if (code < 0x80) {
            keys.push_back(static_cast<int>(code));
        } else if (code == 0x03C3) {
            keys.push_back(0xE5);  // sigma
        } else if (code == 0x00B0) {
            keys.push_back(0xF8);  // degree sign
        } else if (code == 0x00B2) {
            keys.push_back(0xFD);  // superscript two
        }
    }
    return keys;
}

SdlWindow::SdlWindow(std::string title, int scale) : title_(std::move(title)), requested_scale_(scale) {}

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(int width, int height) {
    if (window_ != nullptr) return true;
    // A click that gives the window the focus still chooses what it clicks on:
    // without this, SDL drops a click that comes within a few milliseconds of the
    // window gaining the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    // Without a reachable display SDL falls back to its offscreen driver; a window
    // nobody can see or type into is no window (unless that driver was asked for).
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error_ = "no graphics display is available";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    width_ = width;
    height_ = height;
    SDL_Rect usable{0, 0, width, height};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale_ = window_scale(requested_scale_, width, height, usable.w, usable.h);
    } else {
        // A desktop of unknown size: the scale asked for, else the picture's own size.
        scale_ = std::max(requested_scale_, 1);
    }

    // Created hidden and shown once the renderer is ready: a renderer that needs an
    // OpenGL window destroys the first one and makes another, and the user (or a
    // program looking for the window) would see a window that vanishes at once.
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale_,
                               height * scale_, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                     height);
    }
    if (texture_ == nullptr) {
        error_ = SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, width, height);
    SDL_ShowWindow(window_);
    place_picture();
    SDL_StartTextInput();
    return true;
}

void SdlWindow::close() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    const bool had_window = window_ != nullptr;
    if (had_window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (had_window || SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::show(std::span<const std::uint8_t> pixels) {
    if (texture_ == nullptr || pixels.size() < static_cast<std::size_t>(width_) * height_) return;
    static constexpr auto colours = [] {
        std::array<std::uint32_t, 16> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = argb(standard_colours[i]);
        return out;
    }();
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &pitch) != 0) return;
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target) + y * pitch);
        const std::uint8_t* source = &pixels[static_cast<std::size_t>(y) * width_];
        for (int x = 0; x < width_; ++x) row[x] = colours[source[x] & 0x0F];
    }
    SDL_UnlockTexture(texture_);
    present_last_frame();
}

void SdlWindow::place_picture() {
    int area_width = width_, area_height = height_;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &area_width, &area_height);
    placement_ = place_picture_in(width_, height_, area_width, area_height);
}

void SdlWindow::present_last_frame() {
    if (renderer_ == nullptr) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect picture{placement_.left, placement_.top, width_ * placement_.scale, height_ * placement_.scale};
    SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
    SDL_RenderPresent(renderer_);
}

// Window coordinates are turned into the drawable area's pixels first (they differ
// on a display with more pixels than points), then into picture pixels.
void SdlWindow::queue_click(int window_x, int window_y) {
    int window_width = 0, window_height = 0, area_width = 0, area_height = 0;
    SDL_GetWindowSize(window_, &window_width, &window_height);
    SDL_GetRendererOutputSize(renderer_, &area_width, &area_height);
    if (window_width <= 0 || window_height <= 0) return;
    const long long area_x = static_cast<long long>(window_x) * area_width / window_width;
    const long long area_y = static_cast<long long>(window_y) * area_height / window_height;
    const long long x = area_x - placement_.left, y = area_y - placement_.top;
    if (x < 0 || y < 0) return;
    const long long picture_x = x / placement_.scale, picture_y = y / placement_.scale;
    if (picture_x >= width_ || picture_y >= height_) return;
    input_.push_back(WindowInput{true, -1, static_cast<int>(picture_x), static_cast<int>(picture_y)});
}

void SdlWindow::pump_events() {
    if (window_ == nullptr) return;
    SDL_Event event;
    while (window_ != nullptr && SDL_PollEvent(&event) != 0) handle(event);
}

void SdlWindow::wait_for_event(int milliseconds) {
    if (window_ == nullptr) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0) handle(event);
    pump_events();
}

WindowInput SdlWindow::take_input() {
    if (input_.empty()) return WindowInput{};
    const WindowInput input = input_.front();
    input_.pop_front();
    return input;
}

// As Exit Program ends: the window closed, a clean text screen, status 0.
void SdlWindow::close_requested() {
    close();
    restore_text_screen();
    std::exit(0);
}

void SdlWindow::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        close_requested();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            close_requested();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            place_picture();
            present_last_frame();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            present_last_frame();
        }
        break;
    case SDL_TEXTINPUT:
        for (int key : keys_from_text_input(event.text.text)) queue_key(key);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) queue_click(event.button.x, event.button.y);
        break;
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            queue_key(key_enter);
            break;
        case SDLK_ESCAPE:
            queue_key(key_escape);
            break;
        case SDLK_BACKSPACE:
            queue_key(key_backspace);
            break;
        case SDLK_TAB:
            queue_key(9);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

}  // namespace platform
