#include "drivano/run_driver.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "drivano/engine/engine.h"
#include "drivano/fatal_error.h"
#include "drivano/result_files.h"
#include "drivano/series_reader.h"
#include "platform/files.h"
#include "platform/memory.h"

namespace drivano {

namespace {

constexpr double batch_final_wait_seconds = 3.0;

// Replaces the files as one set: when one cannot be written, none is replaced.
void write_or_die(const std::vector<platform::FileReplacement>& files) {
    const common::Result<void> written = platform::replace_files(files);
    if (!written) fatal_error("ERROR WRITING FILE: " + written.message());
}

void die_if(const common::Result<void>& check) {
    if (!check) fatal_error(check.message());
}

// What the arrays of a run may take: the memory the system has available now, less
// the data file's text, which is held while the series is read from it (no limit
// when the system cannot say). A run too large for it is refused at once, with the
// message of the array that does not fit, instead of failing on the way.
std::uint64_t memory_for_the_run(const RunSpec& run) {
    const std::uint64_t available = platform::available_memory_bytes();
    if (available == 0) return unlimited_memory;
    const std::uint64_t text = platform::size_of_file(run.data_file_name()).value_or(0);
    return available > text ? available - text : 0;
}

// A result or continuation file of the run that would be its data file itself
// (the same file, by device and inode, through any spelling or link) is refused
// before anything is computed or written.
void refuse_writing_over_the_data_file(const RunSpec& run) {
    const std::optional<platform::FileIdentity> data = platform::identity_of(run.data_file_name());
    if (!data) return;  // reading it fails with its own message
    for (const std::string& output :
         {run.correlation_file_name(), run.divergence_file_name(), run.continuation_file_name()}) {
        if (platform::identity_of(output) == data) {
            fatal_error("OUTPUT FILE WOULD REPLACE THE DATA FILE: " + output);
        }
    }
}

// The final message and wait, then the text screen back as it was.
void finish_program(StatusDisplay& display, StatusContext& context) {
    display.show_status(StatusEvent::done, context);
    display.restore_text_screen();
}

// Saves a stopped run and ends the program: the lines after it in a batch file are
// not processed and no success is reported.
[[noreturn]] void save_stopped_run(StatusDisplay& display, StatusContext& context, const DivergenceState& state) {
    display.show_status(StatusEvent::saving_continuation, context);
    const std::string continuation = format_continuation(context.run, state);
    write_or_die({{context.run.continuation_file_name(), continuation}});
    finish_program(display, context);
    std::fflush(stdout);
    std::exit(0);
}

// One run from the parameters to the written results.
void perform_run(StatusDisplay& display, StatusContext& context, std::optional<DivergenceState> resumed) {
    const RunSpec& run = context.run;
    display.show_status(StatusEvent::parameters, context);
    display.show_status(StatusEvent::reading_data, context);

    DivergenceState state;
    if (resumed) {
        state = std::move(*resumed);
    } else {
        die_if(check_run_parameters(run));
        common::Result<DivergenceState> created = create_divergence_state(run, memory_for_the_run(run));
        if (!created) fatal_error(created.message());
        state = std::move(*created);
    }
    refuse_writing_over_the_data_file(run);
    // Temporary files that a killed run left beside its results go at the start.
    platform::remove_stale_temporaries(std::string(split_typed_name(run.data_root).folder));
    die_if(read_series(run, state.series));

    display.show_status(StatusEvent::working, context);
    const common::Result<EngineOptions> options = engine_options_from_environment();
    if (!options) fatal_error(options.message());
    if (compute_divergence_fast(run, state, display, *options) == LoopEnd::stopped) {
        save_stopped_run(display, context, state);
    }

    display.update_progress(100.0);
    if (!finish_sums(state)) fatal_error("NO PAIRS EXAMINED: " + run.data_file_name());
    display.update_progress(101.0);
    display.show_status(StatusEvent::computation_time, context);

    display.show_status(StatusEvent::saving_results, context);
    // Both texts are written whole before either file is replaced, so the folder
    // never holds a new .Cnn beside an old .Lnn.
    const std::string correlation = format_correlation_file(state);
    const std::string divergence = format_divergence_file(state);
    write_or_die({{run.correlation_file_name(), correlation}, {run.divergence_file_name(), divergence}});
}

}  // namespace

Invocation recognise_invocation(int argument_count, const char* const* arguments) {
    Invocation invocation;
    invocation.form = recognise_form(argument_count, arguments);
    switch (invocation.form) {
        case CommandForm::single_run:
            die_if(parse_run_arguments(arguments, invocation.single_run));
            break;
        case CommandForm::continuation_file: {
            const TypedName typed = split_typed_name(arguments[0]);
            invocation.continuation_name = std::string(typed.folder) + common::to_upper_ascii(typed.file);
            invocation.single_run.data_root = *root_with_extension(arguments[0], ".CNT");
            break;
        }
        case CommandForm::batch_file: {
            invocation.batch_root = *root_with_extension(arguments[0], ".BAT");
            const std::string name = invocation.batch_root + ".BAT";
            common::Result<std::string> text = platform::read_file(name);
            if (!text) fatal_error("ERROR OPENING BATCH FILE: " + name);
            invocation.batch_text = std::move(*text);
            break;
        }
        case CommandForm::usage:
            break;
    }
    return invocation;
}

int run_invocation(Invocation& invocation, StatusDisplay& display) {
    const bool batch_mode = invocation.form == CommandForm::batch_file;
    StatusContext context;
    context.run = invocation.single_run;
    context.batch_root = invocation.batch_root;
    context.final_wait_seconds = batch_mode ? batch_final_wait_seconds : 0.0;

    display.choose_colour_scheme();
    display.draw_title_screen();
    display.show_status(StatusEvent::frame, context);

    switch (invocation.form) {
        case CommandForm::single_run:
            perform_run(display, context, std::nullopt);
            break;
        case CommandForm::continuation_file: {
            display.show_status(StatusEvent::reading_continuation, context);
            const std::string& name = invocation.continuation_name;
            // The header names the run, and the run how long a file it can have
            // written: a longer one is refused before it is read into memory.
            const common::Result<std::string> start = platform::read_file_start(name, largest_continuation_header_bytes);
            if (!start) fatal_error("ERROR OPENING CONTINUATION FILE: " + name);
            const common::Result<RunSpec> header = parse_continuation_header(*start, name);
            if (!header) fatal_error(header.message());
            const std::optional<unsigned long long> size = platform::size_of_file(name);
            if (size && *size > largest_continuation_bytes(*header)) fatal_error("CORRUPT CONTINUATION FILE: " + name);
            const common::Result<std::string> text = platform::read_file(name);
            if (!text) fatal_error("ERROR OPENING CONTINUATION FILE: " + name);
            common::Result<Continuation> continuation = parse_continuation(*text, name, memory_for_the_run(*header));
            if (!continuation) fatal_error(continuation.message());
            context.run = continuation->run;
            perform_run(display, context, std::move(continuation->state));
            break;
        }
        case CommandForm::batch_file: {
            BatchReader batch(invocation.batch_text, invocation.batch_root + ".BAT");
            for (;;) {
                display.show_status(StatusEvent::reading_batch, context);
                const common::Result<std::optional<RunSpec>> line = batch.next_run();
                if (!line) fatal_error(line.message());
                const std::optional<RunSpec>& next = line.value();
                if (!next) break;
                context.run = *next;
                perform_run(display, context, std::nullopt);
                display.reset_shown_seconds();
            }
            break;
        }
        case CommandForm::usage:
            break;
    }

    finish_program(display, context);
    if (batch_mode) std::printf("Batch-processing successful.\n");
    return 0;
}

}  // namespace drivano
