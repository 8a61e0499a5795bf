// The common base of every enemy and of the bosses that have a body: probes of the Z map at
// three points across the actor and the tests that decide whether a move, a fall or a landing
// is possible.
#pragma once

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"

class Enemy : public Realactor {
 public:
  // Each enemy class sets every field itself; the base only cleans up after it.
  Enemy() = default;
  // Forgets the enemy wherever others may still hold it (EnemyInfo, the heroes' Partner) and
  // frees a respawner that was never handed to ControlList.
  ~Enemy() override;

  // The hit spark of one of the enemy's own blows: type 11 small, 13 big, anything else none.
  virtual void createEnemyEffect(int x, int y, int row, char type);

  // Each probe fills FloorProbe with the floor heights at FootHalfWidth left of, at and right of
  // a point: the position after this tick's move in x, in y, in both, or the position itself.
  void getHeightX();
  void getHeightY();
  void getHeightXY();
  void getHeight();

  // Tests on the last probes against Z; each returns 1 or 0.
  char canMove();        // no probe more than 6 above Z: a step up to 6 pixels is walkable
  char canMoveinAir();   // no probe above Z
  char canFall();        // every probe more than 6 below Z
  // The tests below also stand the enemy on the highest probe when they return 1.
  char canStandGround();       // any probe at or above Z
  char canMoveLeftNotFall();   // left probe within 6 of Z, the others not more than 6 above
  char canMoveRightNotFall();  // right probe within 6 of Z, the others not more than 6 above
  char canMoveNotFall();       // every probe within 6 of Z
  // Z and FloorHeight become the highest probe, unconditionally.
  void setCurHeight();

  // A new enemy at (x, y), standing on the floor there.
  void placeOnFloor(int x, int y);
  // The hit box and the side probes' distance.
  void setBox(int bodyHeight, int halfWidth, int halfDepth, int footHalfWidth);

  int FootHalfWidth = 0;  // x distance of the side probes from the centre
  // State memory: where to go back to after a fall or a jump, and where a decision came from.
  char OldState = 0;
  // The respawner of an enemy placed without a slot; owned by the enemy until its death or
  // loss hands it to ControlList.
  Enemycontrol* Respawner = nullptr;

 private:
  void probeAt(int x, int y);
  int highestProbe() const;
};
