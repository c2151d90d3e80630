// RunSpec: the parameters of one DRIVANO run.
//
// All numbers are 32-bit signed, as the command line, batch lines and the
// continuation file give them; products of them are taken in 64 bits.
#pragma once

#include <cstdint>
#include <string>

namespace drivano {

struct RunSpec {
    std::string data_root;       // upper case, at most 8 characters, after any folder part as typed
    std::string data_extension;  // upper case, at most 3 characters, may be empty
    std::int32_t tsN = 0;        // series to use, counted from 1 (1 .. nTS)
    std::int32_t nTS = 0;        // number of series (columns) in the data file
    std::int32_t N = 0;          // data points (rows) to read
    std::int32_t m = 0;          // embedding dimension
    std::int32_t J = 0;          // reconstruction delay, sampling intervals
    std::int32_t mp = 0;         // mean period: temporal exclusion of neighbours
    std::int32_t divergeT = 0;   // total divergence time, sampling intervals

    // nref = N - (m - 1) * J delay vectors, in 64 bits so that it cannot wrap. A run
    // that passes run_parameters_valid has 1 <= nref <= N.
    std::int64_t reference_count() const { return std::int64_t{N} - (std::int64_t{m} - 1) * J; }

    // The data file's name: "%s.%s", or the root alone when the extension is empty
    // ("NOEXT" opens NOEXT; "NOEXT." would be another name here).
    std::string data_file_name() const {
        return data_extension.empty() ? data_root : data_root + "." + data_extension;
    }

    // The files the run writes, named here for the program and its status lines alike:
    // "%s.C%02d" (correlation sums) and "%s.L%02d" (divergence curve) of m when it
    // finishes, "%s.CNT" (the continuation file) when it is stopped.
    std::string correlation_file_name() const;
    std::string divergence_file_name() const;
    std::string continuation_file_name() const;
};

}  // namespace drivano
