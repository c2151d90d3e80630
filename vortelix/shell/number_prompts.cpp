/*
 * Turns numbers into proposals and typed text back into numbers. Both prompts hand their own copy
 * of the proposal to input_text, which edits it in place, and convert it only when the box was not
 * cancelled.
 */
#include "vortelix/shell/number_prompts.h"

#include <cstdlib>

#include "common/format.h"
#include "vortelix/shell/dialogs.h"

namespace shell {

std::string whole_number_text(long value) { return std::to_string(value); }

// Six significant digits are kept, so 1234567 is proposed as 1.23457e+06 and Enter alone returns
// 1234570.
std::string real_text(double value) { return common::format_text("%lg", value); }

std::optional<long> ask_whole_number(Workbench& workbench, std::string_view prompt, std::string proposed,
                                     int max_len) {
    if (!input_text(workbench, prompt, proposed, max_len)) return std::nullopt;
    return std::strtol(proposed.c_str(), nullptr, 10);
}

std::optional<double> ask_real(Workbench& workbench, std::string_view prompt, std::string proposed, int max_len) {
    if (!input_text(workbench, prompt, proposed, max_len)) return std::nullopt;
    return std::strtod(proposed.c_str(), nullptr);
}

void report_out_of_range(Workbench& workbench, std::string_view text) {
    message_box(workbench, out_of_range_title, text);
}

}  // namespace shell
