// The special door of stage 6: five special keys used on its cell open it, it freezes the key's
// user, slides open, walks the user in and asks the stage loop for the special room. Once the
// room has been visited the door is seen closing and stays shut.
#pragma once

#include "engine/actors/actors.h"

class ControlSpecialOpenDoor : public Effectactor {
 public:
  // Open for the room (shut) while Stage6SAVE[22] is 1; closing behind returning heroes once 0.
  ControlSpecialOpenDoor();
  ~ControlSpecialOpenDoor() override;
  char process() override;
  void show() override;

  enum : char { Waiting = 0, Opened = 1, Pause = 2, Sliding = 3, WalkIn = 4, Leaving = 5, Closing = 100, Shut = 200 };

  // The hero (1 or 2) who used the keys, looked up at every use: a level-up replaces the object.
  int User = 0;
  char State = Waiting;
  int WalkX = 303, WalkY = 1550;
  int Size = 0;  // how many rows of the door have slid away, 0 to 60
};

// The special door while it is placed, else null.
extern ControlSpecialOpenDoor* SpDoor;

// The special key used at the special door by hero 1 or 2: the door, when placed, takes that hero
// as its user and opens (whatever it was doing).
void openSpecialDoor(int heroNumber);
