// The actor base classes: every moving or drawn object of a stage is an Actor, run once a frame
// by the process list that owns it and drawn in depth order by ShowList.
#pragma once

#include <cstdint>

class Actor {
 public:
  virtual ~Actor() = default;
  // 0 asks the owning list to delete the actor.
  virtual char process() = 0;
  virtual void show() = 0;

  int X = 0;  // world x in pixels
  int Y = 0;  // depth row in pixels, also the draw-sort key (larger is nearer)
};

class Chipactor : public Actor {
 public:
  Chipactor* showNext = nullptr;  // link of the draw list, used only by ShowList
  int StateCount = 0;             // a tick counter whose use is the subclass's
  char Flip = 0;                  // 0 faces right, 1 faces left (drawn mirrored)
  int CurFrame = 0;
};

// Actors that can be hit: heroes, enemies, bosses. Kept on EnemyList or Enemy2List; the heroes
// are held by their own pointers.
class Realactor : public Chipactor {
 public:
  Realactor() = default;

  char process() override;
  void show() override;
  // The hit notifications return the damage taken. By default a blow does nothing, while body
  // blows, throws, thunder and grabs take effect as pending states.
  virtual char setAttacked(char power, char facing, char kind);
  virtual char setBodyAttacked(char power, char state);
  virtual char setThrowAttacked(char power, char state);
  virtual char setThunderAttacked(char power);
  virtual char setCatched(char side);
  // Run by its list wherever it stands. Otherwise only actors inside the window around the view
  // run; one whose own moves carry it out of the window while the heroes cannot follow would
  // never come back.
  virtual bool runsOutsideView() const { return false; }

  Realactor* next = nullptr;     // process-list link
  Realactor* Partner = nullptr;  // enemy: the hero it chases; hero: the enemy it holds or last hit
  int BodyHeight = 0;            // hit box height above the feet
  int HalfWidth = 0;
  int HalfDepth = 0;
  int Z = 0;            // height of the feet above the ground plane
  int FloorHeight = 0;  // floor height under the actor, from the Z map
  // 0 not hittable, 1 hittable, 3 hittable with an attack frame active, 4 invulnerable;
  // bit 0 is what the hit scans test.
  char Attribute = 0;
  int Energy = 0;  // heroes: energy
  int HP = 0;      // heroes: energy change pending for the status display; enemies: hit points
  char HittableBy1 = 0, HittableBy2 = 0;  // cleared when that hero's swing hits, re-armed after
  char InAir = 0;
  char NextState = 0;  // pending state (0 none), committed at the start of the next process()
  char CurState = 0;
  int StateTime = 0;          // ticks since the last committed state
  int MoveX = 0, MoveY = 0;   // movement of this tick, 8.8 fixed point
  int InfoSlot = 0;           // slot in EnemyInfo, 0 for none
  int Gems = 0;               // heroes: gems; enemies: what the item drop is asked for
  char EnergyLossFlag = 0;    // set to 1 by an enemy whose blow reaches this actor
  int FixedX = 0, FixedY = 0;          // position in 8.8; X and Y are their integer parts
  int WalkSpeedX = 0, WalkSpeedY = 0;  // 8.8
  unsigned short FloorProbe[3] = {};   // floor heights left of, under and right of the actor
  int HitStop = 0;      // ticks the actor freezes after being hit
  int AttackPause = 0;  // ticks the actor freezes after its own blow lands
  char Shake = 0;       // shake amplitude in pixels while HitStop runs
};

class Itemactor : public Chipactor {
 public:
  Itemactor* next = nullptr;
};

class Effectactor : public Chipactor {
 public:
  Effectactor* next = nullptr;
};

// Breakable scenery and the hint characters. The hit fields live in the base because the hit
// scans and the item weapons read them without knowing the class.
class Backactor : public Chipactor {
 public:
  // Only the power matters to the scenery classes; returns the damage taken (0 by default).
  virtual char setAttacked(char power, char kind, char facing);

  Backactor* next = nullptr;
  char State = 0;        // meaning per class
  int BodyHeight = 0;
  int HalfWidth = 0;
  int Depth = 0;         // the object occupies the depth rows Y to Y + Depth
  int FloorHeight = 0;   // the object's height z as the hit scans see it
  char HittableBy1 = 0, HittableBy2 = 0;
};
