// The menu engine on the offscreen surface: item placement, lookup, the drawing of
// the three states, the click animation and the key loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vortelix/shell/menu.h"
#include "tests/support/offscreen_workbench.h"

namespace {

using shell::ChosenItem;
using shell::ItemState;
using shell::MenuItem;
using shell::Reaction;
using shell::MenuTable;
using test_support::OffscreenWorkbench;

// A table of `count` items with hot keys A, B, ... and X last, handlers logging
// the hot key of the item they were chosen through into `chosen`; X leaves.
MenuTable lettered_table(int count, std::string& chosen) {
    MenuTable table;
    for (int i = 0; i < count; ++i) {
        // The last item is lettered X and the others count up from A, so a count of 4 gives A B C
        // X and a count of 1 gives X alone.
        const char key = i == count - 1 ? 'X' : static_cast<char>('A' + i);
        // The handler holds a reference to the caller's string, so that string must outlive the
        // table and every copy of it; the hot key it logs comes from the item passed in, not from
        // the loop.
        table.items.push_back(MenuItem{key, std::string("Item ~") + key + "~", ItemState::enabled,
                                       [&chosen](shell::Workbench&, const ChosenItem& item) {
                                           chosen += item.hot_key();
                                           return item.hot_key() == 'X' ? Reaction::leave : Reaction::stay;
                                       }});
    }
    return table;
}

TEST(MenuPlacement, FirstColumnHoldsHalfTheItemsRoundedUp) {
    struct Case {
        int count;
        int first_column;
    };
    OffscreenWorkbench t;
    const auto& layout = t.layout;
    for (const Case c : {Case{12, 6}, Case{9, 5}, Case{5, 3}, Case{4, 2}, Case{6, 3}, Case{1, 1}}) {
        SCOPED_TRACE("items: " + std::to_string(c.count));
        for (int i = 0; i < c.count; ++i) {
            // Nine items split 5 and 4, so item 4 is in row 4 of the first column and item 5
            // starts the second column at row 0.
            const bool first = i < c.first_column;
            const int row = first ? i : i - c.first_column;
            const auto position = shell::menu_item_position(t.workbench, c.count, i);
            EXPECT_EQ(position.x, first ? layout.key_width / 4 : layout.max_x / 2 + layout.key_width / 4);
            // Rows are one and a half cap heights apart and the sum is cut to whole pixels: with a
            // key height of 25 and menu_top 100, row 1 starts at 137.
            EXPECT_EQ(position.y, static_cast<int>(row * 1.5 * layout.key_height + layout.menu_top));
        }
    }
}

TEST(MenuPlacement, TwelveItemsEndAboveTheFileInfoPanelAndSixAboveThePlot) {
    OffscreenWorkbench t;
    // Index 5 is the lowest item of the first column of six. Its outline reaches one row below the
    // cap, and the limit leaves at least one free row above panel_top - 1, where the panel's frame
    // begins.
    const auto last_of_twelve = shell::menu_item_position(t.workbench, 12, 5);
    EXPECT_LT(last_of_twelve.y + t.layout.key_height + 1, t.layout.panel_top - 2);
    const auto last_of_six = shell::menu_item_position(t.workbench, 6, 2);
    EXPECT_LT(last_of_six.y + t.layout.key_height + 1, t.layout.plot_top);
}

TEST(FindMenuItem, MatchesTheHotKeyInEitherCaseFirstInTableOrder) {
    std::string chosen;
    MenuTable table = lettered_table(4, chosen);  // A B C X
    // A second item with the hot key A: the lookups of A below still give 0, the first match.
    table.items.push_back(MenuItem{'A', "Second ~A~", ItemState::enabled, {}});
    struct Case {
        int key;
        int index;
    };
    // -1 stands for no match. The last three cases are codes that belong to no item: 0, 0x148,
    // which does not fit in a byte, and 129; only the letter itself, upper or lower case, counts.
    for (const Case c : {Case{'A', 0}, Case{'a', 0}, Case{'C', 2}, Case{'c', 2}, Case{'x', 3}, Case{'X', 3},
                         Case{'D', -1}, Case{'!', -1}, Case{0, -1}, Case{0x148, -1}, Case{'A' + 64, -1}}) {
        EXPECT_EQ(shell::find_menu_item(table, c.key), c.index) << "key " << c.key;
    }
}

TEST(SetMenuItemState, StoresInsideTheTableAndIgnoresOtherIndices) {
    std::string chosen;
    MenuTable table = lettered_table(3, chosen);
    shell::set_menu_item_state(table, 1, shell::ItemState::disabled);
    // -1 and 3 are the nearest indices outside a table of three, and the neighbouring items 0 and
    // 2 are checked for a stray write.
    shell::set_menu_item_state(table, -1, shell::ItemState::pressed);
    shell::set_menu_item_state(table, 3, shell::ItemState::pressed);
    EXPECT_EQ(table.items[0].state, shell::ItemState::enabled);
    EXPECT_EQ(table.items[1].state, shell::ItemState::disabled);
    EXPECT_EQ(table.items[2].state, shell::ItemState::enabled);
}

TEST(DrawMenuItem, AnIndexOutsideTheTableDrawsAndClicksNothing) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(3, chosen);
    const auto before = t.pixels();
    shell::draw_menu_item(t.workbench, table, 3);
    shell::draw_menu_item(t.workbench, table, -1);
    // For an item inside the table this call would log a tone and delays; here even the pause is
    // left out.
    shell::click_menu_item(t.workbench, table, 7, shell::ItemState::pressed, shell::click_pause_ms);
    EXPECT_EQ(t.pixels(), before);
    EXPECT_TRUE(t.log.empty());
}

// The twelve-item main menu's Exit Program item, drawn alone.
struct ExitProgramItem {
    OffscreenWorkbench t;
    MenuTable table;
    int x = 0, y = 0, label_left = 0, label_top = 0, label_bottom = 0;

    explicit ExitProgramItem(ItemState state) {
        // Eleven fillers put Exit Program at index 11, row 5 of the second column, as the position
        // depends on the item count. They are not drawn, so colours found to the right of the cap
        // belong to this one label.
        for (int i = 0; i < 11; ++i)
            table.items.push_back(MenuItem{static_cast<char>('A' + i), "Other", ItemState::enabled, {}});
        table.items.push_back(MenuItem{'X', "E~x~it Program", state, {}});
        const auto position = shell::menu_item_position(t.workbench, 12, 11);
        x = position.x;
        y = position.y;
        label_left = x + t.layout.key_width + 8;
        label_top = y - 2;
        label_bottom = y + t.layout.key_height + 2;
        shell::draw_menu_item(t.workbench, table, 11);
    }
    // Columns of the label holding pixels of `colour`.
    std::vector<int> label_columns(int colour) const {
        return t.columns_with_colour(label_left, label_top, t.layout.max_x, label_bottom, colour);
    }
    int cap_pixels(int colour) const {
        const int kw = t.layout.key_width;
        const int kh = t.layout.key_height;
        // Two pixels are left off on each side so that the bevel's edges are not counted with the
        // letter.
        return t.count_colour(x + 2, y + 2, x + kw - 2, y + kh - 2, colour);
    }
};

TEST(DrawMenuItem, EnabledLabelIsThreeBoldPiecesWithTheHotKeyInRed) {
    ExitProgramItem item(shell::ItemState::enabled);
    auto& t = item.t;
    // The widths below are measured in the selected size, so it has to be the one labels are drawn
    // in.
    t.surface.set_text_style(6);
    const int e_width = t.surface.text_width("E");
    const int x_width = t.surface.text_width("x");
    const int kw = t.layout.key_width;
    const int kh = t.layout.key_height;

    const auto red = item.label_columns(t.palette.value);
    ASSERT_FALSE(red.empty());
    EXPECT_GE(red.front(), item.label_left + e_width) << "the hot key starts where E ended";
    EXPECT_LE(red.back(), item.label_left + e_width + x_width) << "bold adds one column";
    const auto black = item.label_columns(t.palette.label);
    ASSERT_FALSE(black.empty());
    EXPECT_LT(black.front(), red.front()) << "E before the hot key";
    EXPECT_GT(black.back(), red.back() + 20) << "it Program after it";

    // A raised cap: light top and left edges, dark bottom and right, 2 pixels, and
    // a black outline round it.
    EXPECT_EQ(t.surface.get_pixel(item.x + 1, item.y + kh / 2), t.palette.highlight);
    EXPECT_EQ(t.surface.get_pixel(item.x + kw - 1, item.y + kh / 2), t.palette.shadow);
    // The cap covers columns x to x + kw, so its outline lies one column outside, at x - 1 and x +
    // kw + 1.
    EXPECT_EQ(t.surface.get_pixel(item.x - 1, item.y + kh / 2), 0);
    EXPECT_EQ(t.surface.get_pixel(item.x + kw + 1, item.y + kh / 2), 0);
    EXPECT_GT(item.cap_pixels(t.palette.label), 0) << "the cap shows the letter";
    EXPECT_EQ(item.cap_pixels(t.palette.value), 0) << "the cap's letter is not highlighted";
    // The cap's letter is placed by its centre, so the left and top settings have to be in force
    // again for text drawn after it.
    EXPECT_EQ(t.surface.horizontal_justify(), platform::HorizontalJustify::left);
    EXPECT_EQ(t.surface.vertical_justify(), platform::VerticalJustify::top);
}

TEST(DrawMenuItem, TheCapShowsTheCapitalHotKeyCentred) {
    ExitProgramItem item(shell::ItemState::enabled);
    const auto& t = item.t;
    const int kw = t.layout.key_width;
    const int kh = t.layout.key_height;
    const auto columns = t.columns_with_colour(item.x + 2, item.y + 2, item.x + kw - 2, item.y + kh - 2, 0);
    ASSERT_FALSE(columns.empty());
    const int centre = (columns.front() + columns.back()) / 2;
    EXPECT_NEAR(centre, item.x + kw / 2, 1);

    // The letter drawn is the capital X, in the same place as a capital X drawn
    // centred on its own.
    OffscreenWorkbench reference;
    reference.surface.set_text_style(6);
    reference.surface.set_colour(0);
    reference.surface.set_text_justify(platform::HorizontalJustify::centre, platform::VerticalJustify::centre);
    // Drawn twice, one column apart, the reference X is bold like the cap's letter; both sit 2
    // rows above the cap's middle.
    reference.surface.out_text_xy(item.x + kw / 2, item.y + kh / 2 - 2, "X");
    reference.surface.out_text_xy(item.x + kw / 2 + 1, item.y + kh / 2 - 2, "X");
    // Only black against not black is compared, because the cap and the empty reference screen may
    // differ in their other colours.
    for (int yy = item.y + 2; yy <= item.y + kh - 2; ++yy)
        for (int xx = item.x + 2; xx <= item.x + kw - 2; ++xx)
            ASSERT_EQ(t.surface.get_pixel(xx, yy) == 0, reference.surface.get_pixel(xx, yy) == 0)
                << "at " << xx << "," << yy;
}

TEST(DrawMenuItem, PressedItemIsSunkenInBlueWithTheHotKeyStillRed) {
    ExitProgramItem item(shell::ItemState::pressed);
    const auto& t = item.t;
    const int kw = t.layout.key_width;
    const int kh = t.layout.key_height;
    EXPECT_EQ(t.surface.get_pixel(item.x, item.y + kh / 2), t.palette.shadow) << "dark top and left";
    // A pressed cap has a single dark column; in a raised one column x + 1 is still part of the
    // light edge.
    EXPECT_EQ(t.surface.get_pixel(item.x + 1, item.y + kh / 2), t.palette.panel) << "one pixel wide";
    EXPECT_EQ(t.surface.get_pixel(item.x + kw, item.y + kh / 2), t.palette.panel) << "panel bottom and right";
    EXPECT_FALSE(item.label_columns(t.palette.pressed_label).empty());
    EXPECT_FALSE(item.label_columns(t.palette.value).empty());
    EXPECT_TRUE(item.label_columns(t.palette.label).empty());
    EXPECT_GT(item.cap_pixels(t.palette.pressed_label), 0);
}

TEST(DrawMenuItem, DisabledItemIsAllGrey) {
    ExitProgramItem item(shell::ItemState::disabled);
    const auto& t = item.t;
    EXPECT_FALSE(item.label_columns(t.palette.disabled).empty());
    EXPECT_TRUE(item.label_columns(t.palette.value).empty());
    EXPECT_TRUE(item.label_columns(t.palette.label).empty());
    EXPECT_EQ(item.cap_pixels(t.palette.label), 0);
    EXPECT_GT(item.cap_pixels(t.palette.disabled), 0);
}

TEST(DrawMenu, DrawsEveryItemAndALabelWithoutTildesWhole) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(5, chosen);
    // With no tildes there is no hot-key piece, so the label is one run of the label colour and
    // has no red in it.
    table.items[1].label = "Plain label";
    shell::draw_menu(t.workbench, table);
    for (int i = 0; i < table.count(); ++i) {
        const auto position = shell::menu_item_position(t.workbench, table.count(), i);
        EXPECT_EQ(t.surface.get_pixel(position.x - 1, position.y - 1), 0) << "outline of item " << i;
    }
    const auto position = shell::menu_item_position(t.workbench, table.count(), 1);
    const int left = position.x + t.layout.key_width + 8;
    EXPECT_EQ(t.count_colour(left, position.y, left + 200, position.y + t.layout.key_height, t.palette.value), 0);
    EXPECT_GT(t.count_colour(left, position.y, left + 200, position.y + t.layout.key_height, t.palette.label), 0);
}

TEST(ClickMenuItem, ClicksAt100HzFor10msThenPauses) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(3, chosen);
    const auto position = shell::menu_item_position(t.workbench, 3, 1);
    // -1 is no colour, so an unchanged value means that the tone never sounded.
    int left_edge_at_tone = -1;
    t.speaker.on_tone = [&] { left_edge_at_tone = t.surface.get_pixel(position.x, position.y + 5); };

    shell::click_menu_item(t.workbench, table, 1, shell::ItemState::pressed, shell::click_pause_ms);
    EXPECT_EQ(table.items[1].state, shell::ItemState::pressed);
    // The pause comes after the tone is silenced: 10 ms of sound, then 150 ms for click_pause_ms.
    EXPECT_EQ(t.log, (std::vector<std::string>{"tone 100", "delay 10", "silence", "delay 150"}));
    EXPECT_EQ(left_edge_at_tone, t.palette.shadow) << "the key is drawn pressed before the click";

    t.log.clear();
    shell::click_menu_item(t.workbench, table, 1, shell::ItemState::enabled, 0);
    // A pause of 0 is still passed on as a delay, which is why the log keeps its fourth entry.
    EXPECT_EQ(t.log, (std::vector<std::string>{"tone 100", "delay 10", "silence", "delay 0"}));
    EXPECT_EQ(t.surface.get_pixel(position.x, position.y + 5), t.palette.highlight);
}

TEST(ClickMenuItem, ANegativePauseWaitsFirstAndMakesNoSound) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(3, chosen);
    const auto position = shell::menu_item_position(t.workbench, 3, 0);
    shell::click_menu_item(t.workbench, table, 0, shell::ItemState::pressed, -1);
    // The sign selects the silent form: -1 becomes a wait of 1 ms, with no tone before it.
    EXPECT_EQ(t.log, (std::vector<std::string>{"delay 1"}));
    EXPECT_EQ(table.items[0].state, shell::ItemState::pressed);
    EXPECT_EQ(t.surface.get_pixel(position.x, position.y + 5), t.palette.shadow);
}

// The key press of every handler: down with a click, the action while the key is
// drawn pressed, up with a click into the state the action leaves it in.
TEST(PressMenuItem, TheKeyStaysDownWhileTheActionRunsAndComesUpInItsNewState) {
    struct Case {
        const char* what;
        std::int16_t pause;
        bool action_disables;  // the action returns ItemState::disabled
        ItemState released;
        std::vector<std::string> log;
    };
    const std::vector<std::string> two_clicks = {"tone 100", "delay 10", "silence", "delay 150",
                                                 "tone 100", "delay 10", "silence", "delay 150"};
    const Case cases[] = {
        {"an action that returns nothing", shell::click_pause_ms, false, shell::ItemState::enabled, two_clicks},
        {"an action that disables its item", shell::click_pause_ms, true, shell::ItemState::disabled, two_clicks},
        {"a silent cursor key", -1, false, shell::ItemState::enabled, {"delay 1", "delay 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenWorkbench t;
        std::string chosen;
        MenuTable table = lettered_table(3, chosen);  // A B X
        const auto position = shell::menu_item_position(t.workbench, 3, 1);
        // Both start at values the checks below reject, so an action that never ran cannot pass.
        ItemState state_during = ItemState::disabled;
        int edge_during = -1;
        auto look = [&] {
            state_during = table.items[1].state;
            edge_during = t.surface.get_pixel(position.x, position.y + 5);
        };
        // The two actions differ in return type, and that decides how the key comes up: a returned
        // ItemState is stored as the item's state, and an action returning nothing leaves the item
        // enabled.
        if (c.action_disables) {
            shell::press_menu_item(t.workbench, ChosenItem{table, 1}, [&] {
                look();
                return shell::ItemState::disabled;
            }, c.pause);
        } else {
            shell::press_menu_item(t.workbench, ChosenItem{table, 1}, look, c.pause);
        }
        EXPECT_EQ(state_during, shell::ItemState::pressed);
        EXPECT_EQ(edge_during, t.palette.shadow) << "drawn pressed while the action runs";
        EXPECT_EQ(table.items[1].state, c.released);
        EXPECT_EQ(t.surface.get_pixel(position.x, position.y + 5), t.palette.highlight) << "drawn raised again";
        EXPECT_EQ(t.log, c.log);
    }
}

TEST(PressMenuItem, WithoutAnActionTheKeyGoesDownAndUpAndAnItemOutsideTheTableOnlyActs) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(3, chosen);
    shell::press_menu_item(t.workbench, ChosenItem{table, 2});
    EXPECT_EQ(table.items[2].state, shell::ItemState::enabled);
    EXPECT_EQ(t.log.size(), 8u) << "two clicks";

    t.log.clear();
    const auto before = t.pixels();
    bool acted = false;
    // Index 3 is one past the last item. The action must still run, since its work does not depend
    // on there being a key to draw.
    shell::press_menu_item(t.workbench, ChosenItem{table, 3}, [&] { acted = true; });
    EXPECT_TRUE(acted);
    EXPECT_EQ(t.pixels(), before);
    EXPECT_TRUE(t.log.empty()) << "no item, no click";
}

TEST(RunMenu, ChoosesByHotKeyInEitherCaseAndEndsWhenAHandlerSaysLeave) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(4, chosen);  // A B C X
    // a, B, c and A are logged as capitals because the handler writes the item's hot key and not
    // the key typed; x returns leave, and q stays unread.
    t.keys.push("aBcAxq");
    shell::run_menu(t.workbench, table);
    EXPECT_EQ(chosen, "ABCAX");
    EXPECT_EQ(t.keys.remaining(), 1u) << "nothing is read after x";
}

TEST(RunMenu, IgnoresUnknownKeysAndDisabledItemsSilently) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(4, chosen);
    table.items[1].state = shell::ItemState::disabled;
    table.items[2].state = shell::ItemState::pressed;
    shell::draw_menu(t.workbench, table);
    const auto drawn = t.pixels();
    t.keys.push("bBz1 \r\x1b");
    // Pushed apart from the keys before it, because a hexadecimal escape takes in every hex digit
    // that follows: written straight after \x1b, the c would become part of the number.
    t.keys.push("cX");
    std::vector<std::uint8_t> before_c;
    t.keys.on_wait = [&](int read) {
        // The callback gets the number of keys read so far. The first push holds seven, so at 7
        // they have all been handled and c is still to come.
        if (read == 7) before_c = t.pixels();
    };
    shell::run_menu(t.workbench, table);
    EXPECT_EQ(chosen, "CX") << "a pressed item can be chosen, a disabled one cannot";
    EXPECT_EQ(before_c, drawn) << "ignored keys change nothing on the screen";
    // The loop itself makes no click: these handlers do not call press_menu_item, so choosing C
    // and X is silent as well.
    EXPECT_TRUE(t.log.empty()) << "and make no sound";
}

TEST(RunMenu, AnIgnoredXDoesNotEndTheLoop) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(3, chosen);  // A B X
    table.items[2].state = shell::ItemState::disabled;
    // A enables X again, so that the second x ends the loop.
    table.items[0].handler = [&](shell::Workbench&, const ChosenItem&) {
        chosen += 'A';
        // This changes the very table the loop is running on, so the loop has to look at an item's
        // state again for each key.
        shell::set_menu_item_state(table, 2, ItemState::enabled);
        return Reaction::stay;
    };
    // x and X are dropped while the item is disabled, a enables it, B is logged, and the last x
    // leaves.
    t.keys.push("xXaBx");
    shell::run_menu(t.workbench, table);
    EXPECT_EQ(chosen, "ABX");
    EXPECT_EQ(t.keys.remaining(), 0u);
}

TEST(RunMenu, AnItemWithoutHandlerDoesNothing) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(3, chosen);
    // Calling an empty std::function throws std::bad_function_call, so choosing this item must
    // test for a handler first and then carry on with the loop.
    table.items[0].handler = {};
    t.keys.push("aX");
    shell::run_menu(t.workbench, table);
    EXPECT_EQ(chosen, "X");
}

// A sub-menu run from a main-menu handler: its x ends only the inner loop.
TEST(RunMenu, SubMenusNestOneDeep) {
    OffscreenWorkbench t;
    std::string chosen;
    // Captured by reference in the F handler, so it has to live as long as main_menu runs; both
    // menus read from the same keys.
    MenuTable sub = lettered_table(3, chosen);  // A B X
    MenuTable main_menu;
    main_menu.items.push_back(MenuItem{'F', "Set ~F~ile Info", ItemState::enabled,
                                       [&](shell::Workbench& workbench, const ChosenItem&) {
                                           chosen += "[";
                                           shell::run_menu(workbench, sub);
                                           chosen += "]";
                                           return Reaction::stay;
                                       }});
    main_menu.items.push_back(MenuItem{'X', "E~x~it Program", ItemState::enabled,
                                       [&](shell::Workbench&, const ChosenItem&) {
                                           chosen += "Q";
                                           return Reaction::leave;
                                       }});
    // f enters the sub-menu, a, b and x are its keys, and x returns to the main menu. The next b
    // fits nothing there and is ignored; f and x go in and out again, and X ends the outer loop.
    t.keys.push("fabxbfxX");
    shell::run_menu(t.workbench, main_menu);
    EXPECT_EQ(chosen, "[ABX][X]Q");
}

// The loop does what the handler returns, whatever the key: stay reads on, redraw
// draws the whole menu first, leave ends the loop, also for a key other than X.
TEST(RunMenu, DoesWhatTheHandlerReturns) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(4, chosen);  // A B C X
    table.items[0].handler = [&](shell::Workbench& w, const ChosenItem&) {
        chosen += 'A';
        // Wiping the whole screen makes sure the later match with drawn can come only from the
        // menu being drawn again.
        w.surface.set_fill_colour(t.palette.background);
        w.surface.bar(0, 0, w.surface.max_x(), w.surface.max_y());
        return Reaction::redraw;
    };
    table.items[1].handler = [&](shell::Workbench&, const ChosenItem&) {
        chosen += 'B';
        return Reaction::leave;
    };
    table.items[3].handler = [&](shell::Workbench&, const ChosenItem&) {
        chosen += 'X';
        return Reaction::stay;
    };
    shell::draw_menu(t.workbench, table);
    const auto drawn = t.pixels();
    std::vector<std::uint8_t> after_a;
    t.keys.push("xa");
    // The probe stands between the two pushes, so it runs after a has been handled and before b is
    // read.
    t.keys.probe([&] { after_a = t.pixels(); });
    t.keys.push("bc");
    shell::run_menu(t.workbench, table);
    EXPECT_EQ(chosen, "XAB") << "X that says stay does not end the loop; B that says leave does";
    EXPECT_EQ(t.keys.remaining(), 1u);
    EXPECT_EQ(after_a, drawn) << "redraw: the menu is drawn again over what the handler cleared";
}

// choose_menu_item gives the handler the item it was chosen through.
TEST(ChooseMenuItem, TheHandlerGetsItsOwnTableAndIndex) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(4, chosen);
    const MenuTable* seen_table = nullptr;
    int seen_index = -1;
    table.items[2].handler = [&](shell::Workbench&, const ChosenItem& item) {
        // The address is taken through the reference in the item, so the comparison below would
        // fail if the handler were given a copy of the table.
        seen_table = &item.table;
        seen_index = item.index;
        return Reaction::stay;
    };
    EXPECT_EQ(shell::choose_menu_item(t.workbench, table, 2), Reaction::stay);
    EXPECT_EQ(seen_table, &table);
    EXPECT_EQ(seen_index, 2);
    EXPECT_EQ(shell::choose_menu_item(t.workbench, table, 3), Reaction::leave);
    // Index 9 has no item, so nothing is run and the answer is the one that would not end a loop;
    // chosen holds only the X of index 3.
    EXPECT_EQ(shell::choose_menu_item(t.workbench, table, 9), Reaction::stay) << "outside the table";
    EXPECT_EQ(chosen, "X");
}

}  // namespace

namespace {

// whole_screen is passed on to draw_title_panel: true clears the rest of the screen too, false
// leaves the rows outside the frame and the work area as they were.
struct TitlePanelCase {
    bool whole_screen;
    const char* heading;
};

TEST(DrawTitlePanel, ClearsTheWorkAreaOrTheWholeScreenAndDrawsTitleAndHeading) {
    for (const TitlePanelCase c : {TitlePanelCase{false, "Set File Info"}, TitlePanelCase{true, "Main Menu"}}) {
        SCOPED_TRACE(c.heading);
        OffscreenWorkbench t;
        t.fill_with_pattern();
        const auto before = t.pixels();
        shell::draw_title_panel(t.workbench, c.heading, c.whole_screen);

        const auto& layout = t.layout;
        const int m = layout.key_width / 4;
        const int lh = layout.line_height;
        const int frame_bottom = static_cast<int>(m + 3.5 * lh + 1);
        const int width = layout.max_x + 1;
        auto row_unchanged = [&](int y) {
            return std::equal(before.begin() + y * width, before.begin() + (y + 1) * width,
                              t.pixels().begin() + y * width);
        };
        auto row_is_background = [&](int y) {
            return t.count_colour(0, y, layout.max_x, y, t.palette.background) == width;
        };
        // The work area is cleared in both cases; the rows tested after it lie just outside it,
        // below the frame and at the bottom of the screen, where whole_screen decides.
        for (int y = shell::work_area_top(layout); y <= shell::work_area_bottom(layout); ++y)
            ASSERT_TRUE(row_is_background(y)) << "work area row " << y;
        for (int y : {frame_bottom + 1, shell::work_area_top(layout) - 1, shell::work_area_bottom(layout) + 1,
                      static_cast<int>(layout.max_y)})
            EXPECT_EQ(c.whole_screen ? row_is_background(y) : row_unchanged(y), true) << "row " << y;

        // The etched frame: light outer top-left edge, then a dark one inside it.
        EXPECT_EQ(t.surface.get_pixel(m - 1, 20), t.palette.highlight);
        EXPECT_EQ(t.surface.get_pixel(m, 20), t.palette.shadow);
        EXPECT_EQ(t.surface.get_pixel(layout.max_x - m + 1, 20), t.palette.shadow);
        EXPECT_EQ(t.surface.get_pixel(layout.max_x - m, 20), t.palette.highlight);

        const int y0 = m + 4;
        // The text is placed by multiples of the line height below y0: title at 0, underline at
        // 2.0, heading at 2.2. The searched band ends 5 rows short of a full line.
        const int heading_top = static_cast<int>(y0 + 2.2 * lh);
        EXPECT_GT(t.count_colour(0, y0, layout.max_x, y0 + lh - 5, t.palette.title), 0) << "title";
        EXPECT_GT(t.count_colour(0, heading_top, layout.max_x, heading_top + lh - 5, t.palette.value), 0);
        // Heading centred: its columns balance around the middle of the screen.
        const auto columns =
            t.columns_with_colour(0, heading_top, layout.max_x, heading_top + lh - 5, t.palette.value);
        ASSERT_FALSE(columns.empty());
        // A centred heading has as many columns free on the left as on the right, so first plus
        // last comes close to max_x: for 639, columns 250 to 390 add up to 640, well within 3.
        EXPECT_NEAR(columns.front() + columns.back(), layout.max_x, 3);
        // The notice is underlined by one row of the label colour across its width.
        const int underline = static_cast<int>(y0 + 2.0 * lh);
        EXPECT_GT(t.count_colour(0, underline, layout.max_x, underline, t.palette.label), 100);
        EXPECT_EQ(t.surface.text_size(), 6);
    }
}

}  // namespace

namespace {

// Clicks, or keys, given in advance; a click is turned into a key by the chooser
// the reader has set, and dropped when it gives none, as the window does.
class ClickingKeys final : public platform::KeySource {
public:
    // For a click key_or_x is the column and y the row; for a key it is the key code and y is not
    // read.
    struct Step {
        bool click;
        int key_or_x;
        int y;
    };
    std::vector<Step> steps;
    bool key_waiting() override { return next_ < steps.size(); }
    int read_key() override {
        // A click that gives no key is used up here and the next step tried, so the menu loop sees
        // only keys. A hit asks the chooser twice, so it must give the same answer both times.
        while (next_ < steps.size()) {
            const Step step = steps[next_++];
            if (!step.click) return step.key_or_x;
            if (chooser_ && chooser_(step.key_or_x, step.y) >= 0) return chooser_(step.key_or_x, step.y);
        }
        // Running out of steps throws instead of waiting for input that cannot come, so a loop
        // that fails to end stops the test.
        throw platform::ScriptedKeysExhausted{};
    }
    // An empty chooser takes the current one away; clicks are then dropped until another is set.
    void set_click_chooser(platform::ClickChooser chooser) override { chooser_ = std::move(chooser); }
    bool has_chooser() const { return static_cast<bool>(chooser_); }

private:
    std::size_t next_ = 0;
    platform::ClickChooser chooser_;
};

// The key cap from corner to corner, the gap after it and the label as far as it is
// drawn, over the cap's height, stand for the item's hot key.
TEST(MenuKeyAt, AKeyCapAndItsLabelStandForItsHotKey) {
    OffscreenWorkbench t;
    std::string chosen;
    const MenuTable table = lettered_table(5, chosen);  // A B C in column 1, D X in column 2
    const int kw = t.layout.key_width, kh = t.layout.key_height;
    const shell::MenuItemPosition a = shell::menu_item_position(t.workbench, 5, 0);
    const shell::MenuItemPosition x = shell::menu_item_position(t.workbench, 5, 4);
    t.surface.set_text_style(6);
    // "Item ~A~" is drawn as "Item " and "A", bold, from 8 pixels after the cap.
    const int label_end = a.x + kw + 8 + t.surface.text_width("Item ", platform::TextWeight::bold) +
                          t.surface.text_width("A", platform::TextWeight::bold) - 1;
    t.surface.set_text_style(4);  // whatever size a view left selected
    struct Case {
        int x, y, key;
    };
    // The bounds are inclusive: x + kw and y + kh still belong to the cap, one more row does not,
    // and one column past label_end gives -1. kw + 4 lies in the 8-pixel gap, which counts as part
    // of the item.
    const Case cases[] = {{a.x, a.y, 'A'},           {a.x + kw, a.y + kh, 'A'},     {a.x + kw / 2, a.y + kh / 2, 'A'},
                          {a.x - 1, a.y, -1},        {a.x, a.y - 1, -1},            {a.x, a.y + kh + 1, -1},
                          {a.x + kw + 4, a.y, 'A'},  {a.x + kw + 20, a.y + 5, 'A'}, {label_end, a.y + kh, 'A'},
                          {label_end + 1, a.y + 5, -1}, {a.x + kw + 20, a.y + kh + 1, -1},
                          {x.x + 3, x.y + 3, 'X'},   {x.x + kw + 30, x.y + kh / 2, 'X'},
                          {320, 470, -1},            {0, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(shell::menu_key_at(t.workbench, table, c.x, c.y), c.key) << c.x << "," << c.y;
    }
    EXPECT_EQ(t.surface.text_size(), 4) << "looking leaves the text style as it was";
}

// A click on a key cap or its label chooses its item as its hot key does; a click on
// the background or on a disabled item does nothing, and no click counts while a
// handler runs.
TEST(RunMenu, AClickOnAKeyCapOrItsLabelChoosesItsItemAndAnyOtherClickNothing) {
    OffscreenWorkbench t;
    std::string chosen;
    MenuTable table = lettered_table(5, chosen);
    shell::set_menu_item_state(table, 1, shell::ItemState::disabled);
    ClickingKeys keys;
    // Starts true, so only a run of C's handler can make it false.
    bool chooser_while_handling = true;
    table.items[2].handler = [&](shell::Workbench&, const ChosenItem&) {
        chosen += 'C';
        chooser_while_handling = keys.has_chooser();
        return Reaction::stay;
    };
    // The same surface, layout and state as the bench offers, with the clicking keys in place of
    // the scripted ones; positions can therefore still be taken from t.workbench.
    shell::Workbench workbench{t.surface, t.layout, t.palette, keys, t.speaker, t.clock, t.state};
    const int kw = t.layout.key_width, kh = t.layout.key_height;
    auto cap_centre = [&](int index) {
        const shell::MenuItemPosition p = shell::menu_item_position(t.workbench, 5, index);
        return ClickingKeys::Step{true, p.x + kw / 2, p.y + kh / 2};
    };
    const shell::MenuItemPosition a = shell::menu_item_position(t.workbench, 5, 0);
    // In order: A's cap, A's label, an empty spot, the disabled B, the key a, then the caps of C,
    // D and X. The empty spot and B add nothing, which leaves A A A C D X.
    keys.steps = {cap_centre(0),  {true, a.x + kw + 30, a.y + kh / 2}, {true, 300, 400}, cap_centre(1),
                  {false, 'a', 0}, cap_centre(2),                      cap_centre(3),    cap_centre(4)};
    shell::run_menu(workbench, table);
    EXPECT_EQ(chosen, "AAACDX");
    // The chooser is taken down before a handler runs and set again afterwards: D and X are still
    // chosen by clicks after C.
    EXPECT_FALSE(chooser_while_handling);
    EXPECT_FALSE(keys.has_chooser()) << "the loop leaves no chooser behind";
}

}  // namespace
