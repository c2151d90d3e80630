// DRIVANO's reading of a series with a given number of columns and rows.
//
// Promises checked: the reader writes only the N values it was given room for;
// it succeeds exactly when the text holds N * nTS tokens of at most 25 characters
// before any longer one and column tsN of every row lies within +-1e100, and then
// every value is that column as a plain reading of the tokens gives it; otherwise
// it fails with the data file's name.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "drivano/series_reader.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/naive_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputBytes input(data, size);
    drivano::RunSpec run;
    run.data_root = "FUZZ";
    run.data_extension = "DAT";
    run.nTS = input.byte() % 8 + 1;
    run.tsN = input.byte() % run.nTS + 1;
    run.N = input.byte() % 64 + 1;
    const std::string_view text = input.rest();

    // One guard value on each side of the series catches a write past its ends.
    constexpr double guard = -12345.678;
    std::vector<double> buffer(static_cast<std::size_t>(run.N) + 2, guard);
    const std::span<double> series(buffer.data() + 1, static_cast<std::size_t>(run.N));
    const common::Result<void> read = drivano::parse_series(text, run, series);
    FUZZ_CHECK(buffer.front() == guard && buffer.back() == guard);

    const fuzz::NaiveTokens naive = fuzz::naive_tokens(text);
    const std::size_t wanted = static_cast<std::size_t>(run.N) * static_cast<std::size_t>(run.nTS);
    bool too_long = false;
    for (std::size_t k = 0; k < wanted && k < naive.tokens.size(); ++k) {
        if (naive.tokens[k].size() > 25) too_long = true;
    }
    const bool enough = naive.tokens.size() >= wanted;
    bool in_range = true;
    for (std::size_t row = 0; enough && row < series.size(); ++row) {
        const double value = fuzz::naive_value(naive.tokens[row * run.nTS + (run.tsN - 1)]);
        if (!(std::fabs(value) <= 1e100)) in_range = false;
    }
    FUZZ_CHECK(read.ok() == (enough && !too_long && in_range));
    if (!read) {
        FUZZ_CHECK(read.message().find("FUZZ.DAT") != std::string::npos);
        return 0;
    }
    for (std::size_t row = 0; row < series.size(); ++row) {
        const std::string& token = naive.tokens[row * run.nTS + (run.tsN - 1)];
        FUZZ_CHECK(series[row] == fuzz::naive_value(token));
    }
    return 0;
}
