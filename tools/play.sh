#!/usr/bin/env bash
# Builds the game and runs it in a window. Without ZINDLE_DATA it plays the synthetic data set
# that the build writes (the original game data is not part of this project).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target playable
export ZINDLE_DATA="${ZINDLE_DATA:-$PWD/build/data}"
exec ./build/zindle "$@"
