#!/usr/bin/env bash
# Builds and runs the engine transfer benchmark: run_engine_bench.sh [MiB=512] [rounds=1]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TW_BUILD_DIR:-$root/build}"
cmake --build "$build" --target engine_transfer_bench -j6 >/dev/null
cd "$build"
exec ./bench/engine_transfer_bench "${1:-512}" "${2:-1}"
