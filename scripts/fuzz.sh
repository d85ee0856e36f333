#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into ./build-fuzz and runs each for the given seconds from its
# seeds in fuzz/corpus/<target>/, several targets at once.
#
#   scripts/fuzz.sh [seconds=20] [target...]     (no target: all of them)
#
# Fails when any target crashes, leaks, hangs on one input, runs out of memory, hits undefined
# behaviour or breaks one of its checks; the input that did it is kept in
# build-fuzz/findings/<target>/ and the log in build-fuzz/logs/<target>.log. What a run learns
# stays in build-fuzz/corpus/<target>/, so the next run goes on from there.
#   TW_FUZZ_JOBS   targets run at once (default: the number of CPUs)
#   TW_JOBS        build jobs (default: the number of CPUs)
#   TW_FUZZ_FLAGS  further libFuzzer options, e.g. "-max_len=65536" (default length limit: 8192)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TW_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-20}"
[ $# -gt 0 ] && shift
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "error: seconds must be a positive number, not '$seconds'" >&2
  exit 2
fi

all_targets=()
for source in "$root"/fuzz/*_fuzz.cpp; do
  name="$(basename "$source" _fuzz.cpp)"
  all_targets+=("$name")
done
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
  [ -f "$root/fuzz/${t}_fuzz.cpp" ] || { echo "error: no fuzz target '$t' (there are: ${all_targets[*]})" >&2; exit 2; }
done

# As in build.sh: a clone in another folder still finds what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DTW_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2; echo "error: cmake configure of the fuzz build failed" >&2; exit 1; }
fi
build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "fuzz_$t"); done
cmake --build "$build" -j "${TW_JOBS:-$(nproc)}" "${build_targets[@]}" -- --quiet 2>&1 | grep -v '^\[' || true
test "${PIPESTATUS[0]}" -eq 0 || { echo "error: fuzz build failed" >&2; exit 1; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
mkdir -p "$build/logs"

run_target() {
  local t="$1" corpus="$build/corpus/$1" findings="$build/findings/$1/"
  mkdir -p "$corpus" "$findings"
  # New inputs go to the first folder (the build's); the seeds in the repository stay as they are.
  # shellcheck disable=SC2086
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$findings" ${TW_FUZZ_FLAGS:-} "$corpus" "$root/fuzz/corpus/$t" \
      >"$build/logs/$t.log" 2>&1; then
    echo "$t: ok, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$') inputs in ${seconds} s"
  else
    echo "$t: FAILED (log: $build/logs/$t.log, input: $findings)"
    grep -E 'ERROR|fuzz check failed|runtime error|SUMMARY|Test unit written' "$build/logs/$t.log" | head -8 | sed 's/^/    /'
    return 1
  fi
}

parallel="${TW_FUZZ_JOBS:-$(nproc)}"
[ "$parallel" -le ${#targets[@]} ] || parallel=${#targets[@]}
echo "Fuzzing ${targets[*]} for $seconds s each, $parallel at once"
failed=0
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$failed" -eq 0 ] || { echo "error: fuzzing found a fault (see above)" >&2; exit 1; }
