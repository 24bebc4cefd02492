#!/usr/bin/env bash
# Installs what is missing, builds what the app and the demo backend need (not the tests and
# benchmarks), starts the local fake backend and opens the app (under Xvfb when there is no
# display). `--reset` gives the backend a fresh day instead of the saved one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
backend_args=()
for arg in "$@"; do
  case "$arg" in
    --reset) backend_args+=(--reset) ;;
    *) echo "usage: $0 [--reset]" >&2; exit 2 ;;
  esac
done

"$root/scripts/install-deps.sh"
build="$root/build"
if [[ ! -f "$build/build.ninja" ]]; then
  werror=OFF
  [[ "${CI:-}" == "true" ]] && werror=ON
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_WERROR=$werror
fi
# The host, the application library with its plugins, and the demo backend.
cmake --build "$build" --parallel "${TAVRIN_JOBS:-$(nproc)}" --target tavrin App AppWebView AppPdfView AppPhoneNumbers AppMedia fake_backend
bin="$build/bin"

"$bin/fake_backend" "${backend_args[@]}" &
backend=$!
trap 'kill $backend 2>/dev/null || true' EXIT

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # A session of its own for the demo: its keyring starts unlocked with an empty password (a bare
  # line), so the first sign-in is not stopped by the keyring's "Choose password" prompt. A
  # desktop session keeps its own keyring and asks as it always does.
  exec_cmd=(xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- bash -c '
    echo | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
    exec "$0"' "$bin/tavrin")
else
  exec_cmd=("$bin/tavrin")
fi
"${exec_cmd[@]}"
