#!/usr/bin/env bash
# Installs what is missing, builds, starts the local fake backend and opens the app (under
# Xvfb when there is no display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
bin="$root/build/bin"

if [[ -x "$bin/fake_backend" ]]; then
  "$bin/fake_backend" &
  backend=$!
  trap 'kill $backend 2>/dev/null || true' EXIT
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec_cmd=(xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- "$bin/tavrin")
else
  exec_cmd=("$bin/tavrin")
fi
"${exec_cmd[@]}"
