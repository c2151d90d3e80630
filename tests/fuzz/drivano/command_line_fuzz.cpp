// DRIVANO's command-line forms: the form of an argument list, the ".CNT" and
// ".BAT" test, the splitting of a data-file name, the numbers of a single run and
// the checks of its parameters.
//
// The input is split at line feeds into at most nine arguments. Promises checked:
// the form follows from the count and the extension alone; a split name keeps its
// folder part as typed, then an upper-case root of at most 8 and an extension of
// at most 3 characters, and splits the same way when typed again; a number
// is what strtoll reads when it fits 32 bits and is refused otherwise; a single run
// takes exactly those numbers or fails naming the value; a run that passes the
// checks stays inside its arrays.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "drivano/command_line.h"
#include "drivano/engine/divergence_state.h"
#include "tests/fuzz/drivano/run_names.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::optional<std::int32_t> naive_int32(const std::string& text) {
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The folder part of an argument: up to its last '/'.
std::string folder_of(const std::string& argument) {
    const std::size_t slash = argument.rfind('/');
    return slash == std::string::npos ? std::string() : argument.substr(0, slash + 1);
}

// In the file's own name (after the folder part), the text from the first '.'
// among the first ten characters, upper-cased, is exactly the extension.
bool naive_has_extension(const std::string& argument, const std::string& extension) {
    const std::string own = argument.substr(folder_of(argument).size());
    const std::size_t dot = own.find('.');
    if (dot == std::string::npos || dot >= 10) return false;
    std::string tail = own.substr(dot);
    for (char& c : tail) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return tail == extension;
}

void check_name(const std::string& argument) {
    drivano::RunSpec run;
    drivano::split_data_name(argument, run);
    FUZZ_CHECK(fuzz::run_name_kept_its_shape(run));
    const std::string folder = folder_of(argument);
    FUZZ_CHECK(run.data_root.compare(0, folder.size(), folder) == 0);
    // Typed again, the name splits the same way.
    drivano::RunSpec again;
    drivano::split_data_name(fuzz::typed_again(run), again);
    FUZZ_CHECK(again.data_root == run.data_root && again.data_extension == run.data_extension);
    for (const char* extension : {".CNT", ".BAT"}) {
        const auto root = drivano::root_with_extension(argument, extension);
        FUZZ_CHECK(root.has_value() == naive_has_extension(argument, extension));
        if (!root) continue;
        FUZZ_CHECK(root->compare(0, folder.size(), folder) == 0);
        const std::string_view own = fuzz::own_root(*root);
        FUZZ_CHECK(own.size() < 10 && own.find('.') == std::string_view::npos && fuzz::upper_case(own));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            if (arguments.size() == 9) break;
            arguments.emplace_back();
        } else if (c != '\0') {  // a command-line argument holds no NUL
            arguments.back() += c;
        }
    }
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    const int count = static_cast<int>(arguments.size());

    const drivano::CommandForm form = drivano::recognise_form(count, pointers.data());
    drivano::CommandForm expected = drivano::CommandForm::usage;
    if (count == 8) {
        expected = drivano::CommandForm::single_run;
    } else if (count == 1 && naive_has_extension(arguments[0], ".CNT")) {
        expected = drivano::CommandForm::continuation_file;
    } else if (count == 1 && naive_has_extension(arguments[0], ".BAT")) {
        expected = drivano::CommandForm::batch_file;
    }
    FUZZ_CHECK(form == expected);

    for (const std::string& argument : arguments) {
        check_name(argument);
        FUZZ_CHECK(drivano::parse_integer_argument(argument) == naive_int32(argument));
    }
    if (count != 8) return 0;

    drivano::RunSpec run;
    const common::Result<void> parsed = drivano::parse_run_arguments(pointers.data(), run);
    bool all_fit = true;
    for (int k = 1; k < 8; ++k) all_fit = all_fit && naive_int32(arguments[k]).has_value();
    FUZZ_CHECK(parsed.ok() == all_fit);
    if (!parsed) {
        FUZZ_CHECK(parsed.message().rfind("PARAMETER OUT OF RANGE: ", 0) == 0);
        return 0;
    }
    const std::int32_t values[] = {run.tsN, run.nTS, run.N, run.m, run.J, run.mp, run.divergeT};
    for (int k = 1; k < 8; ++k) FUZZ_CHECK(values[k - 1] == *naive_int32(arguments[k]));

    // A run that passes both checks is one the engine can work on.
    if (drivano::check_run_parameters(run).ok() && drivano::run_parameters_valid(run)) {
        FUZZ_CHECK(run.tsN >= 1 && run.tsN <= run.nTS && run.m >= 1 && run.J >= 0 && run.mp >= 0);
        FUZZ_CHECK(run.reference_count() >= 1 && run.mp < run.reference_count());
    }
    return 0;
}
