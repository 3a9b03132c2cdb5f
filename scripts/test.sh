#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: a plain optimised build and a
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Window tests run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# Under CI a test that lacks a tool or data file it needs fails instead of skipping.
export ORVANTA_CI=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-strict_string_checks=1:detect_stack_use_after_return=1}
jobs=$(nproc)

run_suite() {
  local dir=$1
  shift
  bash scripts/build.sh "$dir" "$@"
  # -noreset: an X server resets when its last client leaves and drops the connections that
  # arrive meanwhile, so a window test starting as the others end failed to open the display.
  (cd "$dir" && xvfb-run -a -s "-noreset -screen 0 1600x1200x24" ctest --output-on-failure -j "$jobs")
}

echo "== fuzz targets (clang, libFuzzer, fixed time each)"
bash scripts/fuzz.sh
echo "== plain build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== sanitizer build (address, undefined)"
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON -DORVANTA_BENCH=OFF
