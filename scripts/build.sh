#!/usr/bin/env bash
# Configures and builds into ./build (or $TW_BUILD_DIR): the given targets, or everything.
# $TW_CMAKE_ARGS go to cmake's configure step, e.g. TW_CMAKE_ARGS=-DTW_SANITIZE=ON.
# Quiet unless something fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TW_BUILD_DIR:-$root/build}"
jobs="${TW_JOBS:-$(nproc)}"
# Paths below the checkout count relative in ccache, so a fresh clone in another folder (as CI
# makes) still finds what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
read -r -a cmake_args <<<"${TW_CMAKE_ARGS:-}"
if [ ! -f "$build/build.ninja" ] || [ ${#cmake_args[@]} -gt 0 ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_args[@]}" >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2; echo "error: cmake configure failed" >&2; exit 1; }
fi
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
status=0
cmake --build "$build" -j "$jobs" "${targets[@]}" -- --quiet > >(grep -v '^\[' || true) 2>&1 || status=$?
wait
test "$status" -eq 0 || { echo "error: build failed" >&2; exit 1; }
