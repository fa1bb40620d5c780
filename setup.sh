#!/usr/bin/env bash
# Installs the Debian packages Tabrix needs (only those missing), then configures and builds.
#   ./setup.sh            release build
#   ./setup.sh asan       sanitizer build
#   ./setup.sh all        both
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake ninja-build g++ pkg-config
  libfreetype-dev libfontconfig-dev fonts-dejavu-core   # text
  libstb-dev                                            # picture decoding, PNG output
  nlohmann-json3-dev                                    # property stores
  libgtest-dev libgmock-dev libbenchmark-dev            # tests and benchmarks
  clang libclang-rt-dev llvm                            # fuzz targets: libFuzzer, symbolised reports
  qt6-base-dev qt6-qpa-plugins libgl-dev                # the windowed host and its tests (offscreen)
  libedit-dev                                           # line editing in tabrix-tc's interactive mode
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

presets=(release)
case "${1:-release}" in
  release) presets=(release) ;;
  asan) presets=(asan) ;;
  all) presets=(release asan) ;;
  *) echo "usage: $0 [release|asan|all]" >&2; exit 2 ;;
esac

for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
