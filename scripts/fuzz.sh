#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a fixed time
# (FUZZ_SECONDS, default 20). New corpus entries go to a scratch folder; a crash fails the run
# and leaves its input in build-fuzz/artifacts/ (keep it in tests/fuzz/corpus/<Name>/ once fixed).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANTA_FUZZ=ON -DORVANTA_BENCH=OFF
mkdir -p build-fuzz/artifacts
status=0
for exe in build-fuzz/bin/fuzz_*; do
  name=${exe##*/fuzz_}
  scratch=$(mktemp -d)
  echo "== fuzz $name for ${seconds}s"
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="build-fuzz/artifacts/$name-" "$scratch" "tests/fuzz/corpus/$name" \
       > "build-fuzz/artifacts/$name.log" 2>&1; then
    tail -40 "build-fuzz/artifacts/$name.log"
    status=1
  else
    grep -E '^#[0-9]+.*DONE' "build-fuzz/artifacts/$name.log" | tail -1 || true
  fi
  rm -rf "$scratch"
done
exit $status
