// The generator actions driven as a user would, on the offscreen workbench: the
// common prompts and each generator's own with their ranges and replacement
// messages, the files and formats written, the hand-over of the file info and the
// menus, the state kept between runs, and the runs that must change nothing (an
// orbit that diverges, a file that cannot be written).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data_file.h"
#include "examples/lorenz_sample.h"
#include "platform/clock.h"
#include "platform/graphics/display.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/speaker.h"
#include "tests/support/file_info_text.h"
#include "tests/support/file_text.h"
#include "tests/support/probed_keys.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/generate/keep_alive.h"
#include "vortelix/workbench_menus.h"
#include "tests/vortelix/shell/file_info_fixture.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/generate/generator_actions.h"
#include "vortelix/generate/generator_run.h"
#include "vortelix/generate/mackey_glass.h"
#include "vortelix/generate/rossler_flows.h"
#include "vortelix/generate/series_settings.h"
#include "vortelix/generate/torus.h"
#include "vortelix/randomness/random_sources.h"
#include "vortelix/shell/number_prompts.h"

namespace {

using shell_testing::FileInfoBench;

// Title that answer_with expects on each replacement message. Boxes with another title, such as
// the one for a diverging orbit, can't go through an Answer; tests check those at end_wait.
constexpr const char* out_of_range = "INPUT OUT OF RANGE";

// One prompt answered: the keys typed (ending with Enter or Esc), and the
// replacement message expected after it, if any.
struct Answer {
    // One character stands for one wait of the program, so the length of this string is also the
    // number of waits the answer uses up. Esc is a single character with no Enter after it.
    std::string keys;
    // Null means that no box may appear. Otherwise answer_with adds one more key to dismiss the
    // box, which shifts every later prompt by one wait.
    const char* message = nullptr;
};

// Adds the Enter that ends the input, so typed("16384") takes six waits: five digits and the
// Enter.
Answer typed(const std::string& text, const char* message = nullptr) { return {text + "\r", message}; }
const Answer keep{"\r"};  // Enter alone keeps the proposal

// Reads one row per line. A line's values stop at the first text that is not a number, and a blank
// line gives an empty row, so malformed output shows up as a wrong row length. The newline at the
// end of the last line adds no row.
std::vector<std::vector<double>> rows_of(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream values(line);
        rows.emplace_back(std::istream_iterator<double>(values), std::istream_iterator<double>());
    }
    return rows;
}

struct GeneratorBench : FileInfoBench {
    // Both references point into the bench's own program, so tests read and preset the very state
    // the generator uses. `feature` must be declared before `generator`, which is initialised from
    // it.
    generate::GenerateFeature& feature = program->generate;
    generate::GeneratorState& generator = feature.state;
    // The wait at which the prompt of each answer of the last answer() first
    // awaited a key, and the first wait after the last answer.
    std::vector<std::size_t> prompt_waits;
    // Equals the number of keys the answers took. A test that expects a closing message looks for
    // it here and passes the key that dismisses it in `after`.
    std::size_t end_wait = 0;

    // The bounds check makes an answer that was not given count as a prompt not shown, instead of
    // reading past the end of prompt_waits.
    bool showed_prompt(std::size_t answer, const std::string& prompt, const std::string& proposed, int max_len) {
        return answer < prompt_waits.size() && showed_input_box(prompt_waits[answer], prompt, proposed, max_len);
    }

    // Runs `body` with these answers typed, then checks that every key was used and
    // that each expected message was shown, after its prompt, and no other.
    void answer_with(const std::function<void(shell::Workbench&)>& body, const std::vector<Answer>& answers,
                     const std::string& after = "") {
        std::string keys;
        std::vector<std::pair<std::size_t, const char*>> messages;
        // A bench may run several generators in turn; the waits kept are those of the latest run
        // only.
        prompt_waits.clear();
        for (const Answer& a : answers) {
            // The number of keys queued so far is the index of the wait at which this prompt
            // appears. With the answers "1\r" plus a message and then "\r", the first prompt is at
            // wait 0, the message at wait 2 and the second prompt at wait 3.
            prompt_waits.push_back(keys.size());
            keys += a.keys;
            if (a.message) {
                // Recorded before the space is added, because the box is on screen while the
                // program waits for that very space.
                messages.emplace_back(keys.size(), a.message);
                keys += " ";
            }
        }
        // Must be taken before `after` is appended, or it would point past the closing message.
        end_wait = keys.size();
        keys += after;
        run(body, keys);
        for (const auto& [wait, text] : messages)
            EXPECT_TRUE(showed_message_box(wait, out_of_range, text)) << "\"" << text << "\" after key " << wait;
        // An unexpected box or an extra prompt would ask for a key of its own, and a prompt left
        // out would leave keys unused; either way the two counts would differ.
        EXPECT_EQ(screens.size(), keys.size()) << "one wait per key: no other message";
    }

    // Chooses the generator of `key` in its menu with these answers.
    void answer(char key, const std::vector<Answer>& answers, const std::string& after = "") {
        // Chooses the item directly, without typing its hot key, so wait 0 belongs to the
        // generator's first prompt and not to the menu.
        answer_with(
            [&](shell::Workbench& w) { shell::choose_menu_item(w, feature.menu, shell::find_menu_item(feature.menu, key)); },
            answers, after);
    }
};

// --- The common prompts ----------------------------------------------------------

struct SettingsCase {
    const char* what;
    // Names the last setting to ask for. The ones before it are asked as well, so `answers` needs
    // one entry for points, two for the discard count and three for the sampling rate.
    generate::SettingsAsked asked;
    std::vector<Answer> answers;
    // In the order points, discard count, sampling rate. A setting that is not asked for is
    // expected to keep its proposed value.
    generate::SeriesSettings expected;
};

TEST(SeriesSettings, RangesAndReplacementsOfTheCommonPrompts) {
    // A refused entry is replaced by this fixed value, not by the proposal: 1 point gives 1000
    // although 500 was proposed.
    const char* points = "Number of data points set to 1000.";
    const char* discard = "Number of discarded points set to 16384.";
    const char* rate = "Sampling rate set to 1 Hz.";
    // Proposals: 500 points, discard 7, 20 Hz.
    constexpr auto ask_points = generate::SettingsAsked::points;
    constexpr auto ask_discard = generate::SettingsAsked::discard_count;
    constexpr auto ask_rate = generate::SettingsAsked::sampling_rate;
    // Points are accepted from 2 to 10000000. The discard count has only an upper limit, 16384, so
    // -5 passes. The rate must be finite and above 0. The 70000 case guards against 16-bit counts:
    // wrapped, it would become 4464, which is in range and would raise no message.
    const SettingsCase cases[] = {
        {"2 points", ask_points, {typed("2")}, {2, 7, 20}},
        {"16384 points", ask_points, {typed("16384")}, {16384, 7, 20}},
        {"1 point", ask_points, {typed("1", points)}, {1000, 7, 20}},
        {"16385 points", ask_points, {typed("16385")}, {16385, 7, 20}},
        {"10^7 points", ask_points, {typed("10000000")}, {10000000, 7, 20}},
        {"10^7 + 1 points", ask_points, {typed("10000001", points)}, {1000, 7, 20}},
        {"0 points", ask_points, {typed("0", points)}, {1000, 7, 20}},
        {"negative points", ask_points, {typed("-40", points)}, {1000, 7, 20}},
        {"70000 points, not wrapped", ask_points, {typed("70000")}, {70000, 7, 20}},
        {"99999999 points", ask_points, {typed("99999999", points)}, {1000, 7, 20}},
        {"no digits", ask_points, {typed("abc", points)}, {1000, 7, 20}},
        {"discard 16385", ask_discard, {keep, typed("16385", discard)}, {500, 16384, 20}},
        {"discard 16384", ask_discard, {keep, typed("16384")}, {500, 16384, 20}},
        {"discard -5", ask_discard, {keep, typed("-5")}, {500, -5, 20}},
        {"discard 0", ask_discard, {keep, typed("0")}, {500, 0, 20}},
        {"rate 0", ask_rate, {keep, keep, typed("0", rate)}, {500, 7, 1}},
        {"rate -3", ask_rate, {keep, keep, typed("-3", rate)}, {500, 7, 1}},
        {"rate without a number", ask_rate, {keep, keep, typed("Hz", rate)}, {500, 7, 1}},
        {"rate too large to be finite", ask_rate, {keep, keep, typed("1e999", rate)}, {500, 7, 1}},
        {"rate 250", ask_rate, {keep, keep, typed("250")}, {500, 7, 250}},
        {"Enter everywhere", ask_rate, {keep, keep, keep}, {500, 7, 20}},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bench for each case, so that no value stored by an earlier case can become the
        // proposal of a later one.
        GeneratorBench bench;
        // These differ from the replacement values 1000, 16384 and 1, so the result tells a kept
        // proposal from a replaced entry.
        bench.state.file_info.points = 500;
        bench.state.file_info.sampling_rate = 20;
        bench.generator.discard_count = 7;
        generate::SeriesSettings got;
        // value() throws when the prompts return no settings, so a prompt that ends as if
        // cancelled fails the test instead of comparing default settings.
        bench.answer_with(
            [&](shell::Workbench& w) { got = generate::prompt_series_settings(w, bench.generator, c.asked).value(); },
            c.answers);
        EXPECT_EQ(got.points, c.expected.points);
        EXPECT_EQ(got.discard_count, c.expected.discard_count);
        EXPECT_EQ(got.sampling_rate, c.expected.sampling_rate);
        // Nothing is stored by the prompts themselves.
        EXPECT_EQ(bench.state.file_info.points, 500);
        EXPECT_EQ(bench.state.file_info.sampling_rate, 20);
        EXPECT_EQ(bench.generator.discard_count, 7);
    }
}

TEST(SeriesSettings, PromptsProposeTheCurrentValues) {
    GeneratorBench bench;
    bench.state.file_info.points = 500;
    bench.state.file_info.sampling_rate = 1.23456789e-05;
    bench.generator.discard_count = -5;
    // Three Enters take three waits, one for each prompt, so the prompts can be looked up at waits
    // 0, 1 and 2 without answer_with.
    bench.run([&](shell::Workbench& w) { (void)generate::prompt_series_settings(w, bench.generator, generate::SettingsAsked::sampling_rate); }, "\r\r\r");
    EXPECT_TRUE(bench.showed_input_box(0, "Enter number of data points (2-10000000):", "500", 8));
    EXPECT_TRUE(bench.showed_input_box(1, "Enter number of initial points to discard:", "-5", 5));
    // The rate is proposed rounded to six significant digits. That text has 11 characters, one
    // more than the 10 given as the input length, and it is still expected in full.
    EXPECT_TRUE(bench.showed_input_box(2, "Enter sampling rate (Hz):", "1.23457e-05", 10));
}

// Esc at any prompt of a generator ends it there: no later prompt, no file, and the
// series, the file info, the generator state and the screen are as they were.
TEST(GeneratorActions, EscAtAnyPromptEndsTheRunWithNothingWrittenOrChanged) {
    struct Case {
        char key;
        const char* file;
        // Three settings, or fewer where a generator does not ask them all, plus its own prompts.
        // Lorenz has 3 + 6 = 9, the logistic map 2 + 2 = 4 because it asks no rate, and the noises
        // 1 + 2 = 3.
        int prompts;  // with Enter at each: the settings, then the generator's own
    };
    // The counts must follow any change to the prompts. One too low leaves the last prompt
    // untested; one too high makes the final Esc case run the generator to its end, which then
    // writes the file.
    const Case cases[] = {{'L', "LORENZ.DAT", 9}, {'O', "LOGISTIC.DAT", 4}, {'E', "HENON.DAT", 6},
                          {'T', "TORUS01.DAT", 7}, {'G', "GNOISE.DAT", 3},  {'U', "UNOISE.DAT", 3},
                          {'R', "ROSSLER.DAT", 9}, {'H', "RHYPER.DAT", 11}, {'M', "MACKEY.DAT", 8}};
    for (const Case& c : cases) {
        // Starts a fresh run for each prompt that can be cancelled, 60 runs over the nine
        // generators. Enter answers the prompts before the cancelled one.
        for (int esc_at = 0; esc_at < c.prompts; ++esc_at) {
            SCOPED_TRACE(std::string(1, c.key) + ", Esc at prompt " + std::to_string(esc_at));
            GeneratorBench bench;
            bench.state.file_info.points = 300;
            bench.state.file_info.sampling_rate = 50;
            bench.generator.discard_count = 12;
            // Copies, not references: they must hold the values from before the run while the
            // bench's own state is free to change.
            const shell::FileInfo before = bench.state.file_info;
            const std::vector<double> series = bench.state.series;
            const generate::GeneratorState generator = bench.generator;
            // Draws the menu first, so that the input boxes have a known picture beneath them and
            // the pixel comparison shows whether each was fully removed.
            shell::draw_menu(bench.workbench, bench.feature.menu);
            const std::vector<std::uint8_t> screen = bench.pixels();
            std::vector<Answer> answers(static_cast<std::size_t>(esc_at), keep);
            answers.push_back({"\x1b"});
            // This also proves that no prompt follows the Esc, since answer_with requires exactly
            // one wait for each key typed.
            bench.answer(c.key, answers);
            EXPECT_FALSE(std::filesystem::exists(c.file)) << c.file << " written";
            EXPECT_EQ(bench.state.file_info.root, before.root);
            EXPECT_EQ(bench.state.file_info.points, before.points);
            EXPECT_EQ(bench.state.file_info.sampling_rate, before.sampling_rate);
            EXPECT_EQ(bench.state.series, series);
            EXPECT_EQ(bench.generator.discard_count, generator.discard_count);
            EXPECT_EQ(bench.generator.x, generator.x);
            // Compared inside EXPECT_TRUE so that a failure prints the short text and not two
            // whole screens of bytes.
            EXPECT_TRUE(bench.pixels() == screen) << "the menu as it was";
        }
    }
}

// --- Files, formats and the hand-over ----------------------------------------------

TEST(LorenzAction, WritesTheShippedSampleForItsSettingsAndHandsItOver) {
    GeneratorBench bench;
    // 5000 points after 1000 discarded ones at 100 Hz, a step of 0.01 s. The six kept answers are
    // the three parameters and the three starting coordinates.
    bench.answer('L',
                 {typed("5000"), typed("1000"), typed("100"), keep, keep, keep, keep, keep, keep});
    const std::string written = test_support::read_file("LORENZ.DAT");
    const std::string shipped = test_support::read_file(TOOLKIT_SOURCE_DIR "/examples/LORENZ.DAT");
    // The match is exact, byte for byte, so a change in the integration, the rounding or the line
    // format fails here. EXPECT_TRUE keeps the two 5000-row texts out of the failure output.
    EXPECT_TRUE(written == shipped) << "LORENZ.DAT differs from examples/LORENZ.DAT";

    // The mean period and the analysis time are both a tenth of the points, 5000 / 10 = 500, and
    // the sampling interval is 1 / 100 Hz = 0.01 s.
    EXPECT_EQ(test_support::file_info_text(bench.state.file_info),
              "LORENZ.DAT (series of LORENZ.DAT) 1 of 3, N 5000 of 5000, m 3, J 1, mp 500, T 500, 100 Hz, 0.01 s");

    // The series is the x column at full precision; the state is the last row's.
    generate::LorenzPoint point;
    // Repeats the run without the workbench. The call moves `point` along the orbit, so afterwards
    // it holds the end state that the generator should have stored. The empty braces select the
    // default parameters, as the Enters did.
    const generate::LorenzOrbit orbit = generate::lorenz_orbit(point, {}, 0.01, 1000, 5000);
    EXPECT_EQ(bench.state.series, orbit.x);
    EXPECT_EQ(bench.generator.x, point.x);
    EXPECT_EQ(bench.generator.y, point.y);
    EXPECT_EQ(bench.generator.z, point.z);
    EXPECT_EQ(bench.generator.discard_count, 1000);

    // File-dependent items enabled, except Filter Time Series.
    for (const shell::MenuItem& item : bench.state.main_menu.items)
        EXPECT_EQ(item.state, item.hot_key == 'I' ? shell::ItemState::disabled : shell::ItemState::enabled) << item.hot_key;
}

struct FileCase {
    const char* what;
    char key;
    std::vector<Answer> answers;
    const char* file;
    // Numbers on each line of the file, which for these generators is also the series count.
    std::size_t columns;
    // The flows and Mackey-Glass take a tenth of the points, in whole numbers, for both the mean
    // period and the analysis time: 300 gives 30, and 2 gives 0. The maps, the torus and the
    // noises use 10 and 50 whatever the size.
    std::int32_t series_count, dimension, mean_period, analysis_time;
    double rate;
};

TEST(GeneratorActions, EachWritesItsFileAndHandsOverItsSettings) {
    // The torus hands over its number of components as the dimension and asks three questions for
    // each, so three components need 4 + 9 = 13 answers. The single-column maps, noises and
    // Mackey-Glass hand over dimension 3, not their column count.
    const FileCase cases[] = {
        {"Lorenz, N below 10", 'L', {typed("2"), typed("0"), typed("100"), keep, keep, keep,
                                                           keep, keep, keep},
         "LORENZ.DAT", 3, 3, 3, 0, 0, 100},
        {"logistic", 'O', {typed("300"), typed("10"), keep, keep}, "LOGISTIC.DAT", 1, 1, 3,
         10, 50, 20},
        {"Henon", 'E', {typed("300"), typed("10"), keep, keep, keep, keep}, "HENON.DAT", 2, 2,
         3, 10, 50, 20},
        {"one-component torus", 'T', {typed("64"), keep, typed("8"), keep, keep, keep, keep},
         "TORUS01.DAT", 1, 1, 1, 10, 50, 8},
        {"three-component torus", 'T',
         {typed("64"), keep, keep, typed("3"), keep, keep, keep, keep, keep, keep, keep, keep, keep},
         "TORUS03.DAT", 1, 1, 3, 10, 50, 20},
        {"Gaussian noise", 'G', {typed("300"), keep, keep}, "GNOISE.DAT", 1, 1, 3, 10,
         50, 20},
        {"uniform noise", 'U', {typed("300"), keep, keep}, "UNOISE.DAT", 1, 1, 3, 10,
         50, 20},
        // More rows than a 16-bit count holds: every one is a point of the new file.
        {"uniform noise beyond 32767 rows", 'U', {typed("40000"), keep, keep}, "UNOISE.DAT", 1, 1, 3, 10, 50, 20},
        {"Rossler", 'R', {typed("300"), typed("10"), keep, keep, keep, keep, keep, keep, keep}, "ROSSLER.DAT", 3, 3,
         3, 30, 30, 20},
        {"Rossler hyper-chaos", 'H',
         {typed("300"), typed("10"), typed("100"), keep, keep, keep, keep, keep, keep, keep, keep}, "RHYPER.DAT", 4, 4,
         4, 30, 30, 100},
        {"Mackey-Glass", 'M', {typed("300"), typed("10"), typed("1"), keep, keep, keep, keep, keep}, "MACKEY.DAT", 1,
         1, 3, 30, 30, 1},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        GeneratorBench bench;
        // The rate expected wherever a generator does not ask for it or the answer keeps the
        // proposal. Cases that type a rate expect their own.
        bench.state.file_info.sampling_rate = 20;
        bench.answer(c.key, c.answers);
        const std::vector<std::vector<double>> rows = rows_of(test_support::read_file(c.file));
        const shell::FileInfo& info = bench.state.file_info;
        // Must stop the test on failure, because the loop below uses the row number to index the
        // series.
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(info.points));
        for (const auto& row : rows) ASSERT_EQ(row.size(), c.columns);
        // The file has six decimals while the series keeps full precision, so rounding may
        // separate them by up to half a unit of the last decimal, 5e-7. Exact equality would fail.
        for (std::size_t i = 0; i < rows.size(); ++i)
            ASSERT_NEAR(rows[i][0], bench.state.series[i], 5e-7) << "the series is the first column";
        EXPECT_EQ(info.root + "." + info.extension, c.file);
        // The generated file also becomes its own previous file, so no name from before the run
        // remains in the file info.
        EXPECT_EQ(info.previous_root + "." + info.previous_extension, c.file);
        EXPECT_EQ(info.series_count, c.series_count);
        EXPECT_EQ(info.embedding_dimension, c.dimension);
        EXPECT_EQ(info.reconstruction_delay, 1);
        EXPECT_EQ(info.mean_period, c.mean_period);
        EXPECT_EQ(info.analysis_time, c.analysis_time);
        EXPECT_EQ(info.sampling_rate, c.rate);
        EXPECT_EQ(bench.state.series.size(), static_cast<std::size_t>(info.points_in_file));
        EXPECT_EQ(info.points, info.points_in_file);
        EXPECT_EQ(bench.feature.menu.items[0].state, shell::ItemState::enabled) << "the item is released";
    }
}

TEST(GeneratorActions, PauseAfterTheStatusBoxExceptForLorenz) {
    // `pauses` is how many one-second waits the clock must log.
    struct Case { char key; std::vector<Answer> answers; int pauses; };
    const Case cases[] = {
        {'L', {typed("100"), keep, typed("100"), keep, keep, keep, keep, keep, keep}, 0},
        {'O', {typed("100"), keep, keep, keep}, 1},
        {'G', {typed("100"), keep, keep}, 1},
        {'R', {typed("100"), keep, typed("10"), keep, keep, keep, keep, keep, keep}, 1},
        {'M', {typed("100"), keep, keep, keep, keep, keep, keep, keep}, 1},
    };
    for (const Case& c : cases) {
        GeneratorBench bench;
        bench.answer(c.key, c.answers);
        // Counted in the shared log in which the bench records sounds and waits. The exact figure
        // 1000 matters: the key click's own waits are logged as 10 and 150.
        EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "delay 1000"), c.pauses);
        // The key is clicked down and up. The answers are typed ahead, which ends
        // the first click's waits (its tone and its pause) at once; the second's,
        // with no key left to type, last their 10 and 150 ms.
        EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "tone 100"), 2);
        EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "delay 10"), 1);
        EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "delay 150"), 1);
    }
}

TEST(GeneratorActions, GeneratingTwiceOverwritesTheSameFile) {
    GeneratorBench bench;
    bench.answer('G', {typed("5000"), keep, keep});
    // The second run is shorter on purpose. If it appended, or left the old tail in place, more
    // than 20 rows would be read back.
    bench.answer('G', {typed("20"), keep, keep});
    EXPECT_EQ(rows_of(test_support::read_file("GNOISE.DAT")).size(), 20u);
}

// --- Each generator's own prompts --------------------------------------------------

TEST(LogisticAction, RangesOfTheParameterAndTheInitialValue) {
    // `first_after_one_step_from` is the starting value and `a_used` the parameter in force after
    // any replacement. Both 0 and 1 are accepted as starting values, and the parameter may be at
    // most 4.
    struct Case { Answer a, x; double first_after_one_step_from; double a_used; };
    const char* parameter = "Logistic parameter set to 4.0.";
    const char* initial = "Initial value set to 0.314.";
    const Case cases[] = {
        {typed("4"), typed("0"), 0.0, 4},
        {typed("4.01", parameter), typed("0.5"), 0.5, 4},
        {typed("-0.1", parameter), typed("0.5"), 0.5, 4},
        {typed("3"), typed("1.5", initial), 0.314, 3},
        {typed("3"), typed("-0.1", initial), 0.314, 3},
        {typed("2.5"), typed("1"), 1.0, 2.5},
    };
    for (const Case& c : cases) {
        GeneratorBench bench;
        // With nothing discarded, the first point of the series is exactly one step away from the
        // starting value.
        bench.answer('O', {typed("10"), typed("0"), c.a, c.x});
        const double x0 = c.first_after_one_step_from;
        // The equality is exact, so the product is grouped in a fixed order; another grouping
        // could differ in the last bit. For parameter 3 and the refused start 1.5, the start
        // becomes 0.314 and the first value is 3 * 0.314 * 0.686 = 0.646212.
        EXPECT_EQ(bench.state.series.front(), (c.a_used * x0) * (1 - x0)) << c.a.keys << " " << c.x.keys;
    }
}

TEST(LogisticAction, FromOneWritesZeros) {
    GeneratorBench bench;
    // From 1 the first step gives 4 * 1 * (1 - 1) = 0, and 0 maps to itself, so every row is zero.
    // The start itself is not written.
    bench.answer('O', {typed("4"), typed("0"), keep, typed("1")});
    EXPECT_EQ(test_support::read_file("LOGISTIC.DAT"), "0.000000\n0.000000\n0.000000\n0.000000\n");
}

TEST(LogisticAction, ADefaultOutsideTheUnitIntervalIsShownAs0314) {
    GeneratorBench bench;
    // The generators share this coordinate, so a value outside 0 to 1 can be left by one whose
    // orbit is wider. The logistic map must not propose it, and since 0.314 is proposed instead,
    // no replacement message is expected.
    bench.generator.x = -7.2;
    bench.answer('O', {typed("4"), keep, keep, keep});
    EXPECT_TRUE(bench.showed_prompt(2, "Enter logistic parameter:", "4", 10));
    EXPECT_TRUE(bench.showed_prompt(3, "Enter initial value:", "0.314", 10));
}

TEST(ChaoticGenerators, ContinueFromTheStateTheLastRunLeft) {
    GeneratorBench bench;
    bench.answer('E', {typed("10"), typed("-5"), keep, keep, keep, keep});
    const generate::GeneratorState after = bench.generator;
    // Holds because the series is the map's first column, so its last entry is the x at which the
    // orbit ended.
    EXPECT_EQ(after.x, bench.state.series.back());
    EXPECT_EQ(after.discard_count, -5);
    // The next run proposes the end state and the discard count entered.
    bench.answer('L', {keep, keep, typed("100"), keep, keep, keep, keep, keep, keep});
    EXPECT_TRUE(bench.showed_prompt(0, "Enter number of data points (2-10000000):", "10", 8));
    EXPECT_TRUE(bench.showed_prompt(1, "Enter number of initial points to discard:", "-5", 5));
    EXPECT_TRUE(bench.showed_prompt(6, "Enter initial x-coordinate value:", shell::real_text(after.x), 10));
    EXPECT_TRUE(bench.showed_prompt(7, "Enter initial y-coordinate value:", shell::real_text(after.y), 10));
    // The Hénon map has no third coordinate, so z still has its initial value while x and y come
    // from the map.
    EXPECT_TRUE(bench.showed_prompt(8, "Enter initial z-coordinate value:", "0.314", 10));
}

TEST(LorenzAction, AsksSigmaWithTheScreenFontsSigma) {
    GeneratorBench bench;
    bench.answer('L', {typed("10"), keep, typed("100"), keep, keep, keep, keep, keep, keep});
    // 0xE5 is the small sigma in code page 437. The escape ends at the quote because a quote is
    // not a hex digit; a letter from a to f right after it would be read as part of the number.
    EXPECT_TRUE(bench.showed_prompt(3, "Enter Lorenz parameter '\xE5':", "16", 10));
    EXPECT_TRUE(bench.showed_prompt(4, "Enter Lorenz parameter 'R':", "45.92", 10));
    EXPECT_TRUE(bench.showed_prompt(5, "Enter Lorenz parameter 'b':", "4", 10));
}

TEST(TorusAction, RangesOfTheComponentsAndTheFrequency) {
    const char* ten = "Number of sinusoidal components set to 10.";
    const char* one = "Number of sinusoidal components set to 1.";
    const char* half = "Frequency set to one-half the sampling rate.";
    struct Case { Answer count; const char* file; };
    for (const Case& c : {Case{typed("11", ten), "TORUS10.DAT"}, Case{typed("0", one), "TORUS01.DAT"},
                          Case{typed("-3", one), "TORUS01.DAT"}, Case{typed("ab", one), "TORUS01.DAT"},
                          Case{typed("10"), "TORUS10.DAT"}}) {
        GeneratorBench bench;
        // Character 6 is the second digit of the number in the name: '0' in TORUS10.DAT and '1' in
        // TORUS01.DAT. This only works for the two counts used here.
        const int n = c.file[6] == '0' ? 10 : 1;
        std::vector<Answer> answers = {typed("8"), keep, typed("100"), c.count};
        // Frequency, amplitude and phase are asked for every component, so ten components add 30
        // answers. The number must follow the replaced count, not the typed one: "11" leads to ten
        // components.
        for (int k = 0; k < n; ++k) answers.insert(answers.end(), {keep, keep, keep});
        bench.answer('T', answers);
        EXPECT_TRUE(std::filesystem::exists(c.file)) << c.file;
        EXPECT_EQ(bench.state.file_info.embedding_dimension, n);
    }
    struct FrequencyCase { Answer f; double used; };
    // At 100 Hz the highest frequency accepted is 50, the limit included. Both a negative value
    // and one above the limit are replaced by 50, not by the proposal of 25.
    for (const FrequencyCase& c : {FrequencyCase{typed("50"), 50}, FrequencyCase{typed("-1", half), 50},
                                   FrequencyCase{typed("50.5", half), 50}, FrequencyCase{typed("12.5"), 12.5}}) {
        GeneratorBench bench;
        bench.answer('T', {typed("8"), keep, typed("100"), keep, c.f, keep, keep});
        // Frequency, amplitude and phase; the last two are the proposals that the kept answers
        // accept.
        const generate::TorusComponent component{c.used, 1, 0};
        EXPECT_EQ(bench.state.series, generate::torus_series({&component, 1}, 100, 0, 8)) << c.f.keys;
    }
}

TEST(TorusAction, DefaultsAndTheTimeOrigin) {
    GeneratorBench bench;
    bench.generator.discard_count = 99;  // left by another generator: the torus proposes 0
    // Discards 5 points at 100 Hz and keeps the proposed 25 Hz, which is a quarter of the rate, so
    // each sample advances the sine by a quarter turn.
    bench.answer('T', {typed("8"), typed("5"), typed("100"), keep, keep, keep, keep});
    EXPECT_TRUE(bench.showed_prompt(1, "Enter number of initial points to discard:", "0", 5));
    EXPECT_TRUE(bench.showed_prompt(3, "Enter number of sinusoidal components (1-10):", "1", 2));
    EXPECT_TRUE(bench.showed_prompt(4, "Enter frequency (Hz) of component #1:", "25", 10));
    EXPECT_TRUE(bench.showed_prompt(5, "Enter amplitude of component #1:", "1.0", 10));
    EXPECT_TRUE(bench.showed_prompt(6, "Enter phase (deg) of component #1:", "0.0", 10));
    // A quarter of the rate from t = 5: 1, 0, -1, 0, ...
    const auto rows = rows_of(test_support::read_file("TORUS01.DAT"));
    const double pattern[] = {1, 0, -1, 0};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(rows[i][0], pattern[i % 4], 1e-6) << i;
    EXPECT_EQ(bench.generator.discard_count, 5) << "left for the next generator";
}

TEST(NoiseActions, RangesOfTheVarianceAndTheMaximum) {
    const char* variance = "Variance set to 1.";
    // A variance must be above 0, so 0 itself is replaced too.
    for (const Answer& v : {typed("0", variance), typed("-2", variance)}) {
        GeneratorBench bench;
        // A fixed seed makes the estimated variance the same on every run, so the tolerance below
        // can't fail by chance.
        bench.state.random.seed(3);
        bench.answer('G', {typed("16384"), typed("0"), v});
        double squares = 0;
        for (double x : bench.state.series) squares += x * x;
        // The noise has mean 0, so the mean of the squares is the variance. With 16384 samples the
        // estimate's standard error is about sqrt(2 / 16384) = 0.011, which puts the tolerance at
        // more than four times that.
        EXPECT_NEAR(squares / 16384, 1.0, 0.05);
    }
    GeneratorBench bench;
    // A maximum equal to the minimum is refused and becomes 2 + 1 = 3. The spread of more than 0.9
    // checked below shows that the new range is really used and the series is not stuck at one
    // value.
    bench.answer('U',
                 {typed("16384"), typed("2"), typed("2", "Maximum value set to 1 + minimum value.")});
    const auto [low, high] = std::minmax_element(bench.state.series.begin(), bench.state.series.end());
    EXPECT_GE(*low, 2.0);
    EXPECT_LE(*high, 3.0);
    EXPECT_GT(*high - *low, 0.9);
}

TEST(FlowActions, ProposeTheClassicParametersAndTheirStartingState) {
    struct Case {
        char key;
        // Each pair is a prompt and the value it proposes, in the order asked.
        std::vector<std::pair<const char*, const char*>> prompts;  // after the three common ones
    };
    const Case cases[] = {
        {'R',
         {{"Enter Rossler parameter 'a':", "0.2"}, {"Enter Rossler parameter 'b':", "0.2"},
          {"Enter Rossler parameter 'c':", "5.7"}, {"Enter initial x-coordinate value:", "1.5"},
          {"Enter initial y-coordinate value:", "-2.5"}, {"Enter initial z-coordinate value:", "3.5"}}},
        {'H',
         {{"Enter Rossler parameter 'a':", "0.25"}, {"Enter Rossler parameter 'b':", "3"},
          {"Enter Rossler parameter 'c':", "0.5"}, {"Enter Rossler parameter 'd':", "0.05"},
          {"Enter initial x-coordinate value:", "-10"}, {"Enter initial y-coordinate value:", "-6"},
          {"Enter initial z-coordinate value:", "0"}, {"Enter initial w-coordinate value:", "10"}}},
        {'M',
         {{"Enter Mackey-Glass parameter 'beta':", "0.2"}, {"Enter Mackey-Glass parameter 'gamma':", "0.1"},
          {"Enter Mackey-Glass parameter 'n':", "10"}, {"Enter Mackey-Glass delay 'tau':", "17"},
          {"Enter initial value:", "1.5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GeneratorBench bench;
        // x, y, z and the discard count, all different so that a mix-up would show. Rössler
        // proposes all three coordinates and Mackey-Glass only x, while the hyper-chaos flow
        // proposes its own four and ignores these.
        bench.generator = {1.5, -2.5, 3.5, 12};
        std::vector<Answer> answers = {typed("100"), keep, typed("100")};
        // Fills up with one Enter for each remaining prompt; the new entries are copies of `keep`.
        answers.resize(3 + c.prompts.size(), keep);
        bench.answer(c.key, answers);
        EXPECT_TRUE(bench.showed_prompt(1, "Enter number of initial points to discard:", "12", 5));
        EXPECT_TRUE(bench.showed_prompt(2, "Enter sampling rate (Hz):", "1", 10));
        // The three settings come first, so the generator's own prompts start at answer 3.
        for (std::size_t i = 0; i < c.prompts.size(); ++i)
            EXPECT_TRUE(bench.showed_prompt(3 + i, c.prompts[i].first, c.prompts[i].second, 10)) << c.prompts[i].first;
    }
}

TEST(FlowActions, EachLeavesItsEndStateForTheNextRun) {
    GeneratorBench bench;
    bench.answer('R', {typed("50"), typed("3"), typed("10"), keep, keep, keep, keep, keep, keep});
    generate::FlowState<3> rossler{0.314, 0.314, 0.314};
    // 10 Hz is a step of 0.1. The call advances `rossler` in place, so it then holds the end state
    // that the bench is compared with and that the later runs build on.
    const generate::FlowOrbit<3> orbit = generate::rossler_orbit(rossler, {}, 0.1, 3, 50);
    EXPECT_EQ(bench.state.series, orbit[0]);
    EXPECT_EQ(bench.generator.x, rossler[0]);
    EXPECT_EQ(bench.generator.y, rossler[1]);
    EXPECT_EQ(bench.generator.z, rossler[2]);

    // The hyper-chaos flow starts from its own coordinates and leaves the shared ones.
    bench.answer('H', {typed("50"), keep, typed("100"), keep, keep, keep, keep, keep, keep, keep, keep});
    generate::FlowState<4> hyper{-10, -6, 0, 10};
    // The 3 is the discard count left by the Rössler run and kept with Enter here, and 0.01 is the
    // step at 100 Hz.
    generate::hyper_chaos_orbit(hyper, {}, 0.01, 3, 50);
    EXPECT_EQ(bench.generator.hyper_chaos, hyper);
    // Shows that the four-coordinate flow did not overwrite the shared x, on which the
    // Mackey-Glass run below depends.
    EXPECT_EQ(bench.generator.x, rossler[0]);

    // Mackey-Glass starts its constant history at the shared x (as proposed, to six
    // digits) and leaves its last value.
    bench.answer('M', {typed("50"), keep, typed("1"), keep, keep, keep, keep, keep});
    // The kept proposal is read back from its text, so the run starts from the rounded value.
    // Starting from the full-precision x would give a slightly different series and fail the exact
    // comparison.
    double history = std::stod(shell::real_text(rossler[0]));
    EXPECT_EQ(bench.state.series, generate::mackey_glass_orbit(history, {}, 1.0, 3, 50));
    EXPECT_EQ(bench.generator.x, bench.state.series.back());
    EXPECT_EQ(bench.generator.hyper_chaos, hyper);
}

TEST(MackeyGlassAction, DelayAbove0AndAtMost1000) {
    const char* delay = "Delay set to 17.";
    struct Case { Answer tau; double used; };
    // 1000 is still accepted; 0, negative values, 1001 and text without a number all become 17.
    for (const Case& c : {Case{typed("30"), 30}, Case{typed("1000"), 1000}, Case{typed("0", delay), 17},
                          Case{typed("-4", delay), 17}, Case{typed("1001", delay), 17}, Case{typed("tau", delay), 17}}) {
        GeneratorBench bench;
        // 2 Hz is a step of 0.5, and nothing is discarded. The three kept answers are beta, gamma
        // and n, which appear below as 0.2, 0.1 and 10.
        bench.answer('M', {typed("20"), typed("0"), typed("2"), keep, keep, keep, c.tau, typed("0.9")});
        double x = 0.9;
        EXPECT_EQ(bench.state.series, generate::mackey_glass_orbit(x, {0.2, 0.1, 10, c.used}, 0.5, 0, 20))
            << c.tau.keys;
    }
}

// --- Runs that change nothing --------------------------------------------------------

// A bench with TEST.DAT loaded, to check that it stays the current data file.
struct LoadedGeneratorBench : GeneratorBench {
    LoadedGeneratorBench() {
        // 100 rows of two columns. The size and the first value are what expect_nothing_changed
        // looks for.
        folder.write("TEST.DAT", shell_testing::table_text(100, 2));
        load("TEST.DAT");
        // Set after loading and different from the starting values 0.314, so a run that resets or
        // advances the state before failing is noticed.
        generator = {1.5, -2.5, 3.5, 12};
    }
    void expect_nothing_changed() {
        // One line covers the whole file info, names and derived settings included, so a refused
        // run that stored only part of it is caught as well.
        EXPECT_EQ(test_support::file_info_text(state.file_info),
                  "TEST.DAT (series of TEST.DAT) 1 of 2, N 100 of 100, m 3, J 1, mp 10, T 10, 1 Hz, 1 s");
        EXPECT_EQ(state.series.size(), 100u);
        EXPECT_EQ(state.series.front(), 1.0);
        EXPECT_EQ(generator.x, 1.5);
        EXPECT_EQ(generator.y, -2.5);
        EXPECT_EQ(generator.z, 3.5);
        EXPECT_EQ(generator.discard_count, 12);
        // A failed run must release its menu item just as a successful one does, or the generator
        // could not be chosen again.
        EXPECT_EQ(feature.menu.items[0].state, shell::ItemState::enabled);
    }
};

TEST(DivergingOrbits, AreRefusedWithAMessageAndNoFile) {
    struct Case { const char* what; char key; std::vector<Answer> answers; const char* file; };
    // Most cases diverge because the step is too long for the flow. The Hénon case starts too far
    // out, and the Mackey-Glass case has a negative gamma, which turns its decay term into growth.
    const Case cases[] = {
        {"Lorenz at 1 Hz", 'L',
         {typed("1000"), typed("0"), typed("1"), keep, keep, keep, typed("0.314"), typed("0.314"), typed("0.314")},
         "LORENZ.DAT"},
        {"Lorenz at 10 Hz", 'L',
         {typed("1000"), keep, typed("10"), keep, keep, keep, keep, keep, keep}, "LORENZ.DAT"},
        {"Henon from far outside", 'E',
         {typed("1000"), keep, keep, keep, typed("-30"), typed("40")}, "HENON.DAT"},
        {"Rossler at 1 Hz", 'R', {typed("1000"), keep, typed("1"), keep, keep, keep, keep, keep, keep},
         "ROSSLER.DAT"},
        {"Rossler hyper-chaos at 10 Hz", 'H',
         {typed("1000"), keep, typed("10"), keep, keep, keep, keep, keep, keep, keep, keep}, "RHYPER.DAT"},
        {"Mackey-Glass with a growing term", 'M', {typed("1000"), keep, keep, keep, typed("-0.5"), keep, keep, keep},
         "MACKEY.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedGeneratorBench bench;
        // The extra space dismisses the closing message. It goes in `after` because this box has
        // its own title, not the one answer_with checks.
        bench.answer(c.key, c.answers, " ");
        EXPECT_TRUE(
            bench.showed_message_box(bench.end_wait, generate::generation_stopped_title, generate::orbit_diverged_text));
        EXPECT_FALSE(std::filesystem::exists(c.file));
        bench.expect_nothing_changed();
    }
}

TEST(GeneratorActions, ValuesTooLargeForTheFileAreRefused) {
    LoadedGeneratorBench bench;
    // Each value is a finite number, and so is the width of the range, 2e300, so the run is
    // refused for the size of its values and not because an orbit diverged.
    bench.answer('U', {typed("100"), typed("-1e300"), typed("1e300")}, " ");
    EXPECT_TRUE(bench.showed_message_box(bench.end_wait, generate::generation_stopped_title, generate::values_too_large_text));
    EXPECT_FALSE(std::filesystem::exists("UNOISE.DAT"));
    bench.expect_nothing_changed();
}

TEST(GeneratorActions, AFileThatCannotBeWrittenLeavesThePreviousFileCurrent) {
    LoadedGeneratorBench bench;
    // A directory of that name makes opening the file for writing fail, with no need to change
    // permissions.
    std::filesystem::create_directory("HENON.DAT");
    // The discard count and the starting point differ from the bench's 12, 1.5 and -2.5, so
    // storing them before the write has succeeded would be seen below.
    bench.answer('E', {typed("500"), typed("7"), keep, keep, typed("0.1"), typed("0.2")}, " ");
    EXPECT_TRUE(bench.showed_message_box(bench.end_wait, "FILE ERROR:", "Unable to write file 'HENON.DAT'."));
    bench.expect_nothing_changed();
    // The previous series is still usable: its file reloads as before.
    EXPECT_TRUE(std::filesystem::is_directory("HENON.DAT"));
}

}  // namespace

namespace {

// Screenshots of a Lorenz run that diverges, to look at: the sigma prompt over
// the Generate Time Series menu and the message over the status box.
// The three flows typed from the main menu with Enter at every prompt after the
// settings, each then seen in View Time Series (the PNGs are there to look at).
TEST(GeneratorScreens, NewGeneratorsAndTheirSeries) {
    struct Case {
        // Written as separate literals that the compiler joins, which keeps the hot key and the
        // three settings apart for the reader.
        const char* keys;  // the item, points, discard and rate
        // The generator's own prompts only: six for Rössler, eight for the hyper-chaos flow and
        // five for Mackey-Glass.
        int prompts;       // the Enter presses that keep the proposals after them
        const char* root;
    };
    for (const Case c : {Case{"r" "2000\r" "500\r" "10\r", 6, "ROSSLER"}, Case{"h" "2000\r" "500\r" "100\r", 8, "RHYPER"},
                         Case{"m" "2000\r" "500\r" "1\r", 5, "MACKEY"}}) {
        SCOPED_TRACE(c.root);
        test_support::OffscreenWorkbench t;
        test_support::ScratchFolder folder;
        // The generators write to the current directory, so it has to be the scratch folder before
        // the keys run.
        folder.enter();
        t.start();
        const std::vector<std::uint8_t> main_screen = t.pixels();
        // The 'g' opens the generator menu from the main menu, so this path includes the menu
        // handling that GeneratorBench::answer skips.
        t.keys.push(std::string("g") + c.keys + std::string(static_cast<std::size_t>(c.prompts), '\r'));
        // A probe runs when the keys queued before it have been used, so here it sees the state
        // right after the generator has finished.
        t.keys.probe([&] {
            EXPECT_EQ(t.state.file_info.root, c.root);
            EXPECT_EQ(t.state.series.size(), 2000u);
            t.snapshot(std::string("generate_") + c.root + "_menu.png");
        });
        // Leaves the generator menu, then opens the view of the series from the main menu.
        t.keys.push("xt");
        t.keys.probe([&] {
            EXPECT_NE(t.pixels(), main_screen);
            t.snapshot(std::string("generate_") + c.root + "_series.png");
        });
        // One key leaves the view and the other the main menu, which lets run_main_menu return.
        t.keys.push("xx");
        EXPECT_TRUE(t.run_main_menu());
        // Also fails if the program ended before it had used every key and probe.
        EXPECT_TRUE(t.keys.finished());
        EXPECT_TRUE(folder.exists(std::string(c.root) + ".DAT"));
    }
}

TEST(GeneratorScreens, SigmaPromptAndDivergenceMessage) {
    test_support::OffscreenWorkbench t;
    t.start();
    // Ten points, none discarded, at 1 Hz. The next wait is the sigma prompt, where the first
    // probe takes its picture.
    t.keys.push("g" "l" "10\r0\r1\r");
    t.keys.probe([&] { t.snapshot("generate_sigma_prompt.png"); });
    // Keeps sigma, sets R to 9, then keeps b and the three starting coordinates. Together with the
    // three settings that makes the nine prompts, after which the run starts.
    t.keys.push("\r9\r\r\r\r\r");
    t.keys.probe([&] { t.snapshot("generate_diverged.png"); });
    // Dismisses the message, so the last picture shows the menu with the box gone.
    t.keys.push(" ");
    t.keys.probe([&] { t.snapshot("generate_menu_after_divergence.png"); });
    t.keys.push("xx");
    EXPECT_TRUE(t.run_main_menu());
    EXPECT_TRUE(t.keys.finished());
}

}  // namespace

namespace {

// The sub-menu as the program wires it: a generated file enables the main menu's
// file-dependent items, exactly as a load would.
TEST(GenerateMenu, AGeneratedFileEnablesTheMainMenu) {
    test_support::OffscreenWorkbench t;
    test_support::ScratchFolder folder;
    folder.enter();
    t.start();
    // Opens the menu, chooses the logistic map and asks for 100 points; the other three Enters
    // keep the discard count, the parameter and the initial value.
    t.keys.push("go" "100\r\r\r\r");
    // Checked while the generator menu is still open: the main menu's items must be enabled by the
    // run itself, not on the way back.
    t.keys.probe([&] {
        EXPECT_EQ(t.state.file_info.root, "LOGISTIC");
        for (const shell::MenuItem& item : t.state.main_menu.items)
            EXPECT_EQ(item.state, item.hot_key == 'I' ? shell::ItemState::disabled : shell::ItemState::enabled)
                << item.hot_key;
    });
    t.keys.push("x");
    t.keys.push("x");
    EXPECT_TRUE(t.run_main_menu());
    EXPECT_TRUE(folder.exists("LOGISTIC.DAT"));
}

}  // namespace

namespace {

// A display that counts how often the window's events were handled.
class CountingDisplay final : public platform::Display {
public:
    // Reports success without opening a window, so the surface works as it would with a real
    // display.
    bool open(int, int) override { return true; }
    void close() override {}
    void show(std::span<const std::uint8_t>) override {}
    void pump_events() override { ++pumps; }
    int pumps = 0;
};

// A Lorenz run of 16384 points after 16384 discarded steps handles the window's
// events every few thousand steps while it computes, so the window never freezes.
TEST(LorenzAction, HandlesTheWindowsEventsWhileItComputes) {
    CountingDisplay display;
    platform::GraphicsSurface surface(&display);
    const auto setup = shell::open_workbench_screen(surface);
    // Must stop the test on failure, because the workbench below is built from the layout and
    // palette inside it.
    ASSERT_TRUE(setup);
    test_support::ProbedKeys keys;
    std::vector<std::string> log;
    platform::RecordingSpeaker speaker{log};
    platform::RecordingClock clock{log};
    auto program = vortelix::make_workbench_state();
    // Puts the workbench together by hand instead of using a bench, so that its surface draws to
    // the counting display.
    shell::Workbench workbench{surface, setup->layout, setup->palette, keys, speaker, clock, program->shell};
    test_support::ScratchFolder folder;
    folder.enter();

    int pumps_before_generating = -1;
    // Answers the first eight of the nine prompts: the three settings, the three parameters, x and
    // y. The z prompt is left waiting.
    keys.push("16384\r16384\r100\r\r\r\r\r\r");
    // Taken while the z prompt waits, so the events handled during the earlier prompts are not
    // credited to the computation.
    keys.probe([&] { pumps_before_generating = display.pumps; });
    keys.push("\r");  // the last prompt: the run starts after this key
    shell::MenuTable& menu = program->generate.menu;
    shell::choose_menu_item(workbench, menu, shell::find_menu_item(menu, 'L'));
    EXPECT_TRUE(keys.finished());
    EXPECT_TRUE(folder.exists("LORENZ.DAT"));
    // The run takes 16384 discarded and 16384 written steps, 32768 in all, and must handle events
    // at least once for each full interval among them. It is a lower bound because drawing and the
    // last key may handle events too.
    EXPECT_GE(display.pumps - pumps_before_generating, 2 * 16384 / generate::keep_alive_interval);
}

}  // namespace
