// Number prompts that propose a value and take what the user typed: a text-input
// box pre-filled with the proposal (Enter alone keeps it), then the text converted;
// nothing after Esc, which ends a sequence of prompts before anything is written or
// changed (the Set File Info items keep the current value instead). Whole numbers are read as a decimal integer (leading blanks, an
// optional sign, digits up to the first other character; 0 without digits), reals
// by the standard decimal conversion. Range tests are the caller's, made on the
// whole converted value, so a typed 70000 is never wrapped into a 16-bit count.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

struct Workbench;

inline constexpr const char* out_of_range_title = "INPUT OUT OF RANGE";

// "%d" and "%lg" of a value: the proposals of the prompts.
std::string whole_number_text(long value);
std::string real_text(double value);

std::optional<long> ask_whole_number(Workbench& workbench, std::string_view prompt, std::string proposed,
                                     int max_len);
std::optional<double> ask_real(Workbench& workbench, std::string_view prompt, std::string proposed, int max_len);

// "INPUT OUT OF RANGE" with the text; waits for a key.
void report_out_of_range(Workbench& workbench, std::string_view text);

}  // namespace shell
