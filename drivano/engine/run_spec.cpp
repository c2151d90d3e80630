/*
 * Builds the names of the run's output files on data_root, keeping its folder part.
 */
#include "drivano/engine/run_spec.h"

#include "common/format.h"

namespace drivano {

namespace {

// The width is a minimum: m = 5 gives ".C05", m = 120 gives ".C120".
std::string result_name(const RunSpec& run, char letter) {
    return run.data_root + "." + letter + common::format_text("%02d", static_cast<int>(run.m));
}

}  // namespace

std::string RunSpec::correlation_file_name() const { return result_name(*this, 'C'); }
std::string RunSpec::divergence_file_name() const { return result_name(*this, 'L'); }
std::string RunSpec::continuation_file_name() const { return data_root + ".CNT"; }

}  // namespace drivano
