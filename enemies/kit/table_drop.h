// The reactions of the enemies that fall by the shared curve (roach, monitor, key 2): pushed along the
// ground by their frames, and knocked or thrown through the air until they land, each dropping
// into the class's drop state over an edge.
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/enemy_frames.h"

// Where a drop goes: the class's drop state, its fall index and the state it comes back to.
struct DropFields {
  char dropState;
  int& fallIndex;
  char& returnState;

  // Into the drop from `from`, at `index` of the curve.
  void start(Enemy& enemy, char from, int index) const;
};

// Pushed by MoveX along the ground: a wall stops it, an edge drops it (from `from`), else it
// follows the floor. True when it started to drop.
bool pushAlongGround(Enemy& enemy, const DropFields& drop, char from);

// Slid by MoveX through a blow (thrown forward, stepped on, blown away): a wall stops it and it
// is probed where it stands (stood on that floor when `settleWhenBlocked`); over an edge it
// drops. FloorHeight follows the centre probe. True when it started to drop.
bool slideThroughBlow(Enemy& enemy, const DropFields& drop, char from, bool settleWhenBlocked);

// A knock-down or throw through the air, by its frames' motion.
struct KnockFlight {
  char state;
  EnemyFrameSet set;
  int frame;             // first frame; StateTime adds to it
  bool frozenByHitStop;  // else frozen while AttackPause runs
  char shake;            // Shake while frozen by HitStop
  int scanBelow;         // the body strikes others while StateTime is below this
  bool strikePauses;     // a strike freezes it 2 ticks
  int landFrom;          // it may land from this tick on
  int landAt;            // StateTime once it has landed
  int dropAt;            // still flying on this tick: it drops from index 7, landed at landAt once down
};
enum class KnockStep { Frozen, Flying, Dropped, Grounded };
// One tick: frozen; else rises by the frame, moves by it unless a wall stops it, strikes with
// its body and lands, counting StateTime while flying. Once grounded it stays on the floor or
// drops over an edge; the class then counts or ends the state.
KnockStep knockFlightStep(Enemy& enemy, const KnockFlight& flight, const DropFields& drop, char& landed);

// A whole knock-down or throw: the flight, then the count on the ground.
struct KnockCourse {
  KnockFlight flight;
  int deathAt;        // a beaten body dies on this tick once down
  int recoverAfter;   // else it stands once StateTime is past this
  int hittableUntil;  // hittable while StateTime is at most this; -1: never
};
enum class KnockEnd { Going, Dead, Recovered };
// One tick: in the air and out of reach (but for hittableUntil), flying by knockFlightStep; once
// grounded a beaten body dies on deathAt, and past recoverAfter it stands, hittable and on the
// floor, for the class to pick its next state.
KnockEnd knockDownStep(Enemy& enemy, const KnockCourse& knock, const DropFields& drop, char& landed);

// Thrown forward, or blown away, stepped on or thundered: the body slides along the ground by its
// frames and drops over an edge. Thrown, it is frozen by AttackPause, its body strikes others
// while StateTime is below scanBelow (each strike pauses it 2 ticks) and a beaten body dies on
// deathAt; else a beaten body is knocked down at once (knockState).
struct BlowSlide {
  int thrownFrame, blownFrame;  // first frames; StateTime adds to them
  bool settleWhenBlocked;
  int scanBelow;
  int deathAt;
  int thrownUntil, blownUntil;  // it stands once StateTime is past these
  char knockState;
};
// One tick; on Recovered it is hittable again and the class picks its next state.
KnockEnd blowSlideStep(Enemy& enemy, EnemyFrameSet set, const BlowSlide& slide, const DropFields& drop, bool thrown);

// Held by a hero: kept `gap` pixels in front of it at its depth, facing it (turned on the first
// tick only when `turnOnce`), unless the floor there is too high. Nothing moves without a holder.
void keepInFrontOfHolder(Enemy& enemy, const Realactor* holder, bool turnOnce, int gap = 20);

// Held by a hero (`holder`, its target) at `gap` pixels, drawn with `frame`: true once it has been
// held past `limit` ticks, when it breaks free (the holder staggers, state 2) and the class picks
// its state; else the count goes on.
bool heldStep(Enemy& enemy, Realactor* holder, int frame, int gap, int limit);

// Kneed while held: frames from `frame`, sound 4 on the first tick; a beaten enemy is knocked
// down (`knockState`) on tick 9 and the holder lets go at once; after tick 20 it is held again
// (80), hittable.
void catchHitStep(Enemy& enemy, Realactor* holder, int frame, char knockState);
