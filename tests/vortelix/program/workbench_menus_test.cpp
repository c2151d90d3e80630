// The workbench's twelve menus as the program builds them: their items and start
// states, the hot key of each item being the letter between its tildes, and, run
// on the offscreen surface, every sub-menu entered from the main menu and left
// again.
#include <cctype>
#include <cmath>
#include <memory>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/shell/dialog_geometry.h"
#include "vortelix/shell/file_state.h"
#include "vortelix/shell/workbench_state.h"
#include "vortelix/exponents/analysis_session.h"
#include "vortelix/exponents/analysis_view.h"
#include "vortelix/workbench_menus.h"

namespace {

using shell::MenuTable;

// "KEY:label:state" for every item, in table order.
std::vector<std::string> describe(const MenuTable& table) {
    std::vector<std::string> items;
    for (const auto& item : table.items)
        items.push_back(std::string(1, item.hot_key) + ":" + item.label + ":" + std::to_string(static_cast<int>(item.state)));
    return items;
}

TEST(WorkbenchMenus, MainMenuAsTheProgramStarts) {
    EXPECT_EQ(describe(vortelix::make_workbench_state()->shell.main_menu),
              (std::vector<std::string>{
                  "F:Set ~F~ile Info:0", "G:~G~enerate Time Series:0", "U:Generate S~u~rrogate Data Set:2",
                  "T:View ~T~ime Series:2", "P:View Delay ~P~ortrait:2", "S:View ~S~pectrum:2",
                  "R:Estimate ~R~econstruct. Delay:2", "L:Estimate ~L~yapunov Exponent:2",
                  "D:Estimate Correl. ~D~imension:2", "N:False ~N~earest Neighbours:2",
                  "I:F~i~lter Time Series:2", "O:~O~ther Features:0", "X:E~x~it Program:0"}));
}

// The program's menus on the offscreen surface, with a loaded series so that every
// main-menu item can be chosen.
struct ProgramBench : test_support::OffscreenWorkbench {
    vortelix::ProgramState& p = *program;

    ProgramBench() {
        start();
        shell::reset_file_state(state, shell::FileState::loaded);  // as after a load
        shell::draw_main_screen(workbench);
    }
};

// The table the exponent and the dimension view share, made as a view makes it on entry.
struct AnalysisMenu {
    ProgramBench bench;
    exponents::AnalysisSession session{bench.workbench, bench.state.cursor_buffers, exponents::exponent_view_kind};
    MenuTable table = exponents::make_analysis_menu(session);
};

TEST(WorkbenchMenus, SubMenusAsTheProgramStarts) {
    const auto program = vortelix::make_workbench_state();
    const vortelix::ProgramState& menus = *program;
    const std::string exit = "X:E~x~it to Main Menu:0";
    const AnalysisMenu analysis;
    const struct {
        const char* menu;
        const MenuTable& table;
        std::vector<std::string> items;
    } cases[] = {
        {"Generate Time Series", menus.generate.menu,
         {"L:~L~orenz:0", "R:~R~ossler:0", "H:Rossler ~H~yper-chaos:0", "M:~M~ackey-Glass:0", "O:L~o~gistic:0",
          "E:H~e~non:0", "T:n-~T~orus:0", "G:~G~aussian Noise:0", "U:~U~niform Noise:0", exit}},
        {"Generate Surrogate Data Set", menus.surrogate.menu,
         {"S:~S~equence-Randomized:0", "P:~P~hase-Randomized:0", "W:Phase-Randomized (~W~indowed):0",
          "G:~G~aussian-Scaled:0", "I:~I~terated Amplitude-Adjusted:0", exit}},
        {"View Time Series", menus.time_series.menu,
         {"I:~I~ncrease Horizontal Range:2", "D:~D~ecrease Horizontal Range:0", "F:~F~ull View:2", exit}},
        {"View Delay Portrait", menus.delay_portrait.menu,
         {"I:~I~ncrease Delay:0", "D:~D~ecrease Delay:0", "Z:Set Delay to ~Z~ero:0", exit}},
        {"View Spectrum", menus.spectrum.menu,
         {"I:~I~ncrease Horizontal Range:0", "D:~D~ecrease Horizontal Range:0", "S:~S~ave Spectra:0",
          "M:~M~agnitude Spectrum:2", "P:~P~ower Spectrum:2", exit}},
        {"Estimate Reconstruction Delay", menus.delay_estimate.menu,
         {"I:~I~ncrease Horizontal Range:0", "D:~D~ecrease Horizontal Range:0", "S:~S~ave Results:0",
          "L:Move Cursor ~L~eft:0", "R:Move Cursor ~R~ight:0", exit}},
        {"the exponent and dimension views", analysis.table,
         {"T:Change ~T~race:0", "C:Change ~C~ursor:0", "G:Change ~G~raph Type:0", "L:Move Cursor ~L~eft:0",
          "R:Move Cursor ~R~ight:0", exit}},
        {"Other Features", menus.other_features.menu,
         {"I:Form ~I~ncrements:0", "G:Superimpose ~G~aussian Noise:0", "H:Show ~H~istogram:0", exit}},
        {"Set File Info", menus.shell.file_info_menu,
         {"F:~F~ile Name:0", "N:Series ~N~umber:2", "P:Data ~P~oints:2", "E:~E~mbedding Dimension:2",
          "R:~R~econstruction Delay:2", "M:~M~ean Period:2", "A:~A~nalysis Time:2", "S:~S~ampling Rate:2", exit}},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(c.table), c.items) << c.menu;
}

std::vector<MenuTable*> all_tables(vortelix::ProgramState& m, MenuTable& analysis) {
    // The exponent and the dimension view each run the analysis table.
    return {&m.shell.main_menu,  &m.shell.file_info_menu, &m.generate.menu,       &m.surrogate.menu,
            &m.time_series.menu, &m.delay_portrait.menu,  &m.spectrum.menu,       &m.delay_estimate.menu,
            &analysis,           &analysis,               &m.other_features.menu, &m.false_neighbours.menu};
}

TEST(WorkbenchMenus, HotKeysAreTheLettersBetweenTheTildesAndDistinct) {
    AnalysisMenu analysis;
    const auto tables = all_tables(analysis.bench.p, analysis.table);
    ASSERT_EQ(tables.size(), 12u);
    for (const MenuTable* table : tables) {
        std::set<char> keys;
        for (const auto& item : table->items) {
            const auto open = item.label.find('~');
            ASSERT_NE(open, std::string::npos) << item.label;
            ASSERT_EQ(item.label.find('~', open + 2), open + 2) << item.label << ": one letter between the tildes";
            EXPECT_EQ(std::toupper(static_cast<unsigned char>(item.label[open + 1])), item.hot_key) << item.label;
            EXPECT_TRUE(keys.insert(item.hot_key).second) << "hot key " << item.hot_key << " twice";
            // An item that is never available still has a handler (Filter Time
            // Series shares one); only the items disabled in their table may lack one.
            const bool never_chosen = item.availability == shell::Availability::never;
            if (item.state != shell::ItemState::disabled || never_chosen) {
                EXPECT_TRUE(static_cast<bool>(item.handler)) << item.label << " has no handler";
            }
        }
        EXPECT_EQ(table->items.back().hot_key, 'X');
    }
}

std::vector<shell::ItemState> states(const MenuTable& table) {
    std::vector<shell::ItemState> values;
    for (const auto& item : table.items) values.push_back(item.state);
    return values;
}

// Thrown at the first key press of a handler, to stop it there.
struct FirstPress {};

// From now on, the first key press of a handler stops it: a key goes down with a
// click, or silently after a wait (the cursor keys), so the handler stops at its
// first click or its second wait. `table` gives the table whose states are kept
// in `at_press` then.
void stop_at_first_press(ProgramBench& bench, std::function<const MenuTable&()> table,
                         std::vector<shell::ItemState>& at_press) {
    auto waits = std::make_shared<int>(0);
    const auto stop = [table, &at_press] {
        at_press = states(table());
        throw FirstPress{};
    };
    bench.speaker.on_tone = stop;
    bench.clock.on_delay = [waits, stop] {
        if (++*waits == 2) stop();
    };
}

std::string typed_key(char hot_key) { return std::string(1, static_cast<char>(std::tolower(hot_key))); }

// Typing an item's key in the program's menus presses that item and no other: the
// first key press of every handler is its own item going down. Items that start
// disabled are enabled first; those without a handler (the generators that are
// never enabled) do nothing and are left out. The analysis views' table is run
// from the view itself, whose cursor keys need the files it reads.
TEST(WorkbenchMenus, EveryItemsKeyPressesThatItemAndNoOther) {
    const std::size_t table_count = 12;
    for (std::size_t t = 0; t < table_count; ++t) {
        for (std::size_t i = 0;; ++i) {
            AnalysisMenu analysis;
            ProgramBench& bench = analysis.bench;
            MenuTable* table = all_tables(bench.p, analysis.table).at(t);
            if (table == &analysis.table || i >= table->items.size()) break;
            shell::MenuItem& item = table->items[i];
            if (!item.handler) continue;
            SCOPED_TRACE("table " + std::to_string(t) + ", item " + item.label);
            if (item.state == shell::ItemState::disabled) item.state = shell::ItemState::enabled;
            std::vector<shell::ItemState> expected = states(*table);
            expected[i] = shell::ItemState::pressed;

            std::vector<shell::ItemState> at_press;
            stop_at_first_press(bench, [table]() -> const MenuTable& { return *table; }, at_press);
            bench.keys.push(typed_key(item.hot_key));
            EXPECT_THROW(shell::run_menu(bench.workbench, *table), FirstPress);
            EXPECT_EQ(at_press, expected);
        }
    }
    const MenuTable analysis_table = AnalysisMenu{}.table;
    for (std::size_t i = 0; i < analysis_table.items.size(); ++i) {
        SCOPED_TRACE("analysis view, item " + analysis_table.items[i].label);
        ProgramBench bench;
        test_support::ScratchFolder folder;
        folder.enter();
        shell::FileInfo& info = bench.state.file_info;
        info.root = "LORENZ";
        info.sampling_rate = 100.0;
        info.sampling_interval = 0.01;
        std::string curve;
        for (int k = 0; k < 301; ++k) curve += std::to_string(std::tanh(k / 80.0)) + "\n";
        folder.write("LORENZ.L01", curve);

        std::vector<shell::ItemState> expected;
        std::vector<shell::ItemState> at_press;
        bench.keys.probe([&] {  // the view is open and waits for its first key
            const MenuTable& menu = exponents::open_analysis_session()->menu;
            expected = states(menu);
            expected[i] = shell::ItemState::pressed;
            stop_at_first_press(bench, [] () -> const MenuTable& { return exponents::open_analysis_session()->menu; },
                                at_press);
        });
        bench.keys.push(typed_key(analysis_table.items[i].hot_key));
        EXPECT_THROW(shell::choose_menu_item(bench.workbench, bench.state.main_menu,
                                             shell::find_menu_item(bench.state.main_menu, 'L')),
                     FirstPress);
        EXPECT_EQ(at_press, expected);
    }
}

TEST(WorkbenchMenus, EverySubMenuEnteredAndLeftAtOnceGivesBackTheMainScreen) {
    // The views that compute on entry (S, R) have tests of their own. Filter Time
    // Series (I) runs the Other Features handler; it is never enabled, so the user
    // cannot choose it, and it is enabled here to show that handler from its item.
    for (char main_key : {'G', 'U', 'T', 'P', 'O', 'I'}) {
        SCOPED_TRACE(std::string(1, main_key));
        ProgramBench t;
        if (main_key == 'I') {
            shell::set_menu_item_state_of(t.state.main_menu, 'I', shell::ItemState::enabled);
            shell::draw_menu(t.workbench, t.state.main_menu);
        }
        const auto main_screen = t.pixels();
        t.keys.push("x");
        shell::choose_menu_item(t.workbench, t.state.main_menu, shell::find_menu_item(t.state.main_menu, main_key));
        EXPECT_TRUE(t.keys.finished());
        EXPECT_EQ(t.pixels(), main_screen);
    }
}

}  // namespace
