// Long series: the scan against the tree path on the Lorenz x series at
// N = 10^5, 3 * 10^5 and 10^6 (J 11, mp 114, divergeT 300), m = 5 and 10, on one
// thread and on all threads, with each run's peak memory and the growth of the
// time from the smallest to the largest N (the scan's is about 100x). Every run is
// a child process of its own, so that its peak resident memory is its own; its
// processor time (all threads) is printed too, a fairer figure than the wall time
// on a shared machine, and that time per examined pair.
//
// One thread at the larger sizes takes many minutes (both paths grow as N^2 on
// such series): it is estimated from the smallest size times the square of the
// size ratio (marked "~") unless --full is given.
//
// Usage: long_series_bench [--full] [--sizes N,N,...] [--dimensions m,m,...] [--only scan|tree]
//                          [--threads 1|all] (only the runs on one thread or on all)
//        long_series_bench --write FILE N   (writes the series as a data file)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_runs.h"
#include "common/data_file.h"
#include "drivano/engine/engine.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measured {
    double seconds = 0.0;
    double peak_mib = 0.0;
    double cpu_seconds = 0.0;  // user and system time of all its threads
    double pairs = 0.0;        // examined pairs: the sum of the histogram
    bool estimated = false;
};

drivano::RunSpec long_run(int N, int m) {
    drivano::RunSpec run = bench_runs::lorenz_run(2, m);
    run.N = static_cast<decltype(run.N)>(N);
    return run;
}

// The engine on the first N values in a child process: its time and peak memory.
Measured measure(const std::vector<double>& series, int N, int m, drivano::EngineOptions options) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        const drivano::RunSpec run = long_run(N, m);
        drivano::DivergenceState state = bench_runs::fresh_state(run, series);
        bench_runs::SilentProgress progress;
        const auto start = Clock::now();
        drivano::compute_divergence_fast(run, state, progress, options);
        double seconds_and_pairs[2] = {std::chrono::duration<double>(Clock::now() - start).count(), 0.0};
        for (const double count : state.correlation_counts) seconds_and_pairs[1] += count;
        if (write(pipe_ends[1], seconds_and_pairs, sizeof seconds_and_pairs) != sizeof seconds_and_pairs) _exit(1);
        _exit(0);
    }
    close(pipe_ends[1]);
    Measured measured;
    double seconds_and_pairs[2] = {};
    if (read(pipe_ends[0], seconds_and_pairs, sizeof seconds_and_pairs) != sizeof seconds_and_pairs) {
        std::fprintf(stderr, "the run of N %d, m %d failed\n", N, m);
        std::exit(1);
    }
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    measured.seconds = seconds_and_pairs[0];
    measured.pairs = seconds_and_pairs[1];
    measured.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    measured.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return measured;
}

std::vector<int> numbers_of(const char* list) {
    std::vector<int> numbers;
    for (const char* cursor = list; *cursor != '\0';) {
        char* end = nullptr;
        numbers.push_back(static_cast<int>(std::strtol(cursor, &end, 10)));
        cursor = *end == ',' ? end + 1 : end;
        if (end == cursor && *end != '\0') break;
    }
    return numbers;
}

int write_series(const char* file, int count) {
    const std::vector<double> x = bench_runs::lorenz_x(count);
    FILE* out = std::fopen(file, "w");
    if (out == nullptr) return 1;
    const std::string rows = common::format_data_rows({x});
    std::fwrite(rows.data(), 1, rows.size(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}

// The machine's load averages over 1, 5 and 15 minutes, read from the kernel's
// /proc/loadavg ("unknown" where there is none): times on a shared machine mean little
// without them.
std::string load_averages() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(file >> one >> five >> fifteen)) return "unknown";
    return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) return write_series(argv[2], std::atoi(argv[3]));
    bool full = false;
    std::string only;
    std::string only_threads;  // empty: one thread and all
    std::vector<int> sizes = {100000, 300000, 1000000};
    std::vector<int> dimensions = {5, 10};
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--full") == 0) full = true;
        if (std::strcmp(argv[a], "--sizes") == 0 && a + 1 < argc) sizes = numbers_of(argv[++a]);
        if (std::strcmp(argv[a], "--dimensions") == 0 && a + 1 < argc) dimensions = numbers_of(argv[++a]);
        if (std::strcmp(argv[a], "--only") == 0 && a + 1 < argc) only = argv[++a];
        if (std::strcmp(argv[a], "--threads") == 0 && a + 1 < argc) only_threads = argv[++a];
    }
    const unsigned all = std::max(1u, std::thread::hardware_concurrency());
    const std::vector<double> series = bench_runs::lorenz_x(sizes.back());
    std::printf("load before: %s\n", load_averages().c_str());

    struct Path {
        const char* name;
        drivano::EnginePath path;
        unsigned threads;
    };
    const Path paths[] = {{"tree", drivano::EnginePath::tree, all},
                          {"tree", drivano::EnginePath::tree, 1},
                          {"scan", drivano::EnginePath::scan, all},
                          {"scan", drivano::EnginePath::scan, 1}};
    std::printf("%4s %9s %5s %8s %10s %10s %10s %12s\n", "m", "N", "path", "threads", "seconds", "cpu s", "peak MiB",
                "cpu ns/pair");
    for (const int m : dimensions) {
        for (const Path& path : paths) {
            if (!only.empty() && only != path.name) continue;
            if (!only_threads.empty() && only_threads != (path.threads == 1 ? "1" : "all")) continue;
            std::vector<Measured> times;
            for (const int N : sizes) {
                Measured measured;
                const bool too_long = path.threads == 1 && !full && N != sizes.front();
                if (too_long) {
                    const double ratio = static_cast<double>(N) / sizes.front();
                    measured = times.front();
                    measured.seconds *= ratio * ratio;
                    measured.estimated = true;
                } else {
                    measured = measure(series, N, m, drivano::EngineOptions{path.threads, path.path});
                }
                times.push_back(measured);
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%s%.2f", measured.estimated ? "~" : "", measured.seconds);
                const std::string peak = measured.estimated ? "-" : std::to_string(static_cast<int>(measured.peak_mib));
                char cpu[32];
                std::snprintf(cpu, sizeof cpu, "%.1f", measured.cpu_seconds);
                char per_pair[32] = "-";
                if (!measured.estimated && measured.pairs > 0.0) {
                    std::snprintf(per_pair, sizeof per_pair, "%.2f", 1e9 * measured.cpu_seconds / measured.pairs);
                }
                std::printf("%4d %9d %5s %8u %10s %10s %10s %12s\n", m, N, path.name, path.threads, seconds,
                            measured.estimated ? "-" : cpu, peak.c_str(), per_pair);
                std::fflush(stdout);
            }
            if (times.size() > 1) {
                std::printf("     growth from N %d to %d: %.1fx\n", sizes.front(), sizes.back(),
                            times.back().seconds / times.front().seconds);
            }
        }
    }
    std::printf("load after:  %s\n", load_averages().c_str());
    return 0;
}
