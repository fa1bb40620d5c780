#!/usr/bin/env bash
# Builds the release and the sanitizer build and runs the tests of both.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh all
status=0
for preset in release asan; do
  echo "== tests: $preset"
  ctest --preset "$preset" -j "$(nproc)" || status=1
done
exit $status
