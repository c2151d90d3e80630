// test_card: writes the test cards of the workbench's screen, PNG pictures to be
// judged by eye, into the folder given (the current one by default):
//
//   test_card.png (and _2x): a sub-menu over the plot region, which holds every
//     primitive, the 16 colours and every glyph the texts use at both sizes.
//   main_screen_card.png (and _2x): the main screen with its title panel, the
//     twelve main-menu keys in two columns and the file-info panel.
//
// The title panel, the menus and the file-info panel are the shell's own drawing of
// the program's menus (made through the program's wiring), with a file info like
// one of a loaded Lorenz series; only the plot region's contents are the card's.
//
//   usage: test_card [folder]
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/file_state.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/title_panel.h"
#include "vortelix/workbench_menus.h"

namespace {

using platform::GraphicsSurface;
using platform::HorizontalJustify;
using platform::VerticalJustify;
using shell::ScreenLayout;

// The workbench offscreen, as the program wires it, with a file info of a loaded
// three-column Lorenz series.
struct Card {
    GraphicsSurface surface;
    shell::ScreenSetup setup = *shell::open_workbench_screen(surface);
    const ScreenLayout& layout = setup.layout;
    platform::NoKeys keys;
    platform::SilentSpeaker speaker;
    platform::FakeClock clock;
    std::unique_ptr<vortelix::ProgramState> program = vortelix::make_workbench_state();
    shell::Workbench workbench{surface, setup.layout, setup.palette, keys, speaker, clock, program->shell};

    Card() {
        shell::reset_file_state(program->shell, shell::FileState::loaded);
        // Root, extension, the previous name, series 1 of 3, 5000 of 5000 points,
        // m 3, J 7, mean period 114, analysis time 300, 100 Hz.
        program->shell.file_info = {"LORENZ", "DAT", "LORENZ", "DAT", 3, 1, 5000, 5000, 3, 7, 114, 300, 100.0, 0.01};
    }

    void file_info_panel() {
        shell::draw_file_info(workbench, shell::PanelPart::frame);
        shell::draw_file_info(workbench, shell::PanelPart::contents);
    }

    bool write(const std::string& folder, const std::string& name) {
        for (int scale : {1, 2}) {
            const std::string path = folder + "/" + name + (scale == 1 ? ".png" : "_2x.png");
            const common::Result<void> saved = platform::save_png(surface, path, scale);
            if (!saved) {
                std::fprintf(stderr, "test_card: %s\n", saved.message().c_str());
                return false;
            }
            std::printf("%s\n", path.c_str());
        }
        return true;
    }
};

// The plot region: the colours, the primitives and the font.
void draw_plot_contents(Card& card) {
    GraphicsSurface& s = card.surface;
    const ScreenLayout& l = card.layout;
    s.set_fill_colour(0);
    s.bar(l.plot_left, l.plot_top, l.plot_right, l.plot_bottom);
    s.set_colour(15);
    s.rectangle(l.plot_left, l.plot_top, l.plot_right, l.plot_bottom);

    // The 16 colours with their numbers.
    const int swatch = 24, sx = l.plot_left + 6, sy = l.plot_top + 5;
    s.set_text_style(4);
    s.set_text_justify(HorizontalJustify::centre, VerticalJustify::centre);
    for (int c = 0; c < 16; ++c) {
        s.set_fill_colour(c);
        s.bar(sx + c * (swatch + 2), sy, sx + c * (swatch + 2) + swatch, sy + 14);
        s.set_colour(c == 15 || c == 14 || c == 10 || c == 11 || c == 7 ? 0 : 15);
        s.out_text_xy(sx + c * (swatch + 2) + swatch / 2, sy + 7, std::to_string(c));
    }
    s.set_colour(15);
    s.rectangle(sx - 1, sy - 1, sx + 16 * (swatch + 2) - 1, sy + 15);

    // Every glyph the texts use, at both sizes.
    std::string ascii1, ascii2;
    for (int c = 32; c < 80; ++c) ascii1 += static_cast<char>(c);
    for (int c = 80; c < 127; ++c) ascii2 += static_cast<char>(c);
    const std::string greek = "\xE5 \xF8 \xFD  'Enter Lorenz parameter '\xE5':'  10\xF8  R\xFD";
    s.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
    int y = sy + 22;
    s.set_text_style(6);
    s.set_colour(14);
    for (const std::string& line : {ascii1, ascii2, greek}) {
        s.out_text_xy(l.plot_left + 6, y, line);
        y += s.text_height(line) + 3;
    }
    s.set_text_style(4);
    s.set_colour(10);
    s.out_text_xy(l.plot_left + 6, y, ascii1 + ascii2);
    y += s.text_height("Pp") + 2;
    s.out_text_xy(l.plot_left + 6, y, greek + "   Goodness of Fit (R\xFD)   \xF8Small-Window Sol'n");
    y += s.text_height("Pp") + 4;

    // Justification: a cross at each point, the text placed around it.
    struct Justify {
        HorizontalJustify h;
        VerticalJustify v;
        const char* name;
    };
    const Justify justifies[] = {{HorizontalJustify::left, VerticalJustify::top, "left top"},
                                 {HorizontalJustify::centre, VerticalJustify::top, "centre top"},
                                 {HorizontalJustify::centre, VerticalJustify::centre, "centre centre"},
                                 {HorizontalJustify::left, VerticalJustify::centre, "left centre"}};
    s.set_text_style(6);
    int jx = l.plot_left + 20;
    const int jy = y + 8;
    for (const Justify& j : justifies) {
        s.set_colour(12);
        s.line(jx - 4, jy, jx + 4, jy);
        s.line(jx, jy - 4, jx, jy + 4);
        s.set_colour(15);
        s.set_text_justify(j.h, j.v);
        s.out_text_xy(jx, jy, j.name);
        jx += 120;
    }
    s.set_text_justify(HorizontalJustify::left, VerticalJustify::top);

    // Primitives in the lower part: a fan of lines, circles, rectangle and bar,
    // pixels, a clipped viewport and an image copied with get and put image.
    const int top = jy + 16, bottom = l.plot_bottom - 6;
    const int fx = l.plot_left + 10, fy = bottom;
    s.set_colour(10);
    for (int i = 0; i <= 10; ++i) {
        s.move_to(fx, fy);
        s.line_to(fx + 80, fy - (bottom - top) * i / 10);
    }
    s.set_colour(14);
    const int cx = l.plot_left + 140, cy = (top + bottom) / 2;
    for (int r = 3; r <= (bottom - top) / 2; r += 6) s.circle(cx, cy, r);
    s.set_colour(9);
    s.rectangle(l.plot_left + 190, top, l.plot_left + 250, bottom);
    s.set_fill_colour(4);
    s.bar(l.plot_left + 195, top + 5, l.plot_left + 245, bottom - 5);
    s.set_colour(15);
    s.rectangle(l.plot_left + 195, top + 5, l.plot_left + 245, bottom - 5);  // bar corners meet the outline
    for (int py = top; py <= bottom; py += 2)
        for (int px = l.plot_left + 260; px < l.plot_left + 300; px += 2) s.put_pixel(px, py, (px + py) / 2 % 16);

    // Clipped viewport: circles and lines cut at its four edges.
    const int vx1 = l.plot_left + 320, vx2 = l.plot_left + 420;
    s.set_colour(7);
    s.rectangle(vx1 - 1, top - 1, vx2 + 1, bottom + 1);
    s.set_viewport(vx1, top, vx2, bottom, true);
    s.set_colour(11);
    for (int r = 10; r < 120; r += 10) s.circle(50, (bottom - top) / 2, r);
    s.set_colour(13);
    s.line(-50, -20, 150, bottom - top + 20);
    s.set_text_style(6);
    s.set_colour(15);
    s.out_text_xy(-10, 2, "clipped text");
    s.set_viewport(0, 0, l.max_x, l.max_y, true);

    // get image / put image: the circles copied to the right.
    const int ix = l.plot_left + 440;
    platform::ImageBuffer image(s.image_size(cx - 40, top, cx + 40, bottom));
    s.get_image(cx - 40, top, cx + 40, bottom, image);
    s.put_image(ix, top, image);
    s.set_text_style(4);
    s.set_colour(7);
    s.out_text_xy(ix + 85, top, "get/put");
    s.out_text_xy(ix + 85, top + 10, "image");
}

// A sub-menu (View Spectrum, one key pressed and one disabled) over the plot region.
bool write_test_card(const std::string& folder) {
    Card card;
    shell::draw_title_panel(card.workbench, "View Spectrum", true);
    shell::MenuTable menu = card.program->spectrum.menu;
    using shell::ItemState;
    const ItemState states[] = {ItemState::enabled, ItemState::enabled,  ItemState::enabled,
                                ItemState::pressed, ItemState::disabled, ItemState::enabled};
    for (int i = 0; i < menu.count() && i < 6; ++i) menu.items[i].state = states[i];
    shell::draw_menu(card.workbench, menu);
    draw_plot_contents(card);
    card.file_info_panel();
    return card.write(folder, "test_card");
}

// The main screen with a loaded file, View Spectrum pressed, and where the views
// draw marked, for comparison with the menu.
bool write_main_screen_card(const std::string& folder) {
    Card card;
    shell::MenuTable& menu = card.program->shell.main_menu;
    shell::set_menu_item_state_of(menu, 'S', shell::ItemState::pressed);
    shell::draw_main_screen(card.workbench);
    const ScreenLayout& l = card.layout;
    for (int x = l.plot_left; x <= l.plot_right; x += 4) {
        card.surface.put_pixel(x, l.plot_top, 8);
        card.surface.put_pixel(x, l.plot_bottom, 8);
    }
    for (int y = l.plot_top; y <= l.plot_bottom; y += 4) {
        card.surface.put_pixel(l.plot_left, y, 8);
        card.surface.put_pixel(l.plot_right, y, 8);
    }
    return card.write(folder, "main_screen_card");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    return write_test_card(folder) && write_main_screen_card(folder) ? 0 : 1;
}
