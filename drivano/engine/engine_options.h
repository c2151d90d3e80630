// The engine's thread count from the environment variable DRIVANO_THREADS.
//
// Unset or empty: every core the system reports. Otherwise a whole number from 1
// to max_engine_threads; 1 runs everything on the calling thread. Anything else is
// refused with a message rather than guessed at.
#pragma once

#include "common/result.h"
#include "drivano/engine/fast_engine.h"

namespace drivano {

inline constexpr unsigned max_engine_threads = 256;

// The thread count for a value of DRIVANO_THREADS (null when unset). Fails when
// the value is not a whole number from 1 to max_engine_threads:
// "DRIVANO_THREADS MUST BE A WHOLE NUMBER FROM 1 TO 256: <value>".
common::Result<unsigned> parse_thread_count(const char* value, unsigned all_cores);

// The options for this process, from DRIVANO_THREADS; fails as parse_thread_count.
common::Result<EngineOptions> engine_options_from_environment();

}  // namespace drivano
