// What the workbench benchmarks share: a scratch folder holding DRIVANO's result
// files for the exponent and dimension views, and the Lorenz series they make
// current.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench_runs.h"
#include "vortelix/shell/output_file.h"
#include "vortelix/shell/workbench_context.h"

namespace workbench_bench {

inline void write_lines(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(name);
    for (const std::string& line : lines) out << line << '\n';
}

// WAVE.L01 .. L10 (300 steps) and WAVE.C01 .. C10 (a zero line, 300 valued radii,
// a zero line), as DRIVANO writes them, the sample batch's sizes.
inline void write_result_files() {
    char text[64];
    for (int m = 1; m <= 10; ++m) {
        std::vector<std::string> divergence, correlation;
        for (int t = 0; t < 300; ++t) {
            std::snprintf(text, sizeof text, "%lf", -3.0 + 0.1 * m + 2.0 * std::tanh(t / 80.0));
            divergence.emplace_back(text);
        }
        for (int i = 0; i <= 301; ++i) {
            const double r = -8.0 + 0.04 * i;
            const double value = (i == 0 || i == 301) ? 0.0 : std::min(0.8 * m * (r - 4.05), -0.01);
            std::snprintf(text, sizeof text, "%lf\t%lf", r, value);
            correlation.emplace_back(text);
        }
        std::snprintf(text, sizeof text, "WAVE.L%02d", m);
        write_lines(text, divergence);
        std::snprintf(text, sizeof text, "WAVE.C%02d", m);
        write_lines(text, correlation);
    }
}

// A scratch folder with the result files, the current one while it lives.
class ResultFolder {
public:
    explicit ResultFolder(const std::string& name)
        : previous_(std::filesystem::current_path()),
          path_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
        write_result_files();
    }
    ~ResultFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    ResultFolder(const ResultFolder&) = delete;
    ResultFolder& operator=(const ResultFolder&) = delete;

private:
    std::filesystem::path previous_, path_;
};

// 32767 points or 10^6, each made once when first asked for.
inline const std::vector<double>& lorenz(int points) {
    if (points == 32767) {
        static const std::vector<double> shorter = bench_runs::lorenz_x(32767);
        return shorter;
    }
    static const std::vector<double> longest = bench_runs::lorenz_x(1000000);
    return longest;
}

// Makes `points` of the Lorenz x at 100 Hz the current series WAVE.DAT, whose
// result files the folder holds.
inline void adopt_wave_series(shell::Workbench& workbench, int points) {
    shell::WrittenSeries written;
    written.root = "WAVE";
    written.extension = "DAT";
    written.series = lorenz(points);
    written.points = points;
    written.settings = shell::AnalysisSettings{};
    written.sampling_rate = 100.0;
    shell::adopt_written_series(workbench, std::move(written));
}

}  // namespace workbench_bench
