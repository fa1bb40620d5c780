#!/usr/bin/env bash
# Builds the release and the sanitizer build and runs the tests of both, then the fuzz targets
# for a fixed number of inputs each (fuzz/run.sh --ci).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh all
status=0
for preset in release asan; do
  echo "== tests: $preset"
  ctest --preset "$preset" -j "$(nproc)" || status=1
done
echo "== fuzz: the targets on their seeds, a fixed number of inputs each"
fuzz/run.sh --ci || status=1
exit $status
