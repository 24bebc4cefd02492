#!/usr/bin/env bash
# Prepares what the tests need beyond the build: the Pusher-protocol server (soketi) from the
# npm registry, installed with `npm ci` into build/soketi. Quick when the lockfile is unchanged.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
src="$root/tests/soketi"
dest="$root/build/soketi"

if ! command -v npm >/dev/null 2>&1; then
  echo "prepare-tests: npm is not installed; the soketi integration test will be skipped" >&2
  exit 0
fi

stamp="$dest/.installed-lock.sha256"
want=$(sha256sum "$src/package.json" "$src/package-lock.json" | sha256sum | cut -d' ' -f1)
if [[ -f "$stamp" && "$(cat "$stamp")" == "$want" && -d "$dest/node_modules/@soketi/soketi" ]]; then
  exit 0
fi

mkdir -p "$dest"
cp "$src/package.json" "$src/package-lock.json" "$dest/"
echo "prepare-tests: installing soketi into $dest"
(cd "$dest" && npm ci --no-audit --no-fund --loglevel=error)
echo "$want" > "$stamp"
