#!/usr/bin/env bash
# Installs what is missing, builds Tarnwick (not the tests), and starts it with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" tarnwick
exec "${TW_BUILD_DIR:-$root/build}/mainwindow/tarnwick" "$@"
