#include "scripts/stage6/special_door.h"

#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "scripts/kit/script_heroes.h"
#include "world/stage_state.h"

ControlSpecialOpenDoor* SpDoor = nullptr;

namespace {

constexpr int DoorSample = 66;
constexpr int FullSize = 60;

}  // namespace

ControlSpecialOpenDoor::ControlSpecialOpenDoor()
{
  X = 1088;
  Y = 1000;
  if (Stage6SAVE[22] == 0) {
    State = Closing;
    Size = FullSize;
  }
  SpDoor = this;
}

ControlSpecialOpenDoor::~ControlSpecialOpenDoor()
{
  if (SpDoor == this) SpDoor = nullptr;
}

char ControlSpecialOpenDoor::process()
{
  switch (State) {
    case Opened: {
      char noWait1 = 0, noWait2 = 0;
      freeze(User, {noWait1, noWait2}, {.setStand = false, .markHere = true});
      State = Pause;
      StateCount = 0;
      break;
    }
    case Pause:
      if (++StateCount > 100) {
        State = Sliding;
        StateCount = 0;
      }
      break;
    case Sliding:
      if (StateCount == 0) playSound(DoorSample);
      ++Size;
      ++StateCount;
      if (Size >= FullSize) {
        State = WalkIn;
        StateCount = 0;
      }
      break;
    case WalkIn:
      walkTo(User, WalkX, WalkY);
      State = Leaving;
      StateCount = 0;
      break;
    case Leaving:
      if (++StateCount > 30) ChangeStageToEvent = 1;
      break;
    case Closing:
      if (StateCount == 0) playSound(DoorSample);
      ++StateCount;
      --Size;
      if (Size <= 1) {
        State = Shut;
        StateCount = 0;
      }
      break;
    case Shut:
      Size = 0;
      break;
    default:
      break;
  }
  return 1;
}

void ControlSpecialOpenDoor::show()
{
  putSizeChangeSprite2(280, 1192, 14, 67, Size);
  putSprite(280, 1192, 14, 66);
}

void openSpecialDoor(int heroNumber)
{
  if (SpDoor == nullptr) return;
  SpDoor->User = heroNumber;
  SpDoor->State = ControlSpecialOpenDoor::Opened;
}
