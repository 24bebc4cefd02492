#!/usr/bin/env bash
# The developer loop: change one .cpp of a slice, then time (a) rebuilding that slice's test
# program and (b) a plain `ninja` of everything. Run it on a build that is up to date; every file
# it changes is put back and the build brought up to date again before it ends.
#
#   bash bench/dev_loop.sh [build-dir]     (default: build)
#   DEV_LOOP_RUNS=3 TAVRIN_JOBS=4 bash bench/dev_loop.sh
#   DEV_LOOP_PLAIN=0 bash bench/dev_loop.sh   (the test programs alone, no plain `ninja`)
#   DEV_LOOP_ONLY=orders_bloc bash bench/dev_loop.sh   (only the files matching the pattern)
#
# The change is a new line of code at the end of the file (a new variable each time), so the
# compiler runs for real instead of ccache answering from an earlier build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${DEV_LOOP_RUNS:-1}
jobs=${TAVRIN_JOBS:-$(nproc)}
plain=${DEV_LOOP_PLAIN:-1}

# file touched : the test program of its library. For each of orders, delivery, tasks and the
# till: a light file (a data source or builder), a container file (one family of its handlers) and
# a screen file; one file under every program (core); a page whose tests are whole-app ones (its
# page wiring); and a container's registrations (tasks').
cases=(
  "app/features/orders/data/datasources/orders_remote_data_source.cpp:feature_orders_data_tests"
  "app/features/orders/view/state/orders_bloc_listing.cpp:feature_orders_state_tests"
  "app/features/orders/view/list/orders_list_pane.cpp:feature_orders_components_view_tests"
  "app/features/delivery/data/datasources/driver_data_sources.cpp:feature_delivery_data_tests"
  "app/features/delivery/view/state/orders_delivery_bloc_listing.cpp:feature_delivery_tests"
  "app/features/delivery/view/page/orders_delivery_page.cpp:feature_delivery_view_tests"
  "app/features/delivery/view/list/delivery_orders_list.cpp:feature_delivery_view_tests"
  "app/features/tasks/data/datasources/remote_tasks_source.cpp:feature_tasks_data_tests"
  "app/features/tasks/view/state/tasks_bloc_board.cpp:feature_tasks_state_tests"
  "app/features/tasks/view/filter/task_filter_modal.cpp:feature_tasks_view_tests"
  "app/features/point_of_sale/data/x_report_data_builder.cpp:feature_point_of_sale_tests"
  "app/features/point_of_sale/view/state/pos_orders_bloc_payment.cpp:feature_point_of_sale_tests"
  "app/features/point_of_sale/view/till/order_pane.cpp:feature_point_of_sale_view_tests"
  "app/core/failures/failures.cpp:core_base_tests"
  "app/features/tasks/view/page/tasks_page.cpp:whole_app_tests"
  "app/features/tasks/view/state/tasks_bloc.cpp:feature_tasks_state_tests"
)
if [[ -n ${DEV_LOOP_ONLY:-} ]]; then
  kept=()
  for c in "${cases[@]}"; do [[ ${c%%:*} =~ $DEV_LOOP_ONLY ]] && kept+=("$c"); done
  ((${#kept[@]})) || { echo "no file matches $DEV_LOOP_ONLY" >&2; exit 1; }
  cases=("${kept[@]}")
fi

[[ -f "$build/build.ninja" ]] || { echo "no build in $build: run scripts/build.sh first" >&2; exit 1; }

saved=$(mktemp -d)
restore() {
  for c in "${cases[@]}"; do
    f=${c%%:*}
    [[ -f "$saved/${f//\//_}" ]] && cp -p "$saved/${f//\//_}" "$root/$f"
  done
  rm -rf "$saved"
}
trap restore EXIT
for c in "${cases[@]}"; do
  f=${c%%:*}
  cp -p "$root/$f" "$saved/${f//\//_}"
done

mark=0
change() {
  mark=$((mark + 1))
  cp -p "$saved/${1//\//_}" "$root/$1"
  printf '\n[[maybe_unused]] static int devLoopMark%s_%s = %s;\n' "$$" "$mark" "$mark" >>"$root/$1"
}

seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >"$saved/ninja.log" 2>&1 || { cat "$saved/ninja.log" >&2; return 1; }
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.1f", ns / 1e9 }'
}

steps() { grep -c '^\[' "$saved/ninja.log" || true; }

echo "machine: nproc $(nproc), $(free -g | awk '/^Mem:/ {print $2}') GB, load $(cut -d' ' -f1-3 /proc/loadavg), ninja -j$jobs"
echo "linker: $(grep -o 'fuse-ld=[a-z]*' "$build/build.ninja" | head -1 || echo default)"
programs=()
for c in "${cases[@]}"; do programs+=("${c##*:}"); done
up_to_date() { if ((plain)); then ninja -C "$build" -j"$jobs" >/dev/null; else ninja -C "$build" -j"$jobs" "${programs[@]}" >/dev/null; fi; }
up_to_date

for ((run = 1; run <= runs; run++)); do
  for c in "${cases[@]}"; do
    f=${c%%:*}
    program=${c##*:}
    change "$f"
    t=$(seconds ninja -C "$build" -j"$jobs" "$program")
    printf '%-70s %-28s %6.1f s (%s steps, load %s)\n' "$f" "$program" "$t" "$(steps)" "$(cut -d' ' -f1 /proc/loadavg)"
    ((plain)) || continue
    change "$f"
    t=$(seconds ninja -C "$build" -j"$jobs")
    printf '%-70s %-28s %6.1f s (%s steps, load %s)\n' "$f" "ninja (everything)" "$t" "$(steps)" "$(cut -d' ' -f1 /proc/loadavg)"
  done
done

restore
trap - EXIT
up_to_date
