#!/usr/bin/env bash
# Builds the benchmarks (Release) and compares the plain sequential engine with the
# fast engine on one thread and on all threads, printing the ratios and the cost
# per examined pair; it also builds scaling_bench (build-folder/bin/scaling_bench).
# Then it prints the fast engine's nanoseconds per pair on one thread for m = 1, 5
# and 10 (pair_cost_bench, pinned to the idlest core where taskset exists), and the
# one-thread ratio against the fast engine of an earlier revision (default: the
# engine before the vector bins and the AVX-512 distances), built from
# `git archive` in build-folder/baseline; both engines' benchmarks take turns.
# The load of the machine is shown before and after, since other work skews the
# figures.
#   bash bench/compare_engines.sh [build-folder [repeats [baseline-revision | none]]]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
repeats="${2:-5}"
baseline="${3:-93079c5}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOOLKIT_TESTS=OFF > /dev/null
cmake --build "$build" --target compare_engines_bench scaling_bench pair_cost_bench -j"$(nproc)" > /dev/null
physical_cores=$(lscpu -p=Core,Socket 2> /dev/null | grep -v '^#' | sort -u | wc -l)
[ "$physical_cores" -gt 0 ] || physical_cores=$(nproc)
# The core that was idlest over half a second, for the pinned one-thread figures.
idlest_core() {
  local before after
  before=$(grep '^cpu[0-9]' /proc/stat)
  sleep 0.5
  after=$(grep '^cpu[0-9]' /proc/stat)
  paste <(echo "$before") <(echo "$after") |
    awk '{ n = NF / 2; idle = $(n + 5) - $5; if (idle > best) { best = idle; core = substr($1, 4) } } END { print core + 0 }'
}
pin=()
if command -v taskset > /dev/null && [ -r /proc/stat ]; then pin=(taskset -c "$(idlest_core)"); fi

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bin/compare_engines_bench" "$physical_cores" "$repeats"
echo
echo "pinned: ${pin[*]:-no}"
"${pin[@]}" "$build/bin/pair_cost_bench" "$((repeats * 2))" 1 5 10
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

if [ "$baseline" = none ]; then exit 0; fi
if ! git rev-parse --verify -q "$baseline^{commit}" > /dev/null; then
  echo "baseline $baseline: not a revision of this checkout, no ratio"
  exit 0
fi
source_copy="$build/baseline/source"
rm -rf "$source_copy"
mkdir -p "$source_copy"
git archive "$baseline" | tar -x -C "$source_copy"
cmake -S "$source_copy" -B "$build/baseline/build" -DCMAKE_BUILD_TYPE=Release -DTOOLKIT_TESTS=OFF > /dev/null
cmake --build "$build/baseline/build" --target compare_engines_bench -j"$(nproc)" > /dev/null

# The best one-thread seconds of the fast engine per job, over `repeats` turns of
# two runs each (the first run of a process is often slower).
best_one_thread() {
  awk '/fast, 1 thread/ { n++; if (!(n in best) || $4 < best[n]) best[n] = $4 } END { print best[1], best[2] }'
}
echo
echo "one thread against revision $baseline (load before: $(cut -d' ' -f1-3 /proc/loadavg))"
for ((turn = 0; turn < repeats; turn++)); do
  "$build/bin/compare_engines_bench" "$physical_cores" 2 | sed 's/^/now /'
  "$build/baseline/build/bin/compare_engines_bench" "$physical_cores" 2 | sed 's/^/then /'
done > "$build/baseline/turns.txt"
read -r now_lorenz now_batch < <(grep '^now ' "$build/baseline/turns.txt" | sed 's/^now //' | best_one_thread)
read -r then_lorenz then_batch < <(grep '^then ' "$build/baseline/turns.txt" | sed 's/^then //' | best_one_thread)
awk -v a="$then_lorenz" -v b="$now_lorenz" -v c="$then_batch" -v d="$now_batch" 'BEGIN {
  printf "%-32s %9s %9s %8s\n", "job (fast, 1 thread)", "then s", "now s", "speed-up"
  printf "%-32s %9.3f %9.3f %7.2fx\n", "Lorenz x, N 16384, m 5", a, b, a / b
  printf "%-32s %9.3f %9.3f %7.2fx\n", "README batch, N 5000, m 1..10", c, d, c / d
}'
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
