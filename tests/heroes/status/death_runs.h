// The death and pit runs of hero 1 on the high plain of stage 3's course, on whichever machine
// steps the stage (headless or the SDL window). Death: an unseen attacker strikes the hero every
// 20 frames while it is open to blows, marking each loss, until it dies and drops back in. Pit:
// the hero jumps into the deep pit with energy left, is lifted and drops in heavily.
#pragma once


#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "heroes/hits/death_debris.h"
#include "heroes/status_bar.h"
#include "tests/heroes/course_fixture.h"
#include "world/effects/bursts.h"
#include "world/effects/quake.h"
#include "world/stage_state.h"

namespace hero_test {

template <class T>
int count(const EffectProcesslist& list)
{
  int n = 0;
  for (Effectactor* e = list.head; e != nullptr; e = e->next) n += dynamic_cast<T*>(e) != nullptr;
  return n;
}

// Hero 1 on stage 3's course with a life in reserve; `look` traces each pass of the loop, `hands`
// acts before it; the stage ends after `lastFrame`, or earlier where `look` sets NextStage.
template <class Machine>
class HeroRunOn : public HeroCourseOn<Machine> {
 protected:
  template <class Step, class Look, class Hands>
  Trace<Step> play(int lastFrame, Look look, Hands hands)
  {
    Trace<Step> run;
    this->enterCourse();
    PlayerCPU::PlayerNumber = 2;
    ControlList.addControl(new stagetest::FrameProbe([&, lastFrame](int frame) {
      run.take(look(*PlayerCPUPTR, frame));
      if (frame == lastFrame) NextStage = 3;
    }));
    this->runTo(lastFrame, hands);
    return run;
  }
};

// From the course to the high plain at `x`, with the view on the hero (no walkable way leads
// there); stage 1's event is behind the hero, so a pit costs a share of the energy instead of a
// life.
inline void placeOnThePlain(PlayerCPU& h, int x)
{
  Stage1SAVE[21] = 0;
  h.initPosition(x, fixtures::DatasetPlainY + 40);
  ViewX = h.X - 160;
  ViewY = h.Y + h.ViewOffsetY - 100;
}

namespace death_run {

constexpr int HitEvery = 20, LastFrame = 320;

struct Step {
  char state;
  int energy, lives, blink;
  char mood;
  int marks, pieces, puffs;
  bool operator==(const Step&) const = default;
};

// The attacker's blow for this frame, as enemies strike: only a hero open to blows, the loss
// marked; then what the run shows of the hero.
inline Step strike(PlayerCPU& h, int frame)
{
  // The plain is high enough for the pieces to bounce on, and wide enough for the drift.
  if (frame == 1) placeOnThePlain(h, fixtures::DatasetPlainX + 160);
  if (frame % HitEvery == 0 && (h.Attribute & 1) != 0 && h.CurState <= 12) {
    h.setAttacked(20, 1, 74);  // a light blow, whatever its power
    h.EnergyLossFlag = 1;
  }
  return Step{h.CurState, h.Energy, PlayerCPU::PlayerNumber, h.BlinkTime, h.Portrait.Mood,
              count<Deceffect>(StatusEffectList), count<Bounce>(EffectList), count<EffectDieSmall>(EffectList)};
}

}  // namespace death_run

namespace pit_run {

// Right held from the plain's edge with a jump: the walking jump comes down inside the pit.
constexpr int LastFrame = 260, RightFrom = 2, JumpAt = 8, RightTo = 30;

// A little short of the pit's edge.
inline void placeAtTheEdge(PlayerCPU& h) { placeOnThePlain(h, fixtures::DatasetDeepPitX - 30); }

// The keys of the jump, through `press` and `release` of the stage's machine.
inline void steer(int frame, void (*press)(uint8_t), void (*release)(uint8_t))
{
  if (frame == RightFrom) press(P1RightKey);
  if (frame == RightTo) release(P1RightKey);
  if (frame == JumpAt) press(P1JumpKey);
  if (frame == JumpAt + 1) release(P1JumpKey);
}

// Counts the quakes that start, frame by frame.
struct QuakeCounter {
  int quakes = 0;
  bool quaking = false;
  int look()
  {
    const bool now = count<EffectQuake>(EffectList) > 0;
    quakes += now && !quaking;
    quaking = now;
    return quakes;
  }
};

}  // namespace pit_run

}  // namespace hero_test
