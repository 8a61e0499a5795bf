#include "scripts/stage7/note_bridge.h"

#include <algorithm>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"

namespace {

constexpr int NoteSample = 75, UpFrame = 68, DownFrame = 69;
constexpr int BridgeTop = 332;

struct Step {
  int x, period;
};
// The first six notes of the piano's scale.
constexpr Step kSteps[6] = {{1488, 1712}, {1504, 1524}, {1520, 1356}, {1536, 1280}, {1552, 1140}, {1568, 1016}};

}  // namespace

Piano_WAY::Piano_WAY(int x, int startY, int targetY, char state, int period, int top)
    : State(state), PicY(startY << 8), TargetY(targetY), Period(period), Top(top)
{
  X = x;
  Y = Row;
  CurFrame = state == WAY_REST ? DownFrame : UpFrame;
  StateCount = 0;
}

char Piano_WAY::isIn(int x, int y, int z) const
{
  return z == Top && x >= X && x < X + 16 && y >= Row && y < Row + Depth ? 1 : 0;
}

void Piano_WAY::sound() const { playSoundStereoOct(NoteSample, X, Y, Period, 0); }

char Piano_WAY::process()
{
  bool on = false;
  for (int n = 1; n <= 2; ++n)
    if (const ScriptHero h = hero(n); h.isLive() && isIn(h.object->X, h.object->Y, h.object->Z)) on = true;
  switch (State) {
    case WAY_DROP:
      CurFrame = UpFrame;
      if ((PicY >> 8) >= TargetY) {
        State = WAY_LAND;
        StateCount = 0;
      } else {
        PicY = std::min(PicY + 512 + 16 * StateCount, TargetY << 8);
      }
      StateCount += 1;
      break;
    case WAY_SOUND:
      CurFrame = DownFrame;
      if (StateCount == 0) sound();
      if (!on) {
        State = WAY_REST;
        StateCount = 0;
      } else {
        StateCount += 1;
      }
      break;
    case WAY_REST:
      CurFrame = UpFrame;
      if (on) {
        State = WAY_SOUND;
        StateCount = 0;
      }
      break;
    case WAY_LAND:
      if (StateCount >= 15) {
        State = WAY_REST;
        StateCount = 0;
        break;
      }
      CurFrame = StateCount < 5 ? UpFrame : DownFrame;
      if (StateCount == 5) sound();
      StateCount += 1;
      break;
    default: break;
  }
  return 1;
}

void Piano_WAY::show() { showBackFrame(X, PicY >> 8, CurFrame); }

void raiseNoteBridge() { changeZBlock(1488, 1088, 1576, 1120, BridgeTop); }

void buildNoteBridge(int step)
{
  EffectList.addActor(new Piano_WAY(kSteps[step].x, 800, 1062, Piano_WAY::WAY_DROP, kSteps[step].period, BridgeTop));
}
