// The stage content is the floor that sees every other game floor, so it fills in the hooks
// through which the lower floors call up: the heroes' reach into items, keys and doors, the
// bridge guards of key 59, the belts' chips, and the upper part of a reset of the stage's state.
#pragma once

void installStageHooks();
