// Writes the test cards: PNG pictures of the workbench's screen, made from the real
// surface, font, layout and palette, to be judged by eye.
//
//   artifacts/test_card.png (and _2x): a sub-menu over the plot region, which holds
//     every primitive, the 16 colours and every glyph the texts use at both sizes.
//   artifacts/main_screen_card.png (and _2x): the main screen with its title panel,
//     the twelve main-menu keys in two columns and the file-info panel.
//
// The key caps and panels are drawn here with the geometry of the layout, so the
// cards show what the layout gives whatever the shell's drawing does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/png_snapshot.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/screen_layout.h"

namespace {

using platform::GraphicsSurface;
using platform::HorizontalJustify;
using platform::VerticalJustify;
using shell::Palette;
using shell::ScreenLayout;

// One screen and the pieces to draw on it. title_panel clears the whole screen, so it has to come
// before keys, plot contents and the file-info panel; write comes last and saves whatever is on
// the surface by then.
struct Card {
    GraphicsSurface surface;
    ScreenLayout layout;
    Palette palette;

    Card() {
        surface.open();
        palette = shell::choose_palette(surface.max_colour());
        layout = shell::compute_screen_layout(surface);
    }

    int margin() const { return shell::layout_margin(layout); }

    // Fills the rectangle, then draws `width` nested outlines, each one pixel further in. The
    // light colour runs up the left side and along the top, the dark one down the right side and
    // back along the bottom. Passing the two colours the other way round turns a raised edge into
    // a sunken one.
    void bevel(int x1, int y1, int x2, int y2, int fill, int light, int dark, int width) {
        surface.set_fill_colour(fill);
        surface.bar(x1, y1, x2, y2);
        for (int i = 0; i < width; ++i) {
            surface.set_colour(light);
            surface.move_to(x1 + i, y2 - i);
            surface.line_to(x1 + i, y1 + i);
            surface.line_to(x2 - i, y1 + i);
            surface.set_colour(dark);
            surface.move_to(x2 - i, y1 + i);
            surface.line_to(x2 - i, y2 - i);
            surface.line_to(x1 + i, y2 - i);
        }
    }

    // Thickens text by drawing it twice, one pixel apart. The extra column is not part of
    // text_width, so the centring and advancing done by callers ignore it.
    void bold(int x, int y, std::string_view text) {
        surface.out_text_xy(x, y, text);
        surface.out_text_xy(x + 1, y, text);
    }

    void title_panel(std::string_view heading) {
        const int m = margin(), lh = layout.line_height;
        surface.set_fill_colour(palette.background);
        // Erases everything drawn so far, keys and panels included.
        surface.bar(0, 0, layout.max_x, layout.max_y);
        bevel(m - 1, m - 1, layout.max_x - m + 1, static_cast<int>(m + 3.5 * lh + 1), palette.panel,
              palette.highlight, palette.shadow, 1);
        // The second bevel lies one pixel inside the first with light and dark swapped, so the two
        // together look like a raised rim around a sunken face.
        bevel(m, m, layout.max_x - m, static_cast<int>(m + 3.5 * lh), palette.panel, palette.shadow,
              palette.highlight, 1);
        const int y0 = m + 4;
        surface.set_text_style(6);
        surface.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
        const std::string title = "VORTELIX  Ver. 1.0";
        surface.set_colour(palette.title);
        bold((layout.max_x - surface.text_width(title)) / 2, y0, title);
        surface.set_colour(palette.value);
        // The lines are spaced in fractions of the line height. With a height of 20 the notice
        // starts at y0 + 20, the rule lies at y0 + 40 and this heading starts at y0 + 44, just
        // under the rule.
        bold((layout.max_x - surface.text_width(heading)) / 2, static_cast<int>(y0 + 2.2 * lh), heading);
        surface.set_text_style(4);
        const std::string notice = "Test card of the graphics surface, font and layout";
        // Measured after the change to style 4, because the width depends on the current style;
        // the rule below the notice uses the same width and so spans exactly the text.
        const int w = surface.text_width(notice);
        surface.set_colour(palette.label);
        surface.out_text_xy((layout.max_x - w) / 2, y0 + lh, notice);
        surface.line((layout.max_x - w) / 2, static_cast<int>(y0 + 2.0 * lh), (layout.max_x + w) / 2,
                     static_cast<int>(y0 + 2.0 * lh));
        surface.set_text_style(6);
    }

    // Draws key `index` of `count` with its label to the right. State 1 is pressed, 2 is disabled
    // and other values are enabled. Tildes in the label enclose the letter shown in the hot key's
    // colour.
    void key(int count, int index, char hot_key, std::string_view label, int state) {
        // Half the count, rounded up, fills the left column first. Twelve keys give trunc(6.5) = 6
        // rows, so index 7 lands in column 1, row 1; five keys would give 3 rows on the left and 2
        // on the right.
        const int rows = static_cast<int>(0.5 * count + 0.5);
        const int column = index < rows ? 0 : 1, row = index < rows ? index : index - rows;
        const int x = column == 0 ? layout.key_width / 4 : layout.max_x / 2 + layout.key_width / 4;
        // Rows are one and a half key heights apart, leaving half a key between caps. With a key
        // height of 20, row 2 starts 60 pixels below menu_top.
        const int y = static_cast<int>(row * 1.5 * layout.key_height + layout.menu_top);
        const int kw = layout.key_width, kh = layout.key_height;
        if (state == 1) {
            // A pressed cap has a shadow at the left and top, while its right and bottom edges
            // take the panel colour and vanish into the face.
            bevel(x, y, x + kw, y + kh, palette.panel, palette.shadow, palette.panel, 1);
        } else {
            bevel(x, y, x + kw, y + kh, palette.panel, palette.highlight, palette.shadow, 2);
        }
        surface.set_colour(0);
        surface.rectangle(x - 1, y - 1, x + kw + 1, y + kh + 1);
        // A disabled key uses one colour for label and hot key, so the letter no longer stands
        // out. A pressed key changes only the label colour and keeps the hot key's.
        const int text_colour = state == 2 ? palette.disabled : state == 1 ? palette.pressed_label : palette.label;
        const int key_colour = state == 2 ? palette.disabled : palette.value;
        surface.set_text_style(6);
        surface.set_colour(text_colour);
        surface.set_text_justify(HorizontalJustify::centre, VerticalJustify::centre);
        bold(x + kw / 2, y + kh / 2 - 2, std::string(1, hot_key));
        surface.set_text_justify(HorizontalJustify::left, VerticalJustify::centre);
        int at = x + kw + 8;
        std::string_view rest = label;
        // Splits the label at its tildes and draws the pieces one after another; piece 1 is the
        // highlighted one. "Set ~F~ile Info" gives "Set ", "F" and "ile Info". A label that begins
        // with a tilde yields an empty piece 0, so its first letter is still piece 1.
        for (int piece = 0; !rest.empty(); ++piece) {
            const std::size_t tilde = rest.find('~');
            const std::string_view text = rest.substr(0, tilde);
            surface.set_colour(piece == 1 ? key_colour : text_colour);
            bold(at, y + kh / 2 - 2, text);
            at += surface.text_width(text);
            // The last piece has no tilde after it. Without this test npos + 1 would wrap to 0,
            // `rest` would stay the same and the loop would not end.
            rest = tilde == std::string_view::npos ? std::string_view() : rest.substr(tilde + 1);
        }
        // The other drawing methods place text by its top left corner, so the centred
        // justification must not leak out.
        surface.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
    }

    void file_info_panel() {
        const int m = margin(), mx = layout.max_x, my = layout.max_y, pt = layout.panel_top;
        bevel(m - 1, pt - 1, mx - m + 1, my - m + 1, palette.panel, palette.highlight, palette.shadow, 1);
        bevel(m, pt, mx - m, my - m, palette.panel, palette.shadow, palette.highlight, 1);
        surface.set_text_style(4);
        surface.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
        // The line step comes from the width of "Pp", not its height, and needs style 4 to be set
        // already. A width of 12 gives a step of 15 and puts the second block, y1, 37 pixels below
        // y0.
        const int p = static_cast<int>(1.25 * surface.text_width("Pp"));
        const int x0 = m + 8, y0 = pt + 4, y1 = static_cast<int>(y0 + 2.5 * p);
        struct Text {
            int x, y;
            bool value;
            const char* text;
        };
        // Positions are offsets from the panel's inner corner, labels on one line and values a
        // step below. The asterisks sit 4 pixels above their labels. The last pair is the
        // footnote, where the words are lowered by 4 instead, which gives the same raised star.
        const Text texts[] = {
            {x0, y0, false, "Data File"},           {x0, y0 + p, true, "LORENZ.DAT"},
            {x0 + 95, y0, false, "Series"},         {x0 + 95, y0 + p, true, "1 of 3"},
            {x0 + 165, y0, false, "# Points"},      {x0 + 170, y0 + p, true, " 5000"},
            {x0 + 245, y0, false, "Embedding Dimension"}, {x0 + 358, y0 - 4, false, "*"},
            {x0 + 285, y0 + p, true, "  3"},        {x0 + 390, y0, false, "Reconstruction Delay"},
            {x0 + 508, y0 - 4, false, "*"},         {x0 + 440, y0 + p, true, "  7"},
            {x0 + 540, y0, false, "Mean Period"},   {x0 + 607, y0 - 4, false, "*"},
            {x0 + 560, y0 + p, true, " 114"},
            {x0, y1, false, "Analysis Time (# sampling intervals):"}, {x0 + 210, y1 - 4, false, "*"},
            {x0 + 220, y1, true, "300"},            {x0 + 297, y1, false, "Sampling Rate (Hz):"},
            {x0 + 405, y1 - 4, false, "*"},         {x0 + 415, y1, true, "100"},
            {x0 + 510, y1, false, "*"},             {x0 + 518, y1 + 4, false, "where applicable"},
        };
        for (const Text& t : texts) {
            surface.set_colour(t.value ? palette.value : palette.label);
            surface.out_text_xy(t.x, t.y, t.text);
        }
        surface.set_text_style(6);
    }

    // Saves the surface twice, at scale 1 as name.png and at scale 2 as name_2x.png. ASSERT_TRUE
    // returns from this method only, so a failed first picture skips the second and marks the test
    // as failed, but the caller carries on.
    void write(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(TOOLKIT_BINARY_DIR) / "artifacts";
        std::filesystem::create_directories(folder);
        for (const int scale : {1, 2}) {
            const std::string file = name + (scale == 1 ? ".png" : "_2x.png");
            const common::Result<void> saved = platform::save_png(surface, (folder / file).string(), scale);
            ASSERT_TRUE(saved) << saved.message();
        }
    }
};

// The plot region: the colours, the primitives and the font.
void draw_plot_contents(Card& card) {
    // The sections are stacked from top to bottom: swatches at sy, glyph lines from y,
    // justification samples at jy, primitives from `top`. Each start is derived from the one
    // before, so a taller section pushes the later ones down and shrinks the primitives, which get
    // the height that is left.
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
        // Swatches start 26 pixels apart and are 25 wide, as bar corners are inclusive, so one
        // black column separates them. Number 3 covers sx + 78 to sx + 102.
        s.bar(sx + c * (swatch + 2), sy, sx + c * (swatch + 2) + swatch, sy + 14);
        // The lighter colours get a black number, as a white one would be hard to read on them.
        s.set_colour(c == 15 || c == 14 || c == 10 || c == 11 || c == 7 ? 0 : 15);
        s.out_text_xy(sx + c * (swatch + 2) + swatch / 2, sy + 7, std::to_string(c));
    }
    s.set_colour(15);
    // The last swatch ends at sx + 414, so the right side at sx + 415 runs one pixel outside it,
    // like the other sides.
    s.rectangle(sx - 1, sy - 1, sx + 16 * (swatch + 2) - 1, sy + 15);

    // Every glyph the texts use, at both sizes.
    std::string ascii1, ascii2;
    // The printable characters 32 to 126 are split at 80 into two lines of 48 and 47 for style 6;
    // style 4 later draws them as a single line.
    for (int c = 32; c < 80; ++c) ascii1 += static_cast<char>(c);
    for (int c = 80; c < 127; ++c) ascii2 += static_cast<char>(c);
    // A hex escape takes in every hex digit that follows it. Each escape here is followed by a
    // character that is not one, and edits must keep it so or split the literal.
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
        // The justification moves only the text relative to the point; the cross is drawn with
        // plain lines and marks the true position.
        s.set_text_justify(j.h, j.v);
        s.out_text_xy(jx, jy, j.name);
        jx += 120;
    }
    // The captions further down give the top left corner of their text and rely on this reset.
    s.set_text_justify(HorizontalJustify::left, VerticalJustify::top);

    // Primitives in the lower part: a fan of lines, circles, rectangle and bar,
    // pixels, a clipped viewport and an image copied with get and put image.
    const int top = jy + 16, bottom = l.plot_bottom - 6;
    const int fx = l.plot_left + 10, fy = bottom;
    s.set_colour(10);
    // Eleven lines leave the lower left corner for the same column, their ends rising in tenths of
    // the height. Multiplying before dividing keeps the steps even: for a height of 95, i = 3
    // gives 285 / 10 = 28, while 95 / 10 * 3 would give 27.
    for (int i = 0; i <= 10; ++i) {
        s.move_to(fx, fy);
        s.line_to(fx + 80, fy - (bottom - top) * i / 10);
    }
    s.set_colour(14);
    const int cx = l.plot_left + 140, cy = (top + bottom) / 2;
    // The radius stops at half the height, so no circle leaves the band between `top` and
    // `bottom`. A half height of 50 gives radii 3, 9 and so on up to 45.
    for (int r = 3; r <= (bottom - top) / 2; r += 6) s.circle(cx, cy, r);
    s.set_colour(9);
    s.rectangle(l.plot_left + 190, top, l.plot_left + 250, bottom);
    s.set_fill_colour(4);
    s.bar(l.plot_left + 195, top + 5, l.plot_left + 245, bottom - 5);
    s.set_colour(15);
    s.rectangle(l.plot_left + 195, top + 5, l.plot_left + 245, bottom - 5);  // bar corners meet the outline
    // Dots two pixels apart in both directions. One dot to the right or down raises the colour by
    // one, so equal colours line up on diagonals.
    for (int py = top; py <= bottom; py += 2)
        for (int px = l.plot_left + 260; px < l.plot_left + 300; px += 2) s.put_pixel(px, py, (px + py) / 2 % 16);

    // Clipped viewport: circles and lines cut at its four edges.
    const int vx1 = l.plot_left + 320, vx2 = l.plot_left + 420;
    s.set_colour(7);
    // The frame is one pixel outside the viewport and in screen coordinates, so it has to be drawn
    // before the viewport is set; afterwards it would be shifted and clipped away.
    s.rectangle(vx1 - 1, top - 1, vx2 + 1, bottom + 1);
    s.set_viewport(vx1, top, vx2, bottom, true);
    s.set_colour(11);
    // Coordinates now count from the viewport's corner. It is 101 pixels wide, so circles around x
    // = 50 with a radius above 50 must be cut at the left and right edges.
    for (int r = 10; r < 120; r += 10) s.circle(50, (bottom - top) / 2, r);
    s.set_colour(13);
    // Both ends lie outside the viewport, so the line has to enter and leave through its edges
    // while keeping its slope.
    s.line(-50, -20, 150, bottom - top + 20);
    s.set_text_style(6);
    s.set_colour(15);
    s.out_text_xy(-10, 2, "clipped text");
    // Everything after this uses screen coordinates again and would be shifted and clipped without
    // the full-screen viewport.
    s.set_viewport(0, 0, l.max_x, l.max_y, true);

    // get image / put image: the circles copied to the right.
    const int ix = l.plot_left + 440;
    // The buffer is sized from the same corners that get_image receives. They span 81 columns
    // around the circles' centre, which lies clear of the fan on the left and the rectangle on the
    // right.
    platform::ImageBuffer image(s.image_size(cx - 40, top, cx + 40, bottom));
    s.get_image(cx - 40, top, cx + 40, bottom, image);
    s.put_image(ix, top, image);
    s.set_text_style(4);
    s.set_colour(7);
    s.out_text_xy(ix + 85, top, "get/put");
    s.out_text_xy(ix + 85, top + 10, "image");
}

// Nothing about the picture is asserted; the test fails only if a file cannot be saved. The order
// matters, because title_panel wipes the screen.
TEST(WorkbenchTestCard, SubMenuOverThePlotRegionWithEveryPrimitiveAndGlyph) {
    Card card;
    card.title_panel("View Spectrum");
    const char* labels[] = {"~I~ncrease Horizontal Range", "~D~ecrease Horizontal Range", "~S~ave Spectra",
                            "~M~agnitude Spectrum",        "~P~ower Spectrum",            "E~x~it to Main Menu"};
    const char keys[] = {'I', 'D', 'S', 'M', 'P', 'X'};
    // Covers the three looks of a key: "Magnitude Spectrum" is pressed, "Power Spectrum" is
    // disabled and the rest are enabled.
    const int states[] = {0, 0, 0, 1, 2, 0};
    for (int i = 0; i < 6; ++i) card.key(6, i, keys[i], labels[i], states[i]);
    draw_plot_contents(card);
    card.file_info_panel();
    card.write("test_card");
}

TEST(WorkbenchTestCard, MainScreenWithTwelveKeysAndTheFileInfoPanel) {
    Card card;
    card.title_panel("Main Menu");
    struct Item {
        char key;
        const char* label;
        int state;
    };
    const Item items[] = {{'F', "Set ~F~ile Info", 0},
                          {'G', "~G~enerate Time Series", 0},
                          {'U', "Generate S~u~rrogate Data Set", 0},
                          {'T', "View ~T~ime Series", 0},
                          {'P', "View Delay ~P~ortrait", 0},
                          {'S', "View ~S~pectrum", 1},
                          {'R', "Estimate ~R~econstruct. Delay", 0},
                          {'L', "Estimate ~L~yapunov Exponent", 0},
                          {'D', "Estimate Correl. ~D~imension", 0},
                          {'I', "F~i~lter Time Series", 2},
                          {'O', "~O~ther Features", 0},
                          {'X', "E~x~it Program", 0}};
    // Twelve keys make six rows, so F to S fill the left column and R to X the right one.
    for (int i = 0; i < 12; ++i) card.key(12, i, items[i].key, items[i].label, items[i].state);
    // Where the views draw, for comparison with the menu.
    card.surface.set_colour(8);
    const ScreenLayout& l = card.layout;
    // A dot on every fourth pixel marks the plot region's border while leaving the menu under it
    // readable.
    for (int x = l.plot_left; x <= l.plot_right; x += 4) {
        card.surface.put_pixel(x, l.plot_top, 8);
        card.surface.put_pixel(x, l.plot_bottom, 8);
    }
    for (int y = l.plot_top; y <= l.plot_bottom; y += 4) {
        card.surface.put_pixel(l.plot_left, y, 8);
        card.surface.put_pixel(l.plot_right, y, 8);
    }
    card.file_info_panel();
    card.write("main_screen_card");
}

}  // namespace
