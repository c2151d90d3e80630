/*
 * Runs the workbench on an offscreen surface and turns what it drew into values and gtest results.
 * A test queues keys, then a menu or item handler consumes them while a hook on the key source can
 * copy the framebuffer at each read. The dialog checks work by comparison: a second, fresh harness
 * draws the expected box alone, and the pixels inside it are compared with those of a kept screen.
 * Those checks need screens to look at, so record_screens has to come before the keys are read.
 */
#include "tests/support/offscreen_workbench.h"

#include <gtest/gtest.h>

#include "platform/graphics/png_snapshot.h"
#include "tests/support/build_tree.h"
#include "tests/support/surface_probe.h"
#include "vortelix/shell/dialog_geometry.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/output_file.h"

namespace shell {

// gtest finds PrintTo by argument-dependent lookup, which is why it sits in the enum's own
// namespace. A value outside the enumerators falls through the switch and prints as its number.
void PrintTo(ItemState state, std::ostream* out) {
    switch (state) {
    case ItemState::enabled: *out << "enabled"; return;
    case ItemState::pressed: *out << "pressed"; return;
    case ItemState::disabled: *out << "disabled"; return;
    }
    *out << "item state " << static_cast<int>(state);
}

void PrintTo(Reaction reaction, std::ostream* out) {
    switch (reaction) {
    case Reaction::stay: *out << "stay"; return;
    case Reaction::redraw: *out << "redraw"; return;
    case Reaction::leave: *out << "leave"; return;
    }
    *out << "reaction " << static_cast<int>(reaction);
}

}  // namespace shell

namespace test_support {

namespace {

// Runs inside the constructor's initialiser list; throwing there abandons the harness, so a test
// never gets one whose surface failed to open.
shell::ScreenSetup open_offscreen(platform::GraphicsSurface& surface) {
    common::Result<shell::ScreenSetup> setup = shell::open_workbench_screen(surface);
    if (!setup) throw std::runtime_error("the offscreen surface did not open: " + setup.message());
    return *setup;
}

// The face of a dialog drawn alone on a fresh screen, as it is while `show` waits
// for its key (`answer`).
template <typename Show>
std::vector<int> face_drawn_alone(const Show& show, int answer) {
    // A harness of its own keeps this drawing away from the screen, keys and log of the one being
    // tested. `show` must ask for exactly one key: the hook copies the pixels just before that key
    // is handed over, while the dialog is still up, and a second request would throw
    // ScriptedKeysExhausted.
    OffscreenWorkbench reference;
    std::vector<std::uint8_t> shown;
    reference.keys.on_wait = [&](int) { shown = reference.pixels(); };
    reference.keys.push_key(answer);
    const shell::BoxRect box = show(reference.workbench);
    return OffscreenWorkbench::face(shown, box);
}

}  // namespace

// Relies on the declaration order in the class: surface comes before setup, so it already exists
// when it is opened here.
OffscreenWorkbench::OffscreenWorkbench() : setup(open_offscreen(surface)) {
    surface.set_fill_colour(palette.background);
    surface.bar(0, 0, surface.max_x(), surface.max_y());
}

void OffscreenWorkbench::start() {
    shell::start_workbench_state(workbench);
    shell::draw_main_screen(workbench);
}

void OffscreenWorkbench::adopt_series(const std::string& root, std::vector<double> series, double rate) {
    shell::WrittenSeries written;
    written.root = root;
    written.extension = "DAT";
    // The count is taken before the next line moves the vector away; swapped, it would come from a
    // moved-from series.
    written.points = static_cast<std::int32_t>(series.size());
    written.series = std::move(series);
    written.settings = shell::AnalysisSettings{};
    written.sampling_rate = rate;
    shell::adopt_written_series(workbench, std::move(written));
}

// Only the end of the key script counts as "still waiting"; other exceptions pass through to the
// test. The on_wait hook has already run for the unanswered request, so with recording on, the
// final screen is kept too.
bool OffscreenWorkbench::run_main_menu() {
    try {
        shell::run_menu(workbench, state.main_menu);
        return true;
    } catch (const platform::ScriptedKeysExhausted&) {
        return false;
    }
}

shell::Reaction OffscreenWorkbench::run_item(shell::MenuTable& table, char hot_key, std::string_view typed) {
    const int index = shell::find_menu_item(table, hot_key);
    if (index < 0) ADD_FAILURE() << "the menu has no item " << hot_key;
    shell::Reaction next = shell::Reaction::stay;
    // run() discards what its handler returns, so the reaction comes out through the captured
    // variable.
    run([&](shell::Workbench& w) { next = shell::choose_menu_item(w, table, index); }, typed);
    return next;
}

std::vector<std::uint8_t> OffscreenWorkbench::pixels() const {
    return {surface.pixels().begin(), surface.pixels().end()};
}

int OffscreenWorkbench::count_colour(int x1, int y1, int x2, int y2, int colour) const {
    return test_support::count_colour(surface, x1, y1, x2, y2, colour);
}

std::vector<int> OffscreenWorkbench::region(int x1, int y1, int x2, int y2) const {
    return surface_region(surface, x1, y1, x2, y2);
}

std::vector<int> OffscreenWorkbench::columns_with_colour(int x1, int y1, int x2, int y2, int colour) const {
    std::vector<int> columns;
    for (int x = x1; x <= x2; ++x)
        if (count_colour(x, y1, x, y2, colour) > 0) columns.push_back(x);
    return columns;
}

// Neighbours differ: a step right adds 7 or 8 modulo 16, a step down adds 3. The x / 5 term stops
// rows from repeating every 16 columns. For example, (5, 0) gives 35 + 0 + 1 = 36, which is colour
// 4.
void OffscreenWorkbench::fill_with_pattern() {
    for (int y = 0; y <= surface.max_y(); ++y)
        for (int x = 0; x <= surface.max_x(); ++x) surface.put_pixel(x, y, (x * 7 + y * 3 + x / 5) % 16);
}

void OffscreenWorkbench::snapshot(const std::string& name) const {
    const common::Result<void> saved = platform::save_png(surface, artifact_path(name));
    EXPECT_TRUE(saved) << saved.message();
}

// Takes the place of any on_wait hook set earlier. Keys taken through take_next_key_if do not call
// the hook, so they add no screen and do not advance the `wait` index used by the checks.
void OffscreenWorkbench::record_screens() {
    keys.on_wait = [this](int) { screens.push_back(pixels()); };
}

// Leaves out the first row and column and stops at offset size - 3: a box 10 wide and 8 high
// yields 7 by 5, or 35 values. `screen` must be a whole framebuffer with rows of 640 pixels, since
// the index is computed from that width.
std::vector<int> OffscreenWorkbench::face(const std::vector<std::uint8_t>& screen, const shell::BoxRect& box) {
    std::vector<int> values;
    for (int y = box.y + 1; y <= box.y + box.height - 3; ++y)
        for (int x = box.x + 1; x <= box.x + box.width - 3; ++x) values.push_back(screen[y * 640 + x]);
    return values;
}

namespace {

// Whether the face kept at `wait` is `alone`; a failure says what the screen showed
// there instead: no screen at all, or how many of the box's pixels differ.
testing::AssertionResult compare_face(const std::vector<std::vector<std::uint8_t>>& screens, std::size_t wait,
                                      const shell::BoxRect& box, const std::vector<int>& alone,
                                      const std::string& what) {
    if (wait >= screens.size()) {
        return testing::AssertionFailure() << what << ": no screen was kept at wait " << wait << ", only "
                                           << screens.size() << " keys were asked for";
    }
    const std::vector<int> shown = OffscreenWorkbench::face(screens[wait], box);
    std::size_t differing = 0;
    // Compares only the length both have in common; the size check below makes faces of different
    // sizes fail even when no compared pixel differs.
    for (std::size_t i = 0; i < shown.size() && i < alone.size(); ++i) differing += shown[i] != alone[i];
    if (differing == 0 && shown.size() == alone.size()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << what << ": the screen at wait " << wait << " shows something else there ("
                                       << differing << " of the box's " << alone.size() << " pixels differ)";
}

}  // namespace

testing::AssertionResult OffscreenWorkbench::showed_message_box(std::size_t wait, const std::string& title,
                                                                const std::string& text) {
    // The space answers the reference box so that message_box returns; its picture was taken
    // before that.
    const std::vector<int> alone = face_drawn_alone(
        [&](shell::Workbench& w) {
            shell::message_box(w, title, text);
            return shell::message_box_rect(w, title, text);
        },
        ' ');
    return compare_face(screens, wait, shell::message_box_rect(workbench, title, text), alone,
                        "message box \"" + title + "\" / \"" + text + "\"");
}

testing::AssertionResult OffscreenWorkbench::showed_input_box(std::size_t wait, const std::string& prompt,
                                                              const std::string& proposed, int max_len) {
    const std::vector<int> alone = face_drawn_alone(
        [&](shell::Workbench& w) {
            // input_text gets a copy it may edit, so the rectangle is still worked out from the
            // text first proposed.
            std::string buffer = proposed;
            shell::input_text(w, prompt, buffer, max_len);
            return shell::input_box_rect(w, prompt, proposed, max_len);
        },
        platform::key_escape);
    return compare_face(screens, wait, shell::input_box_rect(workbench, prompt, proposed, max_len), alone,
                        "input box \"" + prompt + "\" proposing \"" + proposed + "\"");
}

void OffscreenWorkbench::expect_keys_used(std::string_view typed) const {
    // Counts keys only, so a probe left at the end of the script does not fail the test.
    EXPECT_EQ(keys.remaining(), 0u) << "keys left over after \"" << typed << "\"";
}

// Counts screens, not boxes: one box that stays up for two key requests adds 2. Each step draws
// the reference box again in a new harness.
int OffscreenWorkbench::message_boxes_shown(const std::string& title, const std::string& text) {
    int shown = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) shown += static_cast<bool>(showed_message_box(i, title, text));
    return shown;
}

}  // namespace test_support
