// Speed of the transforms and of the delay estimates behind the spectrum and
// delay-estimate views, on the Lorenz x series at 100 Hz:
// - the 32768-point forward real transform (and the 2^21-point one of a long
//   recording), next to a direct Fourier sum of 4096
//   points: the transform of eight times the points takes a fraction of the direct
//   sum's time, N log N against N^2 (the work of the two differs by about 34);
// - the average displacement for N = 16384, m = 5 over L = 500 delays, and one
//   delay of it on 10^6 points;
// - everything the two views compute on entering them with 16384 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_runs.h"
#include "vortelix/delay/autocorrelation.h"
#include "vortelix/delay/average_displacement.h"
#include "vortelix/delay/small_window.h"
#include "vortelix/fft/fft.h"
#include "vortelix/spectrum/spectrum.h"

namespace {

const std::vector<double>& lorenz_16384() {
    static const std::vector<double> x = bench_runs::lorenz_x(16384);
    return x;
}

void BM_RealTransform32768(benchmark::State& bench) {
    std::vector<double> input = bench_runs::lorenz_x(32768), data;
    for (auto _ : bench) {
        bench.PauseTiming();
        data = input;
        bench.ResumeTiming();
        fft::fft_real(data, 32768, fft::forward);
        benchmark::DoNotOptimize(data.data());
    }
    bench.SetItemsProcessed(bench.iterations() * 32768);
}
BENCHMARK(BM_RealTransform32768)->Unit(benchmark::kMicrosecond);

// The transform of a long recording's spectrum: 2^21 points, 64 times as many.
void BM_RealTransform2097152(benchmark::State& bench) {
    const std::int32_t n = 1 << 21;
    std::vector<double> input = bench_runs::lorenz_x(n), data;
    for (auto _ : bench) {
        bench.PauseTiming();
        data = input;
        bench.ResumeTiming();
        fft::fft_real(data, n, fft::forward);
        benchmark::DoNotOptimize(data.data());
    }
    bench.SetItemsProcessed(bench.iterations() * n);
}
BENCHMARK(BM_RealTransform2097152)->Unit(benchmark::kMillisecond);

// The packed half spectrum of 4096 real samples by direct sums over a table of
// cos and sin of 2 pi r / n: n/2 bins of n terms each.
void BM_DirectFourierSum4096(benchmark::State& bench) {
    const int n = 4096;
    const std::vector<double> x = bench_runs::lorenz_x(n);
    std::vector<double> cosine(n), sine(n), out(n);
    for (int r = 0; r < n; ++r) {
        cosine[r] = std::cos(2 * M_PI * r / n);
        sine[r] = std::sin(2 * M_PI * r / n);
    }
    for (auto _ : bench) {
        for (int k = 0; k < n / 2; ++k) {
            double re = 0, im = 0;
            for (int j = 0, r = 0; j < n; ++j, r = (r + k) & (n - 1)) {
                re += x[j] * cosine[r];
                im += x[j] * sine[r];
            }
            out[2 * k] = 2 * re / n;
            out[2 * k + 1] = 2 * im / n;
        }
        benchmark::DoNotOptimize(out.data());
    }
    bench.SetItemsProcessed(bench.iterations() * n);
}
BENCHMARK(BM_DirectFourierSum4096)->Unit(benchmark::kMicrosecond);

void BM_AverageDisplacement16384m5L500(benchmark::State& bench) {
    const std::vector<double>& x = lorenz_16384();
    for (auto _ : bench) {
        delay::DisplacementCurve curve = delay::displacement_to_slope_criterion(x, 5, 500);
        delay::complete_displacement(curve, x, 5);
        benchmark::DoNotOptimize(curve.values.data());
    }
    // (m - 1) distance terms per reference point and delay.
    double terms = 0;
    for (int tau = 0; tau < 500; ++tau) terms += 4.0 * static_cast<double>(delay::reference_points(16384, 5, tau));
    bench.counters["terms/s"] = benchmark::Counter(terms * bench.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AverageDisplacement16384m5L500)->Unit(benchmark::kMillisecond);

// One delay of the average displacement on 10^6 points (m = 5, tau = 100): the
// time between two of its progress reports on a long recording.
void BM_AverageDisplacementOneDelay1000000m5(benchmark::State& bench) {
    static const std::vector<double> x = bench_runs::lorenz_x(1000000);
    for (auto _ : bench) benchmark::DoNotOptimize(delay::average_displacement(x, 5, 100));
}
BENCHMARK(BM_AverageDisplacementOneDelay1000000m5)->Unit(benchmark::kMillisecond);

// The spectrum view's computation on entry: a 16384-point transform and the
// measures.
void BM_SpectrumViewEntry16384(benchmark::State& bench) {
    const std::vector<double>& x = lorenz_16384();
    for (auto _ : bench) {
        spectrum::Spectrum s = spectrum::compute_spectrum(x, 16384);
        benchmark::DoNotOptimize(s.values.data());
    }
}
BENCHMARK(BM_SpectrumViewEntry16384)->Unit(benchmark::kMillisecond);

// The delay view's computations on entry: the autocorrelation in two
// 32768-point transforms, its first minimum, the small-window solution and the
// whole average-displacement curve for m = 5 over the delays the minimum sets.
void BM_DelayViewEntry16384m5(benchmark::State& bench) {
    const std::vector<double>& x = lorenz_16384();
    std::int32_t delays = 0;
    for (auto _ : bench) {
        const std::int32_t size = delay::autocorrelation_transform_size(16384);
        std::vector<double> a = delay::autocorrelation(x, size);
        const double range = delay::maximum_delay_range(delay::first_minimum_lag(a), size, 0.01);
        delays = delay::delay_count(100.0, range);
        benchmark::DoNotOptimize(delay::small_window_solution(x));
        delay::DisplacementCurve curve = delay::displacement_to_slope_criterion(x, 5, delays);
        delay::complete_displacement(curve, x, 5);
        benchmark::DoNotOptimize(curve.values.data());
    }
    bench.counters["L"] = delays;
}
BENCHMARK(BM_DelayViewEntry16384m5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
