// Compiled into every program that links the game (the game, the tests, the benchmarks), not into
// the game's libraries: a static library leaves out what nothing names, and nothing below names the
// front end. So the floors' hooks are in place before main, and before any test builds a stage
// without the program's start-up.
#include "frontend/flow/stage_services.h"

namespace {
[[maybe_unused]] const bool HooksInstalled = (installFrontEndServices(), true);
}
