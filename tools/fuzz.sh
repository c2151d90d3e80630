#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-fuzz/), replays each target's seed corpus and
# runs a fixed-seed fuzzing pass, the same inputs every time.
#
#   FUZZ_RUNS=N    inputs per target in the fuzzing pass (default 50000); a long
#                  search is e.g. FUZZ_RUNS=5000000 bash tools/test.sh --fuzz
#   FUZZ_SEED=N    the seed (default 1)
#   FUZZ_TARGETS="series batch"   only these targets
#
# Inputs that break a promise are written to build-fuzz/findings/; a fixed one
# goes into tests/fuzz/corpus/<target>/ so that every later run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${FUZZ_RUNS:-50000}
seed=${FUZZ_SEED:-1}
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOOLKIT_FUZZ=ON \
  -DTOOLKIT_TESTS=OFF -DTOOLKIT_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -j"$(nproc)"

targets=${FUZZ_TARGETS:-$(ls tests/fuzz/corpus)}
mkdir -p "$build/findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
passed=0
failed=0
for target in $targets; do
  program="$build/fuzz/fuzz_$target"
  corpus="tests/fuzz/corpus/$target"
  # New inputs the pass finds go to a scratch folder, never into the seed corpus.
  scratch="$build/scratch/$target"
  rm -rf "$scratch" && mkdir -p "$scratch"
  log="$build/fuzz_$target.log"
  if "$program" -runs=0 "$corpus" >"$log" 2>&1 &&
     "$program" -seed="$seed" -runs="$runs" -timeout=60 -print_final_stats=1 \
       -artifact_prefix="$build/findings/$target-" "$scratch" "$corpus" >>"$log" 2>&1; then
    executions=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "fuzz $target: corpus of $(ls "$corpus" | wc -l) replayed, ${executions:-?} inputs run, no finding"
    passed=$((passed + 1))
  else
    echo "fuzz $target: FINDING (see $log and $build/findings/)"
    tail -n 30 "$log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
