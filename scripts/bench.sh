#!/usr/bin/env bash
# Builds optimised and runs the benchmarks in full.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF
exec build-release/bin/orvanta_bench "$@"
