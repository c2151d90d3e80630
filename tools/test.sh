#!/usr/bin/env bash
# Builds and runs the whole test suite. With --sanitize, in a separate build
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
if [ "${1:-}" = "--sanitize" ]; then
  bash tools/build.sh build-sanitize -DTOOLKIT_SANITIZE=ON -DTOOLKIT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
else
  bash tools/build.sh build
  ctest --test-dir build --output-on-failure -j"$(nproc)"
fi
