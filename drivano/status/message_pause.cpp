/*
 * Turns the text of an environment variable into whole milliseconds. One function only fetches the
 * text; the other picks the default, the converted number or a Failure.
 */
#include "drivano/status/message_pause.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace drivano {

namespace {
constexpr double longest_pause_seconds = 10.0;
}

common::Result<int> parse_message_pause(const char* value) {
    if (value == nullptr || *value == '\0') return default_message_pause_ms;
    const char* const end = value + std::strlen(value);
    double seconds = -1.0;
    // Plain decimal notation only: no sign, exponent, infinity or white space.
    const auto [last, error] = std::from_chars(value, end, seconds, std::chars_format::fixed);
    // from_chars accepts a leading minus, and "-0" would pass the range test, so the sign is
    // checked separately.
    const bool plain = *value != '-' && *value != '+';
    // The negated range also refuses NaN, for which both comparisons are false.
    if (!plain || error != std::errc() || last != end || !(seconds >= 0.0 && seconds <= longest_pause_seconds)) {
        return common::Failure{std::string("DRIVANO_MESSAGE_PAUSE MUST BE A NUMBER OF SECONDS FROM 0 TO 10: ") + value};
    }
    return static_cast<int>(std::lround(seconds * 1000.0));
}

common::Result<int> message_pause_from_environment() {
    return parse_message_pause(std::getenv("DRIVANO_MESSAGE_PAUSE"));
}

}  // namespace drivano
