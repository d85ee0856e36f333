#!/usr/bin/env bash
# Configures and builds into ./build (or $TW_BUILD_DIR). Quiet unless something fails.
# Extra arguments go to cmake's configure step, e.g. scripts/build.sh -DTW_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TW_BUILD_DIR:-$root/build}"
jobs="${TW_JOBS:-$(nproc)}"
if [ ! -f "$build/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2; echo "error: cmake configure failed" >&2; exit 1; }
fi
cmake --build "$build" -j "$jobs" -- --quiet 2>&1 | grep -v '^\[' || true
test "${PIPESTATUS[0]}" -eq 0 || { echo "error: build failed" >&2; exit 1; }
