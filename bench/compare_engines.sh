#!/usr/bin/env bash
# Builds the benchmarks (Release) and compares the plain sequential engine with the
# fast engine on one thread and on all threads, printing the ratios; it also builds
# scaling_bench (build-folder/bin/scaling_bench). The load of the machine is shown
# before and after, since other work skews the figures.
#   bash bench/compare_engines.sh [build-folder [repeats]]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
repeats="${2:-5}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOOLKIT_TESTS=OFF > /dev/null
cmake --build "$build" --target compare_engines_bench scaling_bench -j"$(nproc)" > /dev/null
physical_cores=$(lscpu -p=Core,Socket 2> /dev/null | grep -v '^#' | sort -u | wc -l)
[ "$physical_cores" -gt 0 ] || physical_cores=$(nproc)
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bin/compare_engines_bench" "$physical_cores" "$repeats"
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
