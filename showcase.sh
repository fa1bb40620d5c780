#!/bin/sh
# Builds everything (release) and runs the showcase script in the test container; the script
# ends with a snapshot of the grid.
set -e
cd "$(dirname "$0")"
./setup.sh
mkdir -p build
./build/release/src/control/tabrix-tc --size 520x260 examples/showcase.tbs
echo "The showcase's picture: $(pwd)/build/showcase.png"
