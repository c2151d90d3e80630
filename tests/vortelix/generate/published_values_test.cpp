// The published figures of the new test signals, measured as a user measures them:
// DRIVANO runs on a generated series, and the workbench's least-squares fit reads
// the exponent from the divergence curve and the dimension from the correlation
// sums. The Rossler flow (a 0.2, b 0.2, c 5.7) has a largest exponent of about
// 0.07 per unit time and a correlation dimension near 2; the Mackey-Glass equation
// at tau 17 a correlation dimension near 2.0. Short series (5000 points) keep the
// runs to a fraction of a second and the estimates a few per cent low, as such
// estimates are.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "tests/support/build_tree.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/exponents/fit_line.h"
#include "vortelix/generate/mackey_glass.h"
#include "vortelix/generate/rossler_flows.h"

namespace generate {
namespace {

constexpr double bin_width = 0.04;  // of ln r between the lines of a correlation-sum file

// A series written as ROOT.DAT in a scratch folder, and DRIVANO's results on it.
class DrivanoRuns {
public:
    DrivanoRuns(std::string root, const std::vector<double>& series) : root_(std::move(root)), points_(series.size()) {
        folder_.write(root_ + ".DAT", common::format_data_rows({series}));
    }

    // One run of embedding dimension m; the result files stay in the folder.
    void run(int m, int delay, int mean_period, int divergence_time) const {
        const test_support::ProcessResult result = test_support::run_process(
            {test_support::built_program("DRIVANO"), root_ + ".DAT", "1", "1", std::to_string(points_),
             std::to_string(m), std::to_string(delay), std::to_string(mean_period), std::to_string(divergence_time)},
            folder_.path());
        ASSERT_EQ(result.exit_status, 0) << result.out << result.err;
    }

    // The mean log divergence per step of root.Lnn.
    std::vector<double> divergence(int m) const { return column(result_name('L', m), 0); }

    // The valued ln C of root.Cnn, in bin order (the zero lines around them dropped).
    std::vector<double> log_correlation_sums(int m) const {
        std::vector<double> sums;
        for (double v : column(result_name('C', m), 1))
            if (v != 0) sums.push_back(v);
        return sums;
    }

private:
    static std::string result_name(char kind, int m) {
        char extension[8];
        std::snprintf(extension, sizeof extension, "%c%02d", kind, m);
        return extension;
    }
    std::vector<double> column(const std::string& extension, int field) const {
        std::istringstream text(folder_.read(root_ + "." + extension));
        std::vector<double> values;
        std::string line;
        while (std::getline(text, line)) {
            std::istringstream fields(line);
            double v[2] = {0, 0};
            fields >> v[0] >> v[1];
            values.push_back(v[field]);
        }
        return values;
    }

    test_support::ScratchFolder folder_;
    std::string root_;
    std::size_t points_;
};

// The slope of ln C against ln r over the bins whose ln C lies in [low, high]: the
// correlation dimension read from the scaling region.
double dimension_between(const std::vector<double>& log_sums, double low, double high) {
    std::vector<double> region;
    for (double v : log_sums)
        if (v >= low && v <= high) region.push_back(v);
    return exponents::fit_line(region).slope / bin_width;
}

TEST(PublishedValues, RosslerExponentAndDimension) {
    FlowState<3> start{0.314, 0.314, 0.314};
    const double interval = 0.1;  // 10 Hz, about 60 samples a turn
    const DrivanoRuns runs("ROSSLER", rossler_orbit(start, {}, interval, 1000, 5000)[0]);
    runs.run(4, 8, 60, 300);
    const std::vector<double> curve = runs.divergence(4);
    ASSERT_EQ(curve.size(), 301u);
    // The divergence grows at the exponent over the 30 units of time drawn.
    EXPECT_NEAR(exponents::fit_line(curve).slope / interval, 0.07, 0.01);
    for (int m : {3, 4, 5}) {
        if (m != 4) runs.run(m, 8, 60, 10);
        EXPECT_NEAR(dimension_between(runs.log_correlation_sums(m), -8, -3), 2.0, 0.2) << "m " << m;
    }
}

TEST(PublishedValues, MackeyGlassDimension) {
    double start = 0.314;
    const DrivanoRuns runs("MACKEY", mackey_glass_orbit(start, {}, 1.0, 500, 5000));  // 1 Hz, about 50 a turn
    for (int m : {4, 5, 6}) {
        runs.run(m, 6, 50, 10);
        EXPECT_NEAR(dimension_between(runs.log_correlation_sums(m), -7, -3), 2.0, 0.15) << "m " << m;
    }
}

}  // namespace
}  // namespace generate
