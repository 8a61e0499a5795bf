#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Arguments are passed to ctest, which then runs after the whole build (say, -R to pick tests).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
jobs=$(nproc)
# Ninja keeps every core busy to the build's end, across targets. A build directory made earlier
# with another generator is configured afresh.
if [ -f build-test/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build-test/CMakeCache.txt; then
  rm -rf build-test/CMakeCache.txt build-test/CMakeFiles
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZINDLE_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if (($#)); then
  cmake --build build-test -j"$jobs"
  exec ctest --test-dir build-test --output-on-failure --no-tests=error -j"$jobs" "$@"
fi
# The test player's tests (label "player") play the game for minutes each, the whole game from
# the logo longest of all: the suite lasts as long as they do. They need only the game, the player
# and the programs they start, so these are built first and the plays start at once. The rest of
# the build runs beside them at a lower priority, so that the plays keep their cores; then the
# other tests, at the usual priority (the window tests' keys and stick keep the wall clock's time).
# The plays are all entries of the tests folder, whose own directory keeps their ctest logs apart.
cmake --build build-test -j"$jobs" --target test_player
ctest --test-dir build-test/tests --output-on-failure --no-tests=error -j"$jobs" -L '^player$' \
  >build-test/player-tests.log 2>&1 &
plays=$!
status=0
nice -n 10 cmake --build build-test -j"$jobs" || status=$?
if ((status == 0)); then
  ctest --test-dir build-test --output-on-failure --no-tests=error -j"$jobs" -LE '^player$' || status=$?
fi
played=0
wait "$plays" || played=$?
cat build-test/player-tests.log
if ((status != 0)); then
  exit "$status"
fi
exit "$played"
