// Number prompts that propose a value and take what the user typed: a text-input
// box pre-filled with the proposal (Enter keeps it, Esc leaves it), then the text
// converted. Whole numbers are read as a decimal integer (leading blanks, an
// optional sign, digits up to the first other character; 0 without digits), reals
// by the standard decimal conversion. Range tests are the caller's, made on the
// whole converted value, so a typed 70000 is never wrapped into a 16-bit count.
#pragma once

#include <string>
#include <string_view>

namespace shell {

struct Workbench;

inline constexpr const char* out_of_range_title = "INPUT OUT OF RANGE";

// "%d" and "%lg" of a value: the proposals of the prompts.
std::string whole_number_text(long value);
std::string real_text(double value);

long ask_whole_number(Workbench& workbench, std::string_view prompt, std::string proposed, int max_len);
double ask_real(Workbench& workbench, std::string_view prompt, std::string proposed, int max_len);

// "INPUT OUT OF RANGE" with the text; waits for a key.
void report_out_of_range(Workbench& workbench, std::string_view text);

}  // namespace shell
