// The snowball a snowman throws: it flies forward, rising a little, slows down and sinks, and
// bursts on the first hero it touches, against a wall or on the ground.
#pragma once

#include "objects/items/item_base.h"

class SnowBall : public ItemBase {
 public:
  // Thrown from (x, y) at height z (0: the floor there), away to the left when `facing` is 1.
  SnowBall(int x, int y, int z, char facing);

  char process() override;
  void show() override;

  static constexpr char Flying = 97, Bursting = 98, Splashing = 99;
  char Phase = Flying;
  int MoveX = 0;   // 8.8: this tick's move
  int FixedX = 0;  // 8.8
  int SpeedX = 0;  // 8.8: 5 pixels a tick at the throw

 private:
  // A tick of flight, which may end in a burst; false when it has left the view.
  bool fly();
  // Whether it strikes `hero` this tick.
  bool touches(const Realactor& hero) const;
};
