#!/usr/bin/env bash
# Builds and runs the whole test suite. With --sanitize, in a separate build
# under AddressSanitizer and UndefinedBehaviorSanitizer. With --thread-sanitize,
# only the tests of DRIVANO's engine (the worker threads), in a separate build
# under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
if [ "${1:-}" = "--sanitize" ]; then
  bash tools/build.sh build-sanitize -DTOOLKIT_SANITIZE=ON -DTOOLKIT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
elif [ "${1:-}" = "--thread-sanitize" ]; then
  cmake -S . -B build-tsan -DTOOLKIT_THREAD_SANITIZE=ON -DTOOLKIT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-tsan --target drivano_engine_tests -j"$(nproc)"
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan/tests/drivano/engine --output-on-failure -j"$(nproc)"
elif [ "${1:-}" = "--fuzz" ]; then
  bash tools/fuzz.sh
else
  bash tools/build.sh build
  ctest --test-dir build --output-on-failure -j"$(nproc)"
fi
