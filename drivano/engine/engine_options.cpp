/*
 * Settles the engine's thread count from the environment and the number of cores, passing a
 * refused value back as a message.
 */
#include "drivano/engine/engine.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace drivano {

common::Result<unsigned> parse_thread_count(const char* value, unsigned all_cores) {
    // hardware_concurrency gives 0 when the core count is unknown; one thread is used then.
    if (value == nullptr || *value == '\0') return all_cores == 0 ? 1u : all_cores;
    const char* const end = value + std::strlen(value);
    unsigned count = 0;
    const auto [last, error] = std::from_chars(value, end, count);
    // from_chars skips no white space and takes no sign here, so " 8" and "+8" fail, while "8x"
    // stops short of end.
    if (error != std::errc() || last != end || count < 1 || count > max_engine_threads) {
        return common::Failure{"DRIVANO_THREADS MUST BE A WHOLE NUMBER FROM 1 TO " +
                               std::to_string(max_engine_threads) + ": " + value};
    }
    return count;
}

common::Result<EngineOptions> engine_options_from_environment() {
    const char* value = std::getenv("DRIVANO_THREADS");
    // Capped here because the parser returns all_cores without a range check.
    const unsigned all_cores = std::min(std::thread::hardware_concurrency(), max_engine_threads);
    const common::Result<unsigned> threads = parse_thread_count(value, all_cores);
    if (!threads) return threads.failure();
    return EngineOptions{*threads};
}

}  // namespace drivano
