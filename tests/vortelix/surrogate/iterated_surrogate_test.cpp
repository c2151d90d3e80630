// The iterated amplitude-adjusted surrogate: exactly the data's values, a spectrum
// closer to the data's than the Gaussian-scaled kind's on a Lorenz series, the
// zero-padding of the other kinds for N below P, and the iterations it reports.
#include "vortelix/surrogate/iterated_surrogate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/seeded_sources.h"
#include "vortelix/fft/fft.h"
#include "vortelix/generate/lorenz_flow.h"

namespace surrogate {
namespace {

using test_support::seeded_sources;

std::vector<double> lorenz_x(int points) {
    generate::LorenzPoint start;
    return generate::lorenz_orbit(start, {}, 0.01, 1000, points).x;
}

// |X_k| of the zero-padded transform, k = 0 .. P - 1.
std::vector<double> magnitudes(const std::vector<double>& x) {
    const std::int32_t p = surrogate_transform_size(static_cast<int>(x.size()));
    std::vector<double> work(2 * static_cast<std::size_t>(p), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) work[2 * i] = x[i];
    fft::fft_complex(work, p, fft::forward);
    std::vector<double> m(static_cast<std::size_t>(p));
    for (std::size_t k = 0; k < m.size(); ++k) m[k] = std::hypot(work[2 * k], work[2 * k + 1]);
    return m;
}

// The spectral distance of a surrogate to its data: the root of the summed squared
// differences of their magnitudes over the data's summed squared magnitudes.
double spectral_distance(const std::vector<double>& surrogate, const std::vector<double>& data) {
    const std::vector<double> s = magnitudes(surrogate), d = magnitudes(data);
    double difference = 0, power = 0;
    for (std::size_t k = 0; k < d.size(); ++k) {
        difference += (s[k] - d[k]) * (s[k] - d[k]);
        power += d[k] * d[k];
    }
    return std::sqrt(difference / power);
}

std::vector<double> sorted(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    return x;
}

SurrogateProgress& silent() {
    static SurrogateProgress progress;
    return progress;
}

TEST(IteratedSurrogate, KeepsTheValuesWithASpectrumCloserThanTheGaussianScaledKind) {
    for (const int points : {1024, 1000}) {
        const std::vector<double> data = lorenz_x(points);
        for (const std::uint16_t seed : {1, 2, 3, 4}) {
            randomness::RandomSources sources = seeded_sources(seed);
            const IteratedSurrogate iterated = iterated_amplitude_adjusted(data, sources, silent());
            const std::vector<double> scaled = gaussian_scaled(data, sources, silent());
            EXPECT_EQ(sorted(iterated.values), sorted(data)) << points << " points, seed " << seed;
            EXPECT_NE(iterated.values, data);
            const double iterated_distance = spectral_distance(iterated.values, data);
            const double scaled_distance = spectral_distance(scaled, data);
            // About 0.008 against 0.23 to 0.38 here.
            EXPECT_LT(iterated_distance, scaled_distance / 10) << points << " points, seed " << seed;
        }
    }
}

// Records what the surrogate reports.
struct RecordedProgress final : SurrogateProgress {
    std::vector<std::string> events;
    void ranking_begins() override { events.push_back("ranking"); }
    void ranking_ends() override { events.push_back("ranked"); }
    void iteration(int number, int cap) override {
        events.push_back(std::to_string(number) + "/" + std::to_string(cap));
    }
    void iterations_end() override { events.push_back("end"); }
};

TEST(IteratedSurrogate, ReportsEachIterationUpToTheCap) {
    const std::vector<double> data = lorenz_x(1000);
    struct Case {
        int cap;
        std::vector<std::string> events;
        bool converged;
    };
    const Case cases[] = {{1, {"ranking", "ranked", "1/1", "end"}, false},
                          {3, {"ranking", "ranked", "1/3", "2/3", "3/3", "end"}, false}};
    for (const Case& c : cases) {
        randomness::RandomSources sources = seeded_sources(5);
        RecordedProgress progress;
        const IteratedSurrogate result = iterated_amplitude_adjusted(data, sources, progress, c.cap);
        EXPECT_EQ(progress.events, c.events);
        EXPECT_EQ(result.iterations, c.cap);
        EXPECT_EQ(result.converged, c.converged);
        EXPECT_EQ(sorted(result.values), sorted(data)) << "cap " << c.cap;
    }
    // Without a cap in reach it stops when the rank order stays, and says so.
    randomness::RandomSources sources = seeded_sources(5);
    RecordedProgress progress;
    const IteratedSurrogate result = iterated_amplitude_adjusted(data, sources, progress, 1000);
    EXPECT_TRUE(result.converged);
    EXPECT_LT(result.iterations, 1000);
    ASSERT_GE(progress.events.size(), 2u);
    EXPECT_EQ(progress.events[progress.events.size() - 2], std::to_string(result.iterations) + "/1000");
}

// An observer that asks to stop after a given number of iterations, counting how
// often it was asked.
struct StoppingProgress final : SurrogateProgress {
    int stop_after = 0;
    int iterations = 0, asked = 0;
    void iteration(int, int) override { ++iterations; }
    bool stop_requested() override {
        ++asked;
        return iterations >= stop_after;
    }
};

TEST(IteratedSurrogate, AStopAskedForBetweenIterationsEndsThemThere) {
    const std::vector<double> data = lorenz_x(1000);
    randomness::RandomSources plain_sources = seeded_sources(5);
    const IteratedSurrogate plain = iterated_amplitude_adjusted(data, plain_sources, silent(), 6);
    struct Case {
        int stop_after;
        int iterations, asked;
        bool stopped;
    };
    // Never asked before the first iteration nor after the last.
    const Case cases[] = {{1, 1, 1, true}, {4, 4, 4, true}, {6, 6, 5, false}, {100, 6, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop_after);
        randomness::RandomSources sources = seeded_sources(5);
        StoppingProgress progress;
        progress.stop_after = c.stop_after;
        const IteratedSurrogate result = iterated_amplitude_adjusted(data, sources, progress, 6);
        EXPECT_EQ(result.iterations, c.iterations);
        EXPECT_EQ(progress.asked, c.asked);
        EXPECT_EQ(result.stopped, c.stopped);
        if (!c.stopped) {
            EXPECT_EQ(result.values, plain.values) << "a run not stopped is the same surrogate";
        }
    }
}

// Short and flat series: every value kept, nothing out of the work array's bounds.
TEST(IteratedSurrogate, ShortAndConstantSeries) {
    const std::vector<std::vector<double>> cases = {
        {1.5, -2.0}, {3.0, 1.0, 2.0}, {4.0, 4.0, 4.0, 4.0, 4.0}, {0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0}};
    for (const std::vector<double>& data : cases) {
        randomness::RandomSources sources = seeded_sources(9);
        const IteratedSurrogate result = iterated_amplitude_adjusted(data, sources, silent());
        EXPECT_EQ(sorted(result.values), sorted(data)) << data.size() << " values";
        EXPECT_GE(result.iterations, 1);
    }
}

}  // namespace
}  // namespace surrogate
