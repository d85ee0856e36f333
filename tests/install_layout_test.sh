#!/bin/sh
# An installation into a scratch prefix holds both programs, lurno's hook library where the
# installed lurno finds it, the help pages where the programs look, and the menu entries.
set -eu
cmake="$1"
build="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "error: $*" >&2; exit 1; }
for f in bin/tarnwick bin/lurno share/tarnwick/Tarnwick.html share/tarnwick/whatsnew.txt \
         share/lurno/lurno.html share/applications/tarnwick.desktop share/applications/lurno.desktop \
         share/icons/hicolor/scalable/apps/tarnwick.svg share/icons/hicolor/scalable/apps/lurno.svg; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
hook="$(find "$prefix" -name liblurnomhk.so)"
[ -n "$hook" ] || fail "hook library not installed"
found="$(ldd "$prefix/bin/lurno" | sed -n 's/^\s*liblurnomhk\.so => \(\S*\).*/\1/p')"
[ -n "$found" ] && [ "$(realpath "$found")" = "$(realpath "$hook")" ] \
  || fail "installed lurno does not load $hook (ldd: ${found:-not found})"
grep -q 'id="Introduction"' "$prefix/share/lurno/lurno.html" || fail "lurno.html lacks its Introduction topic"
for p in tarnwick lurno; do
  grep -q "^Exec=$p\b" "$prefix/share/applications/$p.desktop" || fail "$p.desktop does not start $p"
  grep -q "^Icon=$p$" "$prefix/share/applications/$p.desktop" || fail "$p.desktop names no icon"
done
echo "installed layout ok"
