// The six headings that the floating and sliding enemies (the diodes, the banana) move on: right
// or left, each drifting down, level or up. Neighbours of heading h are h + 1 and h + 5 (mod 6),
// h + 3 is its opposite. Such an enemy keeps to floor of exactly its own height.
#pragma once

#include <array>

#include "engine/actors/actors.h"

struct HeadingStep {
  int x, y;  // 8.8 per tick; a positive y moves down the screen
};
using HeadingRing = std::array<HeadingStep, 6>;

inline constexpr HeadingRing DiodAccel = {{{128, 64}, {128, 0}, {128, -64}, {-128, -64}, {-128, 0}, {-128, 64}}};
inline constexpr HeadingRing BananaAccel = {{{256, 64}, {256, 0}, {256, -64}, {-256, -64}, {-256, 0}, {-256, 64}}};

// The floor under the actor's fixed position moved by `step`.
int floorAhead(const Realactor& actor, HeadingStep step);
// The step leads onto floor of exactly the actor's Z.
bool levelStep(const Realactor& actor, HeadingStep step);

// The hero to aim at: in a two-player game the nearer in x (hero 2 on a tie), live or not, as
// long as its object exists; else the first live hero; with neither, `current` stays.
Realactor* aimTarget(int x, Realactor* current);

struct Aim {
  int heading;
  char flip;
};
// The heading toward `target` from (x, y): its side, then up or down when it lies outside the
// depth dead band `band`, level when inside.
Aim aimHeading(int x, int y, const Realactor& target, int band);

// The first exactly level heading of h + 1, h + 5, h + 2, h + 4, h + 3 (nearest first, alternating
// sides, reverse last), or -1 when the actor is boxed in.
int levelTurn(const Realactor& actor, const HeadingRing& ring, int heading);
