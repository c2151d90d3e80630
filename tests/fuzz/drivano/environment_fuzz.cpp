// DRIVANO's readings of its environment variables: the thread count
// (DRIVANO_THREADS) and the pause after each status message (DRIVANO_MESSAGE_PAUSE).
//
// The first byte chooses the variable; the rest, up to a NUL, is its value.
// Promises checked: a value is accepted exactly when it is what the variable
// documents (a whole number from 1 to 256; plain decimal seconds from 0 to 10,
// no sign or exponent), an empty one gives the default, and a refused one names
// itself in the message.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drivano/engine/engine.h"
#include "drivano/status/message_pause.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool all_digits(const std::string& text, std::size_t from = 0, std::size_t to = std::string::npos) {
    for (std::size_t i = from; i < std::min(to, text.size()); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

void check_threads(const std::string& value) {
    constexpr unsigned cores = 12;
    const common::Result<unsigned> threads = drivano::parse_thread_count(value.c_str(), cores);
    if (value.empty()) {
        FUZZ_CHECK(threads.ok() && *threads == cores);
        return;
    }
    bool expected = all_digits(value);
    unsigned long long number = 0;
    for (const char c : value) {
        number = std::min<unsigned long long>(number * 10 + static_cast<unsigned>(c - '0'), 1000000);
    }
    expected = expected && number >= 1 && number <= drivano::max_engine_threads;
    FUZZ_CHECK(threads.ok() == expected);
    if (threads) {
        FUZZ_CHECK(*threads == number);
    } else {
        FUZZ_CHECK(threads.message() == "DRIVANO_THREADS MUST BE A WHOLE NUMBER FROM 1 TO 256: " + value);
    }
}

void check_pause(const std::string& value) {
    const common::Result<int> pause = drivano::parse_message_pause(value.c_str());
    if (value.empty()) {
        FUZZ_CHECK(pause.ok() && *pause == drivano::default_message_pause_ms);
        return;
    }
    // Plain decimal: digits, at most one point, at least one digit.
    const std::size_t point = value.find('.');
    const bool one_point = point == std::string::npos || value.find('.', point + 1) == std::string::npos;
    const bool plain = one_point && all_digits(value, 0, point) &&
                       (point == std::string::npos || all_digits(value, point + 1)) &&
                       value.find_first_of("0123456789") != std::string::npos;
    const double seconds = plain ? std::strtod(value.c_str(), nullptr) : -1.0;
    const bool expected = plain && seconds >= 0.0 && seconds <= 10.0;
    FUZZ_CHECK(pause.ok() == expected);
    if (pause) {
        FUZZ_CHECK(*pause == std::lround(seconds * 1000.0));
        FUZZ_CHECK(*pause >= 0 && *pause <= 10000);
    } else {
        FUZZ_CHECK(pause.message() == "DRIVANO_MESSAGE_PAUSE MUST BE A NUMBER OF SECONDS FROM 0 TO 10: " + value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string value(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string c_value = value.substr(0, value.find('\0'));  // an environment value ends at a NUL
    if (data[0] & 1) {
        check_pause(c_value);
    } else {
        check_threads(c_value);
    }
    return 0;
}
