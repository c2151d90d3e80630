// The texts of DRIVANO's status display, shared by the screen and the plain lines.
//
// Texts are CP437 (every message begins with the character 0xAF and a space). Times
// are counted in clock ticks of 18.2 per second and shown as "%02d:%02d:%02d".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "drivano/status/status_display.h"

namespace drivano {

// A number of seconds split toward zero: h = trunc(e / 3600),
// n = trunc((e - 3600 h) / 60), s = trunc(e - 3600 h - 60 n); times beyond
// 32767:59:59, the longest a time text shows, show as that.
struct SplitTime {
    std::int64_t hours = 0;
    int minutes = 0;
    int seconds = 0;
};
SplitTime split_seconds(double seconds);

// "%02d:%02d:%02d" of the split time; hours of three or more digits print in full.
std::string clock_time_text(const SplitTime& time);
std::string clock_time_text(double seconds);

double ticks_to_seconds(std::int64_t ticks);

// The percentage shown beside the elapsed time: trunc(x + 0.3).
int shown_percentage(double percentage);

// The status message of an event, or nothing for the events that are not messages
// (frame, parameters). `computation_ticks` fills "Computation Time".
std::optional<std::string> status_message(StatusEvent event, const StatusContext& context,
                                          std::int64_t computation_ticks);

// The run's parameters on one line, with the labels of the status box.
std::string parameters_line(const RunSpec& run);

}  // namespace drivano
