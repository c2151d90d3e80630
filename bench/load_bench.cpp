// Speed of the workbench's loader on a long recording: a data file of 10^6 rows of
// three columns (the Lorenz x, y and z at 100 Hz, as the generator writes them),
// held in memory as the loader holds it. Measured apart: the first two passes (the
// columns of the first line and every token, with the shape test), the third pass
// (the values of one column), and the whole load of column 1.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/data_file.h"
#include "vortelix/generate/lorenz_flow.h"
#include "vortelix/shell/data_loader.h"

namespace {

constexpr int rows = 1000000;

const std::string& lorenz_file() {
    static const std::string text = [] {
        generate::LorenzPoint point;
        const generate::LorenzOrbit orbit =
            generate::lorenz_orbit(point, generate::LorenzParameters{}, 0.01, 1000, rows);
        return common::format_data_rows({orbit.x, orbit.y, orbit.z});
    }();
    return text;
}

void BM_MeasureFile(benchmark::State& bench) {
    const std::string& text = lorenz_file();
    for (auto _ : bench) benchmark::DoNotOptimize(shell::measure_data_file(text));
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_ReadColumn(benchmark::State& bench) {
    const std::string& text = lorenz_file();
    const shell::DataFileShape shape{3, rows};
    for (auto _ : bench) benchmark::DoNotOptimize(shell::read_data_column(text, shape, 1));
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_WholeLoad(benchmark::State& bench) {
    const std::string& text = lorenz_file();
    for (auto _ : bench) {
        const auto shape = shell::measure_data_file(text);
        benchmark::DoNotOptimize(shell::read_data_column(text, *shape, 1));
    }
    bench.SetItemsProcessed(bench.iterations() * rows);
}

BENCHMARK(BM_MeasureFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
