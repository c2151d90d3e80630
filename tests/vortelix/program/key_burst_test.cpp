// Keys typed faster than the workbench draws wait in the key source's queue and
// are handled one after the other, in the order typed: each key is still pressed
// and released with its clicks, only the waits of each click (its tone and the
// pause after it) end as soon as the next key is waiting. The screens and the
// tones are those of the same keys typed one by one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/exponents/analysis_session.h"
#include "vortelix/shell/menu.h"

namespace {

constexpr const char* click_pause = "delay 150";
constexpr const char* click_tone_wait = "delay 10";

std::vector<double> wave(int points) {
    std::vector<double> x(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) x[i] = std::sin(0.05 * i) + 0.3 * std::sin(0.31 * i);
    return x;
}

// Divergence files WAVE.L01 .. L03 for the exponent view: curves that rise and
// level off, one above the other.
void write_divergence_files(const test_support::ScratchFolder& folder) {
    for (int m = 1; m <= 3; ++m) {
        std::string text;
        char line[64];
        for (int t = 0; t < 200; ++t) {
            std::snprintf(line, sizeof line, "%lf\n", -3.0 + 0.5 * m + 2.0 * std::tanh(t / 60.0));
            text += line;
        }
        folder.write("WAVE.L0" + std::to_string(m), text);
    }
}

struct TypedRun {
    std::vector<std::vector<std::uint8_t>> screens;  // as each key was asked for
    std::vector<std::string> log;                    // clicks and pauses
    int keys_read = 0;
    std::int32_t points_at_end = 0;  // the points in use the time-series view left
};

// Types `keys` into the workbench with the series WAVE.DAT current, as a burst
// (all typed ahead) or one by one (each when it is asked for).
TypedRun type_keys(const std::string& folder_name, const std::string& keys, bool burst) {
    test_support::ScratchFolder folder(folder_name + (burst ? "_burst" : "_one_by_one"));
    folder.enter();
    write_divergence_files(folder);
    test_support::OffscreenWorkbench t;
    t.start();
    t.adopt_series("WAVE", wave(1000), 1.0);
    t.log.clear();
    t.record_screens();
    if (burst) {
        t.keys.push(keys);
    } else {
        t.keys.push_typed_one_by_one(keys);
    }
    EXPECT_FALSE(t.run_main_menu()) << "the script ends inside the main menu";
    return {t.screens, t.log, t.keys.keys_read(), t.state.file_info.points};
}

std::vector<std::string> without_waits(std::vector<std::string> log) {
    std::erase_if(log, [](const std::string& event) { return event == click_pause || event == click_tone_wait; });
    return log;
}

int count(const std::vector<std::string>& log, const char* event) {
    return static_cast<int>(std::count(log.begin(), log.end(), std::string(event)));
}

TEST(KeyBurst, IsHandledInOrderAndEndsAsTheKeysTypedOneByOne) {
    struct Case {
        const char* what;
        std::string keys;
    };
    const Case cases[] = {
        {"time-series range steps", "T" "DDDIDFDDI" "X"},
        {"exponent view's traces and cursors", "L" "TTTTTTTTT" "CRRLGT" "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TypedRun one_by_one = type_keys("key_burst", c.keys, false);
        const TypedRun burst = type_keys("key_burst", c.keys, true);
        ASSERT_EQ(burst.keys_read, static_cast<int>(c.keys.size()));
        ASSERT_EQ(one_by_one.keys_read, burst.keys_read);
        ASSERT_EQ(burst.screens.size(), one_by_one.screens.size());
        for (std::size_t k = 0; k < burst.screens.size(); ++k) {
            EXPECT_TRUE(burst.screens[k] == one_by_one.screens[k]) << "screen when key " << k << " was asked for";
        }
        EXPECT_EQ(burst.points_at_end, one_by_one.points_at_end);
        // Every key clicked down and up with its tones as before; of the clicks'
        // waits only those after the last key was typed are waited (Exit to Main
        // Menu down and up, each its tone and its pause).
        EXPECT_EQ(without_waits(burst.log), without_waits(one_by_one.log));
        EXPECT_EQ(count(burst.log, click_tone_wait), 2);
        EXPECT_EQ(count(burst.log, click_pause), 2);
        const int clicks = count(one_by_one.log, "tone 100");
        EXPECT_EQ(count(one_by_one.log, click_tone_wait), clicks);
        EXPECT_EQ(count(one_by_one.log, click_pause), clicks);
    }
}

// A key typed alone is shown down for the whole pause after its click, and up
// for the whole pause after the second, as before: Change Trace of the exponent
// view, looked at during those pauses.
TEST(KeyBurst, AKeyTypedAloneIsShownDownForTheWholePause) {
    test_support::ScratchFolder folder("key_burst_single");
    folder.enter();
    write_divergence_files(folder);
    test_support::OffscreenWorkbench t;
    t.start();
    t.adopt_series("WAVE", wave(1000), 1.0);
    t.keys.push_typed_one_by_one("LTX");
    struct Pause {
        shell::ItemState state;
        int cap_top_edge;  // colour of the key cap's top edge
    };
    std::vector<Pause> pauses;  // the click pauses of Change Trace
    t.clock.on_delay = [&] {
        const exponents::AnalysisSession* session = exponents::open_analysis_session();
        if (session == nullptr || t.log.back() != click_pause || t.keys.keys_read() != 2) return;
        const int index = shell::find_menu_item(session->menu, 'T');
        const shell::MenuItemPosition cap = shell::menu_item_position(t.workbench, session->menu.count(), index);
        pauses.push_back({session->menu.items[index].state, t.pixel(cap.x + t.layout.key_width / 2, cap.y)});
        if (pauses.size() == 1) t.snapshot("change_trace_pressed.png");
    };
    EXPECT_FALSE(t.run_main_menu());
    ASSERT_EQ(pauses.size(), 2u) << "down and up, each with its whole pause";
    EXPECT_EQ(pauses[0].state, shell::ItemState::pressed);
    EXPECT_EQ(pauses[0].cap_top_edge, t.palette.shadow);
    EXPECT_EQ(pauses[1].state, shell::ItemState::enabled);
    EXPECT_EQ(pauses[1].cap_top_edge, t.palette.highlight);
}

}  // namespace
