// An enemy's own blow against a hero, and its body thrown through the others.
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/enemy_frames.h"

struct BlowSpec {
  EnemyFrameSet set = EnemyFrameSet::Set1;
  int partFromEnd = 0;  // the hot spot's part, counted from the end of CurFrame
  int lead = 10;        // the point tested before the hot spot, this far ahead
  int heightSlack = 10;
  unsigned char damage = 0;
  char kind = 11;
  int sparkLead = -1;   // the spark's column ahead of the hot spot while facing right; -1: at `lead`
  int depthReach = -1;  // the blow's reach in depth beside the target's: -1 the enemy's HalfDepth
  int frameOffset = 0;  // added to CurFrame: classes that draw from a later run of the set
  // Options of the classes whose blow differs: any attribute but 4 (invulnerable) is hit, in
  // place of bit 0; the spark at the lead point 10 rows lower, of its own kind (-1: `kind`).
  bool hitsUnlessInvulnerable = false;
  bool sparkAtLead = false;
  int sparkKind = -1;
  int sparkRow = 0;  // the spark this many rows below the hot spot's row
};

// Whether a blow can land on `target` at all: it takes blows (bit 0 of its Attribute, or with
// `unlessInvulnerable` anything but 4) and stands within reach in depth.
bool blowTargetOpen(const Enemy& enemy, const Realactor* target, int depthReach = -1, bool unlessInvulnerable = false);

// Tests only `target` (nullptr: nothing to hit): its Attribute bit 0, the depth, the height and
// the width at the lead point, then at the hot spot. On a hit the target takes setAttacked,
// its EnergyLossFlag is raised and the spark is made; returns 1, else 0.
char scanBlow(Enemy& enemy, Realactor* target, const BlowSpec& spec);
// The blow whose lead point reaches 14 ahead with 12 rows of height slack, hurting by its power
// (the brawler, the roach, the monitor).
BlowSpec reachingBlow(EnemyFrameSet set, char power, char kind);

// Hero 1, then hero 2, each when live: one swing may strike both. Hero 1's spark stands `lead`
// ahead while facing right, hero 2's on the hot spot. Returns 1 when either was hit.
char scanBlowHeroes(Enemy& enemy, BlowSpec spec);

// A thrown enemy's body: each hittable EnemyList actor it overlaps is knocked away (2, 74); with
// both heroes live, the hero that did not throw it is knocked down (2, 73). Each enemy struck
// may also get a spark (ThrownSpark). Returns 1 when it struck anything.
enum class ThrownSpark {
  None,
  AtBody,    // a small spark (11) at the thrown body's own middle
  Ahead,     // a big spark (13) 40 ahead of the thrown body's own middle
};
char scanThrown(Enemy& enemy, ThrownSpark spark = ThrownSpark::None);
