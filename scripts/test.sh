#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: offscreen, with a temporary home and
# a real, unlocked Secret Service so the keychain store is tested as users run it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
[[ -x "$root/scripts/prepare-tests.sh" ]] && "$root/scripts/prepare-tests.sh"

export QT_QPA_PLATFORM=offscreen
HOME=$(mktemp -d)
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export HOME XDG_RUNTIME_DIR
export TAVRIN_BUILD_DIR="$root/build"

exec dbus-run-session -- bash -c '
  echo pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  ctest --test-dir "$TAVRIN_BUILD_DIR" --output-on-failure --timeout 300 -j "${TAVRIN_JOBS:-$(nproc)}"
'
