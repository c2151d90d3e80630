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

# The workbench reads those results in the same folder: open it when there is a display.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/bin/VORTELIX ]; then
  echo "Opening the workbench VORTELIX in $(pwd)/demo (leave it with x, Exit Program)..."
  (cd demo && ../build/bin/VORTELIX)
else
  echo "No display: to open the workbench on these results later, run (cd demo && ../build/bin/VORTELIX) on a desktop."
fi
