#!/usr/bin/env bash
# Installs what is missing, builds, and runs DRIVANO's sample batch in demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
bash tools/build.sh build
mkdir -p demo
cp examples/LORENZ.DAT examples/LORENZ.BAT demo/
(cd demo && ../build/bin/DRIVANO LORENZ.BAT)
echo
echo "Results of the sample batch are in $(pwd)/demo:"
(cd demo && ls LORENZ.L?? LORENZ.C?? | tr '\n' ' ')
echo
