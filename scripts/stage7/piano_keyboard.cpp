/*
 * Runs the piano puzzle: ControlPianoKeyboard::process() lets the keys look for a hero standing on
 * them, and a fresh press sounds and, while listening, goes to the front of History. Once the
 * history equals the answer, solve() opens the wall and ends the listening. The play button leads
 * through a pan of the view into the demonstration, which presses the same keys through their Demo
 * flag but records nothing, and then back to listening.
 */
#include "scripts/stage7/piano_keyboard.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "enemies/piano/piano.h"
#include "engine/actors/enemy_control.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"
#include "scripts/stage7/puzzle_answers.h"
#include "world/stage_state.h"
#include "objects/terrain/elevators.h"

namespace {

constexpr char BackBank = 14;
constexpr int NoteSample = 75, DoneSound = 35, HoldTicks = 17;
constexpr int WallHeight = 9999, OpenHeight = 700;

struct KeyRow {
  int x, period, top;
};
// The row index is the key's number in History, PassData and PlayData and in makeKey(), so rows
// can't be moved alone. Keys 0 to 7 lie side by side, 32 apart; keys 8 to 12 straddle their
// borders, 12 higher.
constexpr KeyRow kKeys[ControlPianoKeyboard::KeyCount] = {
    {896, 1712, 628}, {928, 1524, 628}, {960, 1356, 628}, {992, 1280, 628}, {1024, 1140, 628},
    {1056, 1016, 628}, {1088, 907, 628}, {1120, 856, 628}, {920, 1616, 640}, {952, 1440, 640},
    {1016, 1208, 640}, {1048, 1076, 640}, {1080, 960, 640},
};

// A wide key loses the columns a narrow one covers: key 0 spans x 896 to 927 and key 8 starts at
// 920, so its last 8 columns are cut. Key 7 meets no narrow key and has no cut.
std::unique_ptr<PianoKeyboard> makeKey(int k)
{
  const KeyRow& r = kKeys[k];
  switch (k) {
    case 0: case 3: return std::make_unique<PianoKey1>(r.x, r.period, r.top);
    case 1: case 4: case 5: return std::make_unique<PianoKey2>(r.x, r.period, r.top);
    case 2: case 6: return std::make_unique<PianoKey3>(r.x, r.period, r.top);
    case 7: return std::make_unique<PianoKey4>(r.x, r.period, r.top);
    default: return std::make_unique<PianoKey5>(r.x, r.period, r.top);
  }
}

void bindStand(bool event)
{
  for (int n = 1; n <= 2; ++n) {
    const ScriptHero h = hero(n);
    if (h.table != nullptr) h.table[1] = event ? h.standEvent2 : h.stand;
  }
}

}  // namespace

const PianoKeyShape PianoShape1{32, 80, false, true, {{11, 0, 74}, {12, 23, 39}}, 2};
const PianoKeyShape PianoShape2{32, 80, true, true, {{11, 0, 74}, {13, 0, 39}, {12, 23, 39}}, 3};
const PianoKeyShape PianoShape3{32, 80, true, false, {{11, 0, 74}, {13, 0, 39}}, 2};
const PianoKeyShape PianoShape4{32, 80, false, false, {{11, 0, 74}}, 1};
const PianoKeyShape PianoShape5{16, 40, false, false, {{66, 1, 34}}, 1};

template <const PianoKeyShape& Shape>
char PianoKeyOf<Shape>::isIn(int x, int y, int z)
{
  const int dx = x - X, dy = y - Y;
  if (z != Top || dx < 0 || dx >= Shape.width || dy < 0 || dy >= Shape.depth) return 0;
  if (dy < 40 && ((Shape.cutLeft && dx < 8) || (Shape.cutRight && dx >= 24))) return 0;
  return 1;
}

template <const PianoKeyShape& Shape>
void PianoKeyOf<Shape>::show()
{
  for (int i = 0; i < Shape.partCount; ++i) {
    const auto& part = Shape.parts[i];
    putSprite(X + part.dx, Y - Top + BaseHeight + part.dy, BackBank, part.sprite);
  }
}

template class PianoKeyOf<PianoShape1>;
template class PianoKeyOf<PianoShape2>;
template class PianoKeyOf<PianoShape3>;
template class PianoKeyOf<PianoShape4>;
template class PianoKeyOf<PianoShape5>;

bool PianoKeyboard::heroOn(int number)
{
  const ScriptHero h = hero(number);
  return h.isLive() && isIn(h.object->X, h.object->Y, h.object->Z) != 0;
}

// A press lasts 17 more calls and then until no hero is on the key, so standing still gives one
// note. With nobody on it, a demonstrated key is up on the 18th call after its press, before the
// next entry 20 ticks on.
char PianoKeyboard::process()
{
  if (Pressed == 0) {
    if (!heroOn(1) && !heroOn(2)) {
      if (Demo == 0) return 0;
      Demo = 0;
    }
    playSoundStereoOct(NoteSample, X, Y, Period, 0);
    Pressed = 1;
    Hold = 0;
    return 1;
  }
  if (Hold < HoldTicks) {
    Hold += 1;
  } else if (!heroOn(1) && !heroOn(2)) {
    Pressed = 0;
  }
  return 0;
}

ControlPianoKeyboard::ControlPianoKeyboard(char solved) : Solved(solved), State(PIANO_FREE)
{
  Y = 1;
  // Zeros would read as presses of key 0, and the answer's first note would count as already
  // played.
  std::memset(History, NoKey, sizeof History);
  if (solved == 0) {
    makeblock(1);
    State = PIANO_LISTEN;
  }
  Button = new PlayButton(1160, 968, 634, 63);
  EffectList.addActor(Button);
  for (int k = 0; k < KeyCount; ++k) Keys[k] = makeKey(k);
}

void ControlPianoKeyboard::makeblock(char block)
{
  const int height = block != 0 ? WallHeight : OpenHeight;
  // Row 114 gets columns 100 and 99, row 115 gets 99 and 98: the shared column leaves no diagonal
  // gap.
  for (int i = 0; i < 6; ++i) {
    if (ZTILEATTR* cell = zCell(100 - i, 114 + i)) {
      cell->Height2 = static_cast<unsigned short>(height);
      cell->Height1 |= 0x4000;
    }
    setCell(99 - i, 114 + i, height);
  }
}

void ControlPianoKeyboard::runKeys(bool record)
{
  for (int k = 0; k < KeyCount; ++k) {
    // process() comes first in the test because the keys must run even when nothing is recorded.
    // Two presses in one tick enter in key order, the higher number as the newer.
    if (Keys[k]->process() == 0 || !record) continue;
    std::memmove(History + 1, History, HistoryLength - 1);
    History[0] = static_cast<char>(k);
  }
}

bool ControlPianoKeyboard::answered() const
{
  // History[19], the oldest note, meets PassData[0]. Wrong notes before the last 20 don't matter.
  for (int i = 0; i < HistoryLength; ++i)
    if (History[HistoryLength - 1 - i] != stage7::PassData[i]) return false;
  return true;
}

void ControlPianoKeyboard::solve()
{
  makeblock(0);
  // The history still matches in the next tick; staying in PIANO_LISTEN would add the actors below
  // again.
  State = PIANO_FREE;
  playSound(DoneSound);
  playSound(DoneSound);
  Stage7SAVE[6] = 0;
  ControlList.addControl(new ControlPiano(874, 916, 60, 40, 0, 0, 0, RespawnWarningCount));
  ControlList.addControl(new ControlPiano(1182, 916, 80, 30, 0, 0, 0, RespawnWarningCount));
  ControlList.addControl(new ControlPiano(1010, 960, 70, 30, 0, 0, 0, RespawnWarningCount));
  EffectList.addActor(new Elevator2(856, 912, 912, 648, 682, 44, 2));
  EffectList.addActor(new Elevator2(1160, 912, 912, 660, 690, 44, 1));
}

char ControlPianoKeyboard::process()
{
  switch (State) {
    case PIANO_FREE: runKeys(false); break;
    case PIANO_LISTEN:
      runKeys(true);
      if (answered()) {
        solve();
      } else if (Armed != 0 && Button->Pressed != 0) {
        State = PIANO_PAN;
        Stage7MovFlag = 0;
        // The button must be seen released while listening before it can start another
        // demonstration.
        Armed = 0;
        bindStand(true);
      } else if (Armed == 0 && Button->Pressed == 0) {
        Armed = 1;
      }
      break;
    case PIANO_PAN:
      // Down to column 868 at 2 a tick; a view already left of it jumps there.
      if (panTo(868, 508, {.right = INT_MAX / 2, .left = 2, .y = 1}, &Stage7MovFlag, this)) {
        State = PIANO_DEMO;
        StateCount = 0;
      }
      break;
    case PIANO_DEMO:
      // Counts 0 to 599 play entries 0 to 29. Demo is set before runKeys(), so the key sounds in
      // this same tick.
      if (StateCount % 20 == 0) {
        const char note = stage7::PlayData[StateCount / 20];
        if (note != stage7::Rest) Keys[static_cast<int>(note)]->Demo = 1;
      }
      runKeys(false);
      StateCount += 1;
      if (StateCount / 20 > 29) {
        State = PIANO_LISTEN;
        Stage7MovFlag = 1;
        bindStand(false);
      }
      break;
    default: break;
  }
  return 1;
}

void ControlPianoKeyboard::show()
{
  for (auto& key : Keys)
    if (key->Pressed != 0) key->show();
}
