// The locks of the world: using a key at its lock cell opens the place, with a lift and an
// opened-door picture where the place has them, and records it in the stage's flag bytes.
#pragma once

// What the key of `code` opens. Keys 61 and 62 open their doors through their stage scripts, and
// a code without a lock opens nothing.
void KeyProcess(int code);
// The pair of brawlers that keep coming back once key 59 opens the bridge: the enemies stand on
// the floor above this one, so the stage content fills this in at start-up (installStageHooks).
extern void (*AddBridgeGuardsPTR)();

// The lift and the opened-door picture of the lock of `code` (none for a lock without them), and
// the raised floor of the first lift; flag bytes untouched. Also how a stage is built with the
// lock already open.
void buildOpenedLock(int code);

// The flag bytes of a key: the byte its pick-up clears and the lock byte its use clears (null
// where there is none), and the arrow sign that points at the lock while it is closed.
struct KeyBytes {
  char* pick;
  char* lock;
  int arrowX, arrowY, arrowRow;  // arrowRow 0: no sign
};
KeyBytes keyBytes(int code);
