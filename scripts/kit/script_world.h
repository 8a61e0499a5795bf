// What scripts do to the stage around them: the camera pan, runs of Z-map cells, the key place's
// trigger and the respawn warning.
#pragma once

class KeyPlace;

struct PanSteps {
  int right = 2;  // ViewX step while the view is left of the target
  int left = 2;   // ViewX step while it is right of it
  int y = 2;
};
// One tick of the camera pan towards (tx, ty), never past it. The stage's follow gate (CanScroll,
// MoveViewFlagSt3, Stage7MovFlag; null on the stages without one) is held at 0 meanwhile so the
// heroes do not pull the view back. True once the view stands on the target.
// A gate the pan found open is remembered for `scene`, and the release that ends that scene
// (releaseLive, releaseBoth with the scene in their options) opens it again: a scene that forgot to
// would leave the camera still for the rest of the stage. A gate already shut before the pan is the
// scene's own to open.
bool panTo(int tx, int ty, const PanSteps& steps = {}, char* followGate = nullptr, const void* scene = nullptr);
// Opens again every follow gate the pans of `scene` have held since its last release; the gates
// other scenes hold stay as they are.
void giveBackFollowGates(const void* scene);
// Forgets every gate a pan holds without opening it: the scenes that held them were cut off with
// their stage, and the next stage sets its gate itself.
void forgetFollowGates();

// Makes the 8x8 cells from (x0, y0) to (x1, y1), 8 pixels apart, flat at `height`.
void changeZBlock(int x0, int y0, int x1, int y1, int height);

// A cell's first word as a script writes it by hand: flat, split or plain at a height; the second
// word is left as it is. A cell off the map is not written.
enum class CellKind : unsigned short { Plain = 0, Split = 0x4000, Flat = 0x8000 };
void setCell(int column, int row, int height, CellKind kind = CellKind::Flat);

// Starts a key place: it sounds, animates and drops its key a moment later.
void triggerKeyPlace(KeyPlace& place);
