// How long one key of each view takes to show: the workbench as the program wires
// it, in an SDL window at scale 1 and 2 (scale 0: no window, the drawing alone),
// each key chosen through the menu loop, its handler's drawing and the frames it
// presents. The click's tones and pauses are not waited (the window's clock runs
// on a clock that does not wait): what is measured is the work the user waits
// for on top of them.
//
// Two ways of typing (the third argument): 1, keys typed ahead, as a burst or a
// held key, where the pauses end at once and frames follow at the display's pace;
// 0, a key typed alone, which presents its frames as soon as they are drawn (the
// item down, then up with the new picture).
//
// The series is the Lorenz x at 100 Hz, 32767 points or 10^6. The exponent and
// dimension views read ten divergence and ten correlation files written into a
// scratch folder made the current one.
//
// Needs a display: run it under `xvfb-run -s "-screen 0 1920x1200x24"` where there
// is none (scale 2 needs a desktop of at least 1280 by 960 plus the window frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics/display.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/live_clock.h"
#include "platform/graphics/sdl_window.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/workbench_menus.h"
#include "workbench_bench_setup.h"

namespace {

// One view's keys: typed to enter it (not timed), the keys timed (repeated in
// turn, one iteration a key) and those that leave it.
struct KeyScript {
    const char* entry;
    const char* cycle;
    const char* exit;
};

// A display (the window, or none), counting the frames it is given.
class CountingDisplay final : public platform::Display {
public:
    explicit CountingDisplay(platform::Display& window) : window_(window) {}
    bool open(int width, int height) override { return window_.open(width, height); }
    void close() override { window_.close(); }
    void show(std::span<const std::uint8_t> pixels) override {
        ++frames;
        window_.show(pixels);
    }
    void pump_events() override { window_.pump_events(); }
    long frames = 0;

private:
    platform::Display& window_;
};

// Keys typed ahead (always one waiting) or alone (none waiting while a key is
// handled), refreshing the frame as the window's key source does; a timed key is
// handed out only while the benchmark wants another iteration.
class ScriptKeys final : public platform::KeySource {
public:
    ScriptKeys(benchmark::State& bench, platform::GraphicsSurface& surface, const KeyScript& script,
               bool typed_ahead, const long& frames_shown)
        : bench_(bench),
          surface_(surface),
          typed_ahead_(typed_ahead),
          frames_shown_(frames_shown),
          entry_(script.entry),
          cycle_(script.cycle),
          exit_(script.exit) {}

    // Frames presented while the timed keys were handled.
    long timed_frames() const { return timed_frames_; }

    bool key_waiting() override {
        surface_.refresh();
        return typed_ahead_;
    }
    int read_key() override {
        surface_.refresh(!typed_ahead_);
        if (!entry_.empty()) return take(entry_);
        if (timed_keys_ == 0) first_timed_frame_ = frames_shown_;
        if (!timed_over_ && bench_.KeepRunning()) return cycle_[timed_keys_++ % cycle_.size()];
        if (!timed_over_) timed_frames_ = frames_shown_ - first_timed_frame_;
        timed_over_ = true;
        if (!exit_.empty()) return take(exit_);
        throw platform::ScriptedKeysExhausted{};
    }

private:
    static int take(std::string& keys) {
        const int key = static_cast<unsigned char>(keys.front());
        keys.erase(0, 1);
        return key;
    }

    benchmark::State& bench_;
    platform::GraphicsSurface& surface_;
    bool typed_ahead_;
    const long& frames_shown_;
    std::string entry_, cycle_, exit_;
    long first_timed_frame_ = 0;
    long timed_frames_ = 0;
    std::size_t timed_keys_ = 0;
    bool timed_over_ = false;
};

// Arguments: the window scale (1 or 2; 0 for no window), the points of the series
// and whether the keys are typed ahead.
void time_keys(benchmark::State& bench, const KeyScript& script) {
    const int scale = static_cast<int>(bench.range(0));
    const int points = static_cast<int>(bench.range(1));
    const bool typed_ahead = bench.range(2) != 0;
    const workbench_bench::ResultFolder folder("key_redraw_bench");
    platform::SdlWindow window("key redraw bench", scale);
    platform::NullDisplay no_window;
    CountingDisplay display(scale == 0 ? static_cast<platform::Display&>(no_window) : window);
    platform::GraphicsSurface surface(&display);
    const auto setup = shell::open_workbench_screen(surface);
    if (!setup) {
        bench.SkipWithError(("no window: " + window.last_error()).c_str());
        return;
    }
    if (scale != 0 && window.scale() != scale) {
        bench.SkipWithError("the desktop is too small for this scale");
        return;
    }
    ScriptKeys keys(bench, surface, script, typed_ahead, display.frames);
    platform::SilentSpeaker speaker;
    platform::FakeClock no_wait;
    platform::LiveClock clock(no_wait, surface);
    vortelix::ProgramWorkbench program(surface, *setup, keys, speaker, clock);

    workbench_bench::adopt_wave_series(program.workbench(), points);

    try {
        program.run_main_menu();
    } catch (const platform::ScriptedKeysExhausted&) {
        // the script has left the view and the main menu asked for one key more
    }
    bench.counters["frames_per_key"] =
        benchmark::Counter(static_cast<double>(keys.timed_frames()), benchmark::Counter::kAvgIterations);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int points : {32767, 1000000}) {
        b->Args({0, points, 1});
        for (int scale : {1, 2})
            for (int typed_ahead : {1, 0}) b->Args({scale, points, typed_ahead});
    }
    b->ArgNames({"scale", "points", "ahead"})->Iterations(40)->Unit(benchmark::kMillisecond);
}

// Each view's keys, timed in turn.
struct ViewKeys {
    const char* name;
    KeyScript script;
};
const ViewKeys timed_views[] = {
    {"TimeSeries/DecreaseIncrease", {"T", "DI", "X"}},
    {"TimeSeries/DecreaseFullView", {"T", "DF", "X"}},
    {"DelayPortrait/IncreaseDecrease", {"P", "ID", "X"}},
    {"Spectrum/DecreaseIncrease", {"S", "DI", "X"}},
    {"Spectrum/PowerMagnitude", {"S", "PM", "X"}},
    {"DelayView/DecreaseIncrease", {"Ry", "DI", "X"}},
    {"DelayView/Cursor", {"Ry", "RL", "X"}},
    {"Histogram/ShowWithBins", {"O", "H\r", "X"}},
    {"Exponent/ChangeTrace", {"L", "T", "X"}},
    {"Exponent/Cursor", {"L", "RL", "X"}},
    {"Exponent/GraphTypeChangeCursor", {"L", "GC", "X"}},
    {"Dimension/ChangeTrace", {"D", "T", "X"}},
    {"Dimension/Cursor", {"D", "RL", "X"}},
    {"FalseNeighbours/Cursor", {"N\r\r", "RL", "X"}},
};

}  // namespace

int main(int argc, char** argv) {
    for (const ViewKeys& view : timed_views) {
        const KeyScript script = view.script;
        benchmark::RegisterBenchmark(view.name, [script](benchmark::State& bench) { time_keys(bench, script); })
            ->Apply(sizes);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
