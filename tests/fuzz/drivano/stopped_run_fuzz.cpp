// The continuation file of a run stopped with Esc, written and read back.
//
// Promise checked: a continuation file DRIVANO writes is always one it accepts. A
// run whose name, parameters and series pass the checks of a fresh run, stopped at
// any poll after any time spent, writes a file that parse_continuation accepts
// with the same run and state; the run resumed from it and stopped again writes a
// file accepted in the same way; and writing an accepted state again gives the
// same text.
//
// The input: seven bytes for the parameters (small ranges that pass and fail the
// checks), two for the polls at which Esc comes, one for how far the clock moves
// at each look, then the data name up to the first line feed, then the data text.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "drivano/command_line.h"
#include "drivano/engine/engine.h"
#include "drivano/result_files.h"
#include "drivano/series_reader.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

const std::string file_name = "FUZZ.CNT";

// Esc at one poll, and a clock that moves by a fixed step at every look.
class EscAtPoll final : public drivano::ProgressMonitor {
public:
    EscAtPoll(int stop_poll, std::int64_t tick_step) : stop_poll_(stop_poll), tick_step_(tick_step) {}
    bool update_progress(double percentage) override {
        if (percentage < 0.0 || percentage > 100.0) return false;
        return ++polls_ == stop_poll_;
    }
    std::int64_t now_ticks() override { return ticks_ += tick_step_; }
    std::int64_t run_clock_start() const override { return start_; }
    void set_run_clock_start(std::int64_t ticks) override { start_ = ticks; }

private:
    int stop_poll_;
    std::int64_t tick_step_;
    int polls_ = 0;
    std::int64_t ticks_ = 0;
    std::int64_t start_ = 0;
};

// Writes the stopped state, reads it back and checks that nothing changed on the way.
drivano::Continuation written_and_read(const drivano::RunSpec& run, const drivano::DivergenceState& state) {
    const std::string text = drivano::format_continuation(run, state);
    common::Result<drivano::Continuation> read = drivano::parse_continuation(text, file_name);
    if (!read) { std::fprintf(stderr, "refused: %s\n", read.message().c_str()); std::fwrite(text.data(),1,text.size(),stderr);}
    FUZZ_CHECK(read.ok());
    const drivano::Continuation& back = *read;
    FUZZ_CHECK(back.run.data_root == run.data_root && back.run.data_extension == run.data_extension);
    FUZZ_CHECK(back.run.tsN == run.tsN && back.run.nTS == run.nTS && back.run.N == run.N && back.run.m == run.m &&
               back.run.J == run.J && back.run.mp == run.mp && back.run.divergeT == run.divergeT);
    FUZZ_CHECK(back.state.next_reference == state.next_reference &&
               back.state.processed_count == state.processed_count &&
               back.state.elapsed_ticks == state.elapsed_ticks);
    FUZZ_CHECK(back.state.correlation_counts == state.correlation_counts);
    FUZZ_CHECK(back.state.neighbour_flags == state.neighbour_flags);
    FUZZ_CHECK(back.state.divergence_counts == state.divergence_counts);
    FUZZ_CHECK(drivano::format_continuation(back.run, back.state) == text);
    return std::move(*read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputBytes input(data, size);
    drivano::RunSpec run;
    run.nTS = input.byte() % 4;
    run.tsN = input.byte() % 5 - 1;
    run.N = input.byte() % 128 - 8;
    run.m = input.byte() % 8 - 1;
    run.J = input.byte() % 6 - 1;
    run.mp = input.byte() % 24 - 1;
    run.divergeT = input.byte() % 48 - 2;
    const int first_stop = input.byte() + 1, second_stop = input.byte() + 1;
    // From one tick a look to 2^28: a few hundred looks then pass the longest time kept.
    const std::int64_t tick_step = std::int64_t{1} << (input.byte() % 29);
    std::string_view rest = input.rest();
    const std::size_t line_end = rest.find('\n');
    const std::string_view name = rest.substr(0, line_end);
    const std::string_view text = line_end == std::string_view::npos ? std::string_view{} : rest.substr(line_end + 1);

    drivano::split_data_name(name, run);
    if (!drivano::check_run_parameters(run)) return 0;
    common::Result<drivano::DivergenceState> created = drivano::create_divergence_state(run);
    if (!created) return 0;
    drivano::DivergenceState& state = *created;
    if (!drivano::parse_series(text, run, state.series)) return 0;

    const drivano::EngineOptions one_thread{1};
    EscAtPoll first(first_stop, tick_step);
    if (drivano::compute_divergence_fast(run, state, first, one_thread) != drivano::LoopEnd::stopped) return 0;
    drivano::Continuation resumed = written_and_read(run, state);

    // Resumed as the program resumes: the series read again, the loop from the saved point.
    FUZZ_CHECK(drivano::parse_series(text, resumed.run, resumed.state.series).ok());
    EscAtPoll second(second_stop, tick_step);
    if (drivano::compute_divergence_fast(resumed.run, resumed.state, second, one_thread) ==
        drivano::LoopEnd::stopped) {
        written_and_read(resumed.run, resumed.state);
    }
    return 0;
}
