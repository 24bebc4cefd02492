#!/usr/bin/env bash
# Lists each picture of two build/artifacts folders whose pixels differ, with the number of differing
# pixels, and the pictures found in only one of them. Exits 1 when anything differs.
# usage: scripts/compare_artifacts.sh <before-dir> [after-dir (default build/artifacts)]
# Needs ImageMagick's `compare`.
set -uo pipefail
before=${1:?usage: $0 <before-dir> [after-dir]}
root=$(cd "$(dirname "$0")/.." && pwd)
after=${2:-$root/build/artifacts}
differ=0
shopt -s nullglob
for a in "$before"/*.png; do
  name=$(basename "$a")
  b="$after/$name"
  if [[ ! -f "$b" ]]; then
    echo "only-before $name"; differ=1; continue
  fi
  cmp -s "$a" "$b" && continue
  # AE counts differing pixels; a size change is reported by compare as an error.
  if ! out=$(compare -metric AE "$a" "$b" null: 2>&1); then
    if [[ "$out" =~ ^[0-9.e+]+$ ]]; then
      printf '%s %s\n' "${out%%.*}" "$name"
    else
      sa=$(identify -format '%wx%h' "$a"); sb=$(identify -format '%wx%h' "$b")
      echo "size $sa->$sb $name"
    fi
    differ=1
  fi
done
for b in "$after"/*.png; do
  [[ -f "$before/$(basename "$b")" ]] || { echo "only-after $(basename "$b")"; differ=1; }
done
exit $differ
