#!/usr/bin/env bash
# Installs the Debian packages the build, the app and the tests need; quick when nothing is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config git
  # the fast linker CMake picks when present (cmake/TavrinLink.cmake)
  mold
  qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-multimedia-dev qt6-svg-dev qt6-pdf-dev
  qt6-httpserver-dev qt6-webengine-dev qt6-l10n-tools qt6-qpa-plugins
  qtkeychain-qt6-dev qcoro-qt6-dev libsqlitecpp-dev libsqlite3-dev libzxing-dev libphonenumber-dev
  libcups2-dev librlottie-dev libglib2.0-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth dbus dbus-x11 gnome-keyring libsecret-1-0 fonts-dejavu-core
  # the colour emoji the greetings draw; Qt's own translations for its standard dialogs
  fonts-noto-color-emoji qt6-translations-l10n
  imagemagick poppler-utils
  # a private CUPS scheduler with a cups-pdf queue for the direct-printing test
  cups-daemon cups-client cups-filters printer-driver-cups-pdf
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Node and npm may come from elsewhere than Debian's packages; only add them when absent.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
