// How fast a burst of keys shows in a real window: the workbench wired as the
// program wires it (the SDL window and its keys, the SDL speaker, the window's
// clock on the system clock) in an Xvfb display of its own, the exponent view open
// on ten divergence files, and Change Trace (T) typed nine times at once by
// xdotool, or once alone (or another view's step keys). The keys come through the
// X server and the window's event queue as a user's do, and the clicks' tones and
// pauses are waited as in use; only entering the view is not waited.
//
// A run is timed from the moment its first key is handed to the menu to the last
// frame shown. The keys before the last one are typed ahead; their time is split
// per key into the clock's waits by their length (a click's tone waits 10 ms, its
// pause 150, each ended early by a key typed ahead), presenting frames, handling
// the window's events, looking for a waiting key, waiting for the typist (xdotool
// not done typing yet) and the rest (the menu and the drawing). The last key of a
// burst is followed by its waits as a key typed alone is, so the cost of a key
// typed ahead is also given as (nine keys - one key) / 8.
//
//   key_burst_bench [--runs=N] [--delay=MS] [--points=32767|1000000] [--view=NAME]
//
// four runs a scale by default, xdotool typing 1 ms apart, 32767 points, the
// exponent view; the other views type their step keys (see view_bursts).
//
// Needs Xvfb and xdotool. Prints one line per run and the medians, each with the
// load average of the last minute.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics/display.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/live_clock.h"
#include "platform/graphics/sdl_speaker.h"
#include "platform/graphics/sdl_window.h"
#include "platform/graphics/window_keys.h"
#include "platform/keyboard.h"
#include "tests/support/child_process.h"
#include "tests/support/xvfb_session.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/workbench_menus.h"
#include "workbench_bench_setup.h"

namespace {

using namespace std::chrono_literals;
using Instant = std::chrono::steady_clock::time_point;

Instant now() { return std::chrono::steady_clock::now(); }
double ms_between(Instant from, Instant to) { return std::chrono::duration<double, std::milli>(to - from).count(); }

double load_average() {
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

// Wall time shared out among what the workbench does: each timed call counts its
// own time only, what it calls that is timed too (a pause presents a frame) counts
// under that.
class TimeSplit {
public:
    using Totals = std::map<std::string, double>;

    class Timed {
    public:
        Timed(TimeSplit& split, std::string what) : split_(split) { split_.open_.push_back({std::move(what), now()}); }
        ~Timed() { split_.close_innermost(); }
        Timed(const Timed&) = delete;
        Timed& operator=(const Timed&) = delete;

    private:
        TimeSplit& split_;
    };

    const Totals& totals_ms() const { return totals_; }

private:
    struct Open {
        std::string what;
        Instant start;
        double inner_ms = 0.0;
    };
    void close_innermost() {
        const Open done = open_.back();
        open_.pop_back();
        const double ms = ms_between(done.start, now());
        totals_[done.what] += ms - done.inner_ms;
        if (!open_.empty()) open_.back().inner_ms += ms;
    }

    std::vector<Open> open_;
    Totals totals_;
};

TimeSplit::Totals difference(const TimeSplit::Totals& later, const TimeSplit::Totals& earlier) {
    TimeSplit::Totals out = later;
    for (const auto& [what, ms] : earlier) out[what] -= ms;
    return out;
}

const char* const presenting = "presenting";
const char* const window_events = "window events";
const char* const looking = "looking for keys";
const char* const typist = "waiting for the typist";

// The window, its presents and event handling timed.
class TimedDisplay final : public platform::Display {
public:
    TimedDisplay(platform::SdlWindow& window, TimeSplit& split) : window_(window), split_(split) {}
    bool open(int width, int height) override { return window_.open(width, height); }
    void close() override { window_.close(); }
    void show(std::span<const std::uint8_t> pixels) override {
        const TimeSplit::Timed timed(split_, presenting);
        window_.show(pixels);
        ++frames;
        last_frame_shown = now();
    }
    void pump_events() override {
        const TimeSplit::Timed timed(split_, window_events);
        window_.pump_events();
    }

    long frames = 0;
    Instant last_frame_shown;

private:
    platform::SdlWindow& window_;
    TimeSplit& split_;
};

// A wait of the clock, named by the time asked for (a click's tone waits 10 ms,
// its pause 150), whether it was waited whole or ended early.
std::string wait_name(int milliseconds) { return "waits of " + std::to_string(milliseconds) + " ms"; }

// The window's clock, its waits timed under their length; until `waiting` is set
// it does not wait (entering the view).
class TimedClock final : public platform::Clock {
public:
    TimedClock(platform::Clock& quick, platform::Clock& real, TimeSplit& split)
        : quick_(quick), real_(real), split_(split) {}
    std::int32_t ticks() override { return real_.ticks(); }
    void delay_ms(int milliseconds) override {
        const TimeSplit::Timed timed(split_, wait_name(milliseconds));
        in_use().delay_ms(milliseconds);
    }
    bool delay_ms_or_until(int milliseconds, const std::function<bool()>& done) override {
        const TimeSplit::Timed timed(split_, wait_name(milliseconds));
        return in_use().delay_ms_or_until(milliseconds, done);
    }
    bool waiting = false;

private:
    platform::Clock& in_use() { return waiting ? real_ : quick_; }
    platform::Clock& quick_;
    platform::Clock& real_;
    TimeSplit& split_;
};

struct RunResult {
    int scale = 0;
    int keys = 0;
    double load = 0.0;
    double settle_ms = 0.0;            // first key handed out to the last frame shown
    double ahead_per_key_ms = 0.0;     // the keys before the last, each
    double frames_per_key = 0.0;       // presented while those were handled
    TimeSplit::Totals ahead_split_ms;  // their time, per key
    bool in_order = true;              // the menu was handed the keys typed, in their order
};

// The runs of one window: each starts xdotool typing its keys when the view asks
// for a key, and ends when the view asks for the key after its last.
class BurstRuns {
public:
    BurstRuns(const test_support::XvfbSession& x, int scale, int typing_delay_ms, std::vector<std::string> typed,
              TimeSplit& split, TimedDisplay& display, platform::GraphicsSurface& surface, TimedClock& clock)
        : x_(x),
          scale_(scale),
          typing_delay_ms_(typing_delay_ms),
          plan_(std::move(typed)),
          split_(split),
          display_(display),
          surface_(surface),
          clock_(clock) {}

    // The view asks for a key: the run in progress may be over, the next begins.
    void key_wanted() {
        if (running_ && keys_read_ == current_.keys) finish_run();
        if (running_) return;
        if (next_ == plan_.size()) throw platform::ScriptedKeysExhausted{};
        start_run(plan_[next_++]);
    }

    void key_read(int key) {
        const Instant at = now();
        if (keys_read_ == 0) {
            first_key_ = at;
            at_first_key_ = split_.totals_ms();
            frames_at_first_key_ = display_.frames;
        }
        current_.in_order = current_.in_order && keys_read_ < current_.keys && key == typed_[keys_read_];
        if (++keys_read_ == current_.keys) {
            last_key_ = at;
            at_last_key_ = split_.totals_ms();
            frames_at_last_key_ = display_.frames;
        }
    }

    const std::vector<RunResult>& results() const { return results_; }

private:
    void start_run(const std::string& typed) {
        clock_.waiting = true;
        running_ = true;
        keys_read_ = 0;
        current_ = RunResult{};
        current_.scale = scale_;
        typed_ = typed;
        current_.keys = static_cast<int>(typed.size());
        current_.load = load_average();
        test_support::ChildOptions options;
        options.environment = x_.environment();
        const common::Result<void> started =
            typer_.start({"xdotool", "type", "--delay", std::to_string(typing_delay_ms_), typed},
                         options);
        if (!started) throw std::runtime_error("xdotool: " + started.message());
    }

    void finish_run() {
        surface_.refresh(true);  // whatever is still unshown
        running_ = false;
        typer_.wait_for_exit(10s);
        current_.settle_ms = ms_between(first_key_, display_.last_frame_shown);
        const int ahead = current_.keys - 1;
        if (ahead > 0) {
            current_.ahead_per_key_ms = ms_between(first_key_, last_key_) / ahead;
            current_.frames_per_key = static_cast<double>(frames_at_last_key_ - frames_at_first_key_) / ahead;
            for (const auto& [what, ms] : difference(at_last_key_, at_first_key_)) {
                current_.ahead_split_ms[what == "waiting for keys" ? typist : what] = ms / ahead;
            }
        }
        results_.push_back(current_);
    }

    const test_support::XvfbSession& x_;
    int scale_;
    int typing_delay_ms_;
    std::vector<std::string> plan_;
    std::size_t next_ = 0;
    TimeSplit& split_;
    TimedDisplay& display_;
    platform::GraphicsSurface& surface_;
    TimedClock& clock_;
    test_support::ChildProcess typer_;

    bool running_ = false;
    int keys_read_ = 0;
    std::string typed_;
    RunResult current_;
    Instant first_key_, last_key_;
    TimeSplit::Totals at_first_key_, at_last_key_;
    long frames_at_first_key_ = 0, frames_at_last_key_ = 0;
    std::vector<RunResult> results_;
};

// The window's keys, timed, with the keys that enter the view handed out first.
class BurstKeys final : public platform::KeySource {
public:
    BurstKeys(platform::KeySource& window_keys, TimeSplit& split, std::string entry, BurstRuns& runs)
        : keys_(window_keys), split_(split), entry_(std::move(entry)), runs_(runs) {}
    bool key_waiting() override {
        const TimeSplit::Timed timed(split_, looking);
        return keys_.key_waiting();
    }
    bool take_next_key_if(int key) override { return keys_.take_next_key_if(key); }
    void set_click_chooser(platform::ClickChooser chooser) override { keys_.set_click_chooser(std::move(chooser)); }
    int read_key() override {
        if (!entry_.empty()) {
            const int key = static_cast<unsigned char>(entry_.front());
            entry_.erase(0, 1);
            return key;
        }
        runs_.key_wanted();
        int key = 0;
        {
            const TimeSplit::Timed timed(split_, "waiting for keys");
            key = keys_.read_key();
        }
        runs_.key_read(key);
        return key;
    }

private:
    platform::KeySource& keys_;
    TimeSplit& split_;
    std::string entry_;
    BurstRuns& runs_;
};

constexpr const char* window_title = "key burst bench";

// A view, the keys that open it from the main menu, and the nine keys typed at
// once in it (the first of them is the key typed alone).
struct ViewBurst {
    const char* name;
    const char* entry;
    const char* burst;
};
const ViewBurst view_bursts[] = {
    {"exponent", "L", "TTTTTTTTT"},     // Change Trace
    {"dimension", "D", "TTTTTTTTT"},    // Change Trace
    {"timeseries", "T", "DIDIDIDID"},   // range steps
    {"portrait", "P", "IDIDIDIDI"},     // delay steps
    {"spectrum", "S", "DIDIDIDID"},     // band steps
};

struct Options {
    int runs = 4;
    int typing_delay_ms = 1;
    int points = 32767;
    ViewBurst view = view_bursts[0];
};

// `options.runs` bursts and as many keys alone, in turn, in a window at `scale`.
std::vector<RunResult> run_window(const test_support::XvfbSession& x, int scale, const Options& options) {
    const workbench_bench::ResultFolder folder("key_burst_bench");
    TimeSplit split;
    platform::SdlWindow window(window_title, scale);
    TimedDisplay display(window, split);
    platform::GraphicsSurface surface(&display);
    const auto setup = shell::open_workbench_screen(surface);
    if (!setup) throw std::runtime_error("no window: " + window.last_error());
    if (window.scale() != scale) throw std::runtime_error("the desktop is too small for scale " + std::to_string(scale));
    const std::optional<unsigned long> id = x.find_window(window_title, 60s);
    if (!id || !x.focus(*id)) throw std::runtime_error("the window cannot be found or focused");

    platform::FakeClock no_time;
    platform::LiveClock quick(no_time, surface);
    platform::SystemClock system_clock;
    platform::LiveClock real(system_clock, surface);
    TimedClock clock(quick, real, split);
    const std::string burst = options.view.burst;
    std::vector<std::string> plan;
    for (int r = 0; r < options.runs; ++r) plan.insert(plan.end(), {burst, burst.substr(0, 1)});
    BurstRuns burst_runs(x, scale, options.typing_delay_ms, plan, split, display, surface, clock);
    platform::WindowKeys window_keys(window, surface);
    BurstKeys keys(window_keys, split, options.view.entry, burst_runs);
    platform::SdlSpeaker speaker;

    vortelix::ProgramWorkbench program(surface, *setup, keys, speaker, clock);
    workbench_bench::adopt_wave_series(program.workbench(), options.points);
    try {
        program.run_main_menu();
    } catch (const platform::ScriptedKeysExhausted&) {
        // every run done, the view waiting for the next key
    }
    return burst_runs.results();
}

// --runs=N, --delay=MS (xdotool's between keys), --points=32767|1000000, --view=NAME.
std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
        if (name == "--runs" && std::atoi(value.c_str()) > 0) {
            options.runs = std::atoi(value.c_str());
        } else if (name == "--delay" && !value.empty() && std::atoi(value.c_str()) >= 0) {
            options.typing_delay_ms = std::atoi(value.c_str());
        } else if (name == "--points" && (value == "32767" || value == "1000000")) {
            options.points = std::atoi(value.c_str());
        } else if (name == "--view") {
            const auto found = std::find_if(std::begin(view_bursts), std::end(view_bursts),
                                            [&](const ViewBurst& v) { return value == v.name; });
            if (found == std::end(view_bursts)) return std::nullopt;
            options.view = *found;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The columns of the split, in the order printed: what took time in some run.
std::vector<std::string> split_columns(const std::vector<RunResult>& results) {
    std::vector<std::string> columns;
    for (const RunResult& r : results) {
        for (const auto& [what, ms] : r.ahead_split_ms) {
            const bool shown = ms >= 0.05 || what == presenting;
            if (shown && std::find(columns.begin(), columns.end(), what) == columns.end()) columns.push_back(what);
        }
    }
    return columns;
}

void print_run(const RunResult& r, const std::vector<std::string>& columns) {
    std::printf("scale %d  load %5.1f  %d key%s  settle %6.1f ms", r.scale, r.load, r.keys, r.keys == 1 ? " " : "s",
                r.settle_ms);
    if (r.keys > 1) {
        std::printf("  typed ahead %5.1f ms a key:", r.ahead_per_key_ms);
        double accounted = 0.0;
        for (const std::string& what : columns) {
            const auto found = r.ahead_split_ms.find(what);
            const double ms = found == r.ahead_split_ms.end() ? 0.0 : found->second;
            accounted += ms;
            std::printf("  %s %.1f", what.c_str(), ms);
        }
        std::printf("  (%.2f frames)  rest %.1f", r.frames_per_key, r.ahead_per_key_ms - accounted);
    }
    std::printf("%s\n", r.in_order ? "" : "  KEYS LOST OR OUT OF ORDER");
}

void print_summary(int scale, const std::vector<RunResult>& results) {
    std::vector<double> burst, alone, ahead, loads;
    for (const RunResult& r : results) {
        if (r.scale != scale) continue;
        (r.keys > 1 ? burst : alone).push_back(r.settle_ms);
        if (r.keys > 1) ahead.push_back(r.ahead_per_key_ms);
        loads.push_back(r.load);
    }
    const double burst_ms = median(burst), alone_ms = median(alone);
    std::printf(
        "scale %d, load %.1f to %.1f: nine keys settle in %.0f ms, one alone in %.0f ms; "
        "a key typed ahead takes %.1f ms (handled), %.1f ms ((nine - one) / 8)\n",
        scale, *std::min_element(loads.begin(), loads.end()), *std::max_element(loads.begin(), loads.end()), burst_ms,
        alone_ms, median(ahead), (burst_ms - alone_ms) / 8.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse_options(argc, argv);
    if (!options) {
        std::fputs("usage: key_burst_bench [--runs=N] [--delay=MS] [--points=32767|1000000] "
                   "[--view=exponent|dimension|timeseries|portrait|spectrum]\n",
                   stderr);
        return 1;
    }
    if (!test_support::find_in_path("Xvfb") || !test_support::find_in_path("xdotool")) {
        std::fputs("key_burst_bench needs Xvfb and xdotool\n", stderr);
        return 1;
    }
    try {
        test_support::XvfbSession x;
        if (const common::Result<void> started = x.start(1920, 1200); !started) {
            throw std::runtime_error("Xvfb: " + started.message());
        }
        setenv("DISPLAY", x.display().c_str(), 1);
        std::vector<RunResult> results;
        for (int scale : {1, 2}) {
            const std::vector<RunResult> scale_results = run_window(x, scale, *options);
            results.insert(results.end(), scale_results.begin(), scale_results.end());
        }
        const std::vector<std::string> columns = split_columns(results);
        for (const RunResult& r : results) print_run(r, columns);
        std::printf("%s view, %d points, \"%s\" typed %d ms apart:\n", options->view.name, options->points,
                    options->view.burst, options->typing_delay_ms);
        for (int scale : {1, 2}) print_summary(scale, results);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "key_burst_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
