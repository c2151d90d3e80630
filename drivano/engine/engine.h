// DRIVANO's divergence and correlation-sum engine: what the program and the
// benchmarks use of it. Everything under internal/ is the engine's own and may
// change with it; only the engine's sources and its tests include those headers.
//
// The engine searches the nearest neighbour of every unflagged reference point
// outside the temporal exclusion window, counts all examined distances into the
// histogram, and adds the logarithmic separation of each point and its neighbour
// over 0 .. divergeT steps.
//
// Pure: the only contact with the outside is the ProgressMonitor, which the loops
// poll (and which may report Esc).
#pragma once

#include "common/result.h"
#include "drivano/engine/divergence_state.h"
#include "drivano/engine/progress_monitor.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

enum class LoopEnd { finished, stopped };

// ---------------------------------------------------------------- the fast engine

// Which way the neighbours and the pair counts are found; all give the same
// bytes. by_size, what the program runs: the scan for short series, the exact
// tree path (k-d tree neighbours and pair counts over pairs of tree nodes) from
// the size on where it measured faster (bench/long_series_bench.cpp, the README's
// Long series).
enum class EnginePath { by_size, scan, tree };

struct EngineOptions {
    // 1: everything on the calling thread. More: that many searching threads, the
    // calling thread among them; it also commits the points in order and polls.
    unsigned threads = 1;
    EnginePath path = EnginePath::by_size;
};

// The engine DRIVANO runs: the plain loop below with vectorised distances, a bin
// lookup instead of a logarithm per pair and, with more than one thread, the search
// of several reference points at once. Its result arrays are bit for bit those of
// compute_divergence, for every input and thread count.
//
// Runs the main loop from state.next_reference. Progress and Esc: polls are paced
// by the clock and made on the calling thread only. The stop rule is that of the
// plain loop: a poll that reports Esc during iteration i (at its start, or while
// point i is being searched or waited for) lets iteration i finish (point i, when
// unflagged, is processed and committed) and stores next_reference = i + 1 and
// elapsed_ticks. Speculative work on later points is discarded; none of it reaches
// the state. Saving the continuation file and ending the program are the caller's.
// A state that does not fit the run (state_matches_run false) is a caller's fault:
// it fails an assert, and where asserts are compiled out it is left untouched and
// the call returns finished without polling.
LoopEnd compute_divergence_fast(const RunSpec& run, DivergenceState& state, ProgressMonitor& progress,
                                const EngineOptions& options);

// ---------------------------------------------------------------- thread count

// The engine's thread count comes from the environment variable DRIVANO_THREADS.
// Unset or empty: every core the system reports. Otherwise a whole number from 1
// to max_engine_threads; 1 runs everything on the calling thread. Anything else is
// refused with a message rather than guessed at.
inline constexpr unsigned max_engine_threads = 256;

// The thread count for a value of DRIVANO_THREADS (null when unset). Fails when
// the value is not a whole number from 1 to max_engine_threads:
// "DRIVANO_THREADS MUST BE A WHOLE NUMBER FROM 1 TO 256: <value>".
common::Result<unsigned> parse_thread_count(const char* value, unsigned all_cores);

// The options for this process, from DRIVANO_THREADS; fails as parse_thread_count.
common::Result<EngineOptions> engine_options_from_environment();

// ---------------------------------------------------------------- the plain reference

// The plain sequential loop, one logarithm per examined pair and nine polls per
// processed point: the reference that the fast engine's bytes are checked against.
// Same contract as compute_divergence_fast, with the polls made at fixed places
// instead of by the clock. On Esc the current point is still finished.
LoopEnd compute_divergence(const RunSpec& run, DivergenceState& state, ProgressMonitor& progress);

// ---------------------------------------------------------------- after the loop

// Turns the accumulators into results: log cumulative correlation sums (0 outside
// the window 4.5e-05 .. 0.99005) and mean divergences. Returns false, changing
// nothing, when no pair was examined (the normalisation would divide by zero).
bool finish_sums(DivergenceState& state);

}  // namespace drivano
