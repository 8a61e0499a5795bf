// An enemy's own blow against a hero, and its body thrown through the others.
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/enemy_frames.h"

struct BlowSpec {
  EnemyFrameSet set = EnemyFrameSet::Set1;
  int partFromEnd = 0;  // the hot spot's part, counted from the end of CurFrame
  int lead = 10;        // the point tested before the hot spot, this far ahead (facing right also
                        // where the spark goes)
  int heightSlack = 10;
  unsigned char damage = 0;
  char kind = 11;
  // Options of the classes whose blow differs: any attribute but 4 (invulnerable) is hit, in
  // place of bit 0; the spark at the lead point 10 rows lower, of its own kind (-1: `kind`).
  bool hitsUnlessInvulnerable = false;
  bool sparkAtLead = false;
  int sparkKind = -1;
};

// Tests only `target` (nullptr: nothing to hit): its Attribute bit 0, the depth, the height and
// the width at the lead point, then at the hot spot. On a hit the target takes setAttacked,
// its EnergyLossFlag is raised and the spark is made; returns 1, else 0.
char scanBlow(Enemy& enemy, Realactor* target, const BlowSpec& spec);

// A thrown enemy's body: each hittable EnemyList actor it overlaps is knocked away (2, 74); with
// both heroes live, the hero that did not throw it is knocked down (2, 73). With `spark` every
// enemy struck also gets a small spark at its middle. Returns 1 when it struck anything.
char scanThrown(Enemy& enemy, bool spark = false);
