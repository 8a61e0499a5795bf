#!/usr/bin/env bash
# How much of the game the test player's three whole-game scripts reach. Builds the game with gcov's
# counts (build-cov/, its own build directory), records the one-hero, the two-hero and the pad-join
# scripts with autoplay on copies of the data set, throws away the counts that recording left, replays each
# script through the built zindle headless, and prints per game folder the functions run out of
# all, then the files of enemies/, scripts/ and bosses/ that no replay entered.
#   tools/coverage.sh [-j jobs]     (the scripts and their replays are kept in build-cov/coverage/)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
if [ "${1:-}" = "-j" ] && [ -n "${2:-}" ]; then
  jobs=$2
fi
./tools/install-deps.sh
root=$PWD
build=$root/build-cov
# The build's own output (the compiler's notes and all) goes to build-cov/build.log.
mkdir -p "$build"
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PROJECT_INCLUDE="$root/tools/coverage.cmake" &&
  cmake --build "$build" -j"$jobs" --target zindle autoplay dataset titlexy vzsetup_dat; } >"$build/build.log" 2>&1; then
  tail -n 30 "$build/build.log" >&2
  exit 1
fi

work=$build/coverage
rm -rf "$work"
mkdir -p "$work"
# The runs, named by runs[] and started last, each writing <what><run>.log.
runs=(1 2 pad)
wait_runs() {
  for n in "${!runs[@]}"; do
    if ! wait "${pids[n]}"; then
      echo "$1 of run ${runs[n]} failed; see $work/$1${runs[n]}.log" >&2
      exit 1
    fi
  done
}
run_args() {
  case $1 in
    pad) echo --pad-join ;;
    *) echo --heroes "$1" ;;
  esac
}
fresh_data() {
  rm -rf "$work/data$1"
  cp -r "$build/data" "$work/data$1"
}

# The scripts, recorded side by side; each run saves games into its own copy of the data.
pids=()
for run in "${runs[@]}"; do
  fresh_data "$run"
  # shellcheck disable=SC2046  # the run's arguments are split on purpose
  ZINDLE_PRESENTER=headless ZINDLE_DATA="$work/data$run" \
    "$build/tests/autoplay" $(run_args "$run") "$work/keys$run.txt" >"$work/autoplay$run.log" 2>&1 &
  pids+=($!)
done
wait_runs autoplay

# Only the replays count: gcov's runtime adds each exiting program's counts to the files.
find "$build" -name '*.gcda' -delete
pids=()
for run in "${runs[@]}"; do
  fresh_data "$run"
  ZINDLE_PRESENTER=headless ZINDLE_DATA="$work/data$run" ZINDLE_INPUT="$work/keys$run.txt" \
    "$build/zindle" >"$work/replay$run.log" 2>&1 &
  pids+=($!)
done
wait_runs replay

# Every object of the game's floors, entered or not: an object without counts reads as never run.
folders="heroes objects enemies play scripts bosses stages frontend world engine"
objects=()
for folder in $folders; do
  while IFS= read -r -d '' gcno; do
    objects+=("$gcno")
  done < <(find "$build/CMakeFiles/z$folder.dir" -name '*.gcno' -print0)
done
(cd "$work" && gcov --stdout --json-format "${objects[@]}" 2>/dev/null) |
  python3 tools/coverage_table.py "$root" "$work/functions-not-run.txt" $folders
