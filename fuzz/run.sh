#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each on its seeds, which make_corpus writes afresh.
#   fuzz/run.sh [SECONDS]   each target for SECONDS (default 60); the inputs it finds stay in
#                           build/fuzz/corpus/<target> for the next run
#   fuzz/run.sh --ci        each target from its seeds alone, from a fixed random seed, for a fixed
#                           number of inputs: the same inputs every time, so a green run stays green
# A failing input is kept as build/fuzz/findings/<target>-crash-... (or -leak-, -timeout-, -oom-);
# run the target on that file alone to see the report again.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(call_sequence picture_file property_store)
# Inputs per target in CI mode: each takes well under a minute on one core.
declare -A ci_runs=([call_sequence]=15000 [picture_file]=100000 [property_store]=150000)
# Inputs longer than this add nothing but time: 64 steps of calls fit in 1 KiB, and picture files
# and property stores of 16 KiB have room for every structure the readers know.
declare -A max_len=([call_sequence]=1024 [picture_file]=16384 [property_store]=16384)

mode=${1:-60}
case "$mode" in
  --ci) ;;
  *[!0-9]* | '') echo "usage: $0 [SECONDS | --ci]" >&2; exit 2 ;;
esac

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bin=build/fuzz/fuzz
findings=build/fuzz/findings
mkdir -p "$findings"

export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

if [ "$mode" = --ci ]; then
  corpus=build/fuzz/corpus-ci
  rm -rf "$corpus"
else
  corpus=build/fuzz/corpus
fi
"$bin/make_corpus" "$corpus"

# Caches of the runtime hash some pointers (the glyph cache its fonts'), so the paths an input
# takes depend a little on where the heap lies. Without address randomisation the seeds take the
# same paths on every run; the inputs derived from them still drift slightly between runs (the
# allocator reacts to timing), so the seed and the count fix what a run does and how long it takes
# rather than replaying it byte for byte.
run=()
if [ "$mode" = --ci ] && setarch "$(uname -m)" -R true 2>/dev/null; then
  run=(setarch "$(uname -m)" -R)
fi

status=0
for target in "${targets[@]}"; do
  options=(-max_len="${max_len[$target]}" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/$target-")
  if [ "$mode" = --ci ]; then
    options+=(-seed=1 -runs="${ci_runs[$target]}")
  else
    options+=(-max_total_time="$mode")
  fi
  echo "== fuzz: $target ${options[*]}"
  start=$SECONDS
  log="build/fuzz/$target.log"
  if "${run[@]}" "$bin/$target" "${options[@]}" "$corpus/$target" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" | tr '\n' ' '
    echo "($((SECONDS - start)) s)"
  else
    status=1
    # The report, without the progress lines before it.
    grep -vE '^#[0-9]+' "$log" | tail -n 60
    echo "== fuzz: $target FAILED after $((SECONDS - start)) s; the input is under $findings, the whole log in $log"
  fi
done
exit $status
