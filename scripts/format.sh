#!/usr/bin/env bash
# Formats the C++ sources with the project's .clang-format (written for clang-format 14; other
# versions lay some lines out differently).
#   scripts/format.sh           rewrites every file that differs
#   scripts/format.sh --check   only names the files that differ; exits 1 when there are any
# $CLANG_FORMAT picks the program (default: clang-format-14, else clang-format).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

tool="${CLANG_FORMAT:-}"
if [ -z "$tool" ]; then
  if command -v clang-format-14 >/dev/null; then tool=clang-format-14; else tool=clang-format; fi
fi
command -v "$tool" >/dev/null || { echo "error: $tool not found (Debian: apt-get install clang-format-14)" >&2; exit 2; }

folders=(platform engine core components dialogs mainwindow holeutil tests bench fuzz)
existing=()
for f in "${folders[@]}"; do [ -d "$f" ] && existing+=("$f"); done
mapfile -d '' files < <(find "${existing[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$tool" -i --style=file
  exit 0
fi

# --dry-run names each line that would change as "file:line:col: warning: ..."; keep the file names.
report="$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$tool" --style=file --dry-run 2>&1)" || {
  tail -n 5 <<<"$report" >&2; echo "error: $tool failed" >&2; exit 2; }
differ="$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)"
[ -z "$differ" ] && exit 0
echo "$differ"
exit 1
