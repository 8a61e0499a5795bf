/*
 * Runs a floor puzzle from one control. Each tick process drops Gcpu pointers that no longer hold,
 * advances the puzzle phase while the view is high enough, and last steps the glow of one palette
 * colour. Phase leads from the switches through a reset and a first step into the walk, where
 * counter holds the letters already out and Index the spot expected next. The glow keeps a phase
 * of its own, started by the switches and by the solved ring, and its final fade decides when the
 * control ends.
 */
#include "scripts/stage4/letter_ring.h"

#include "enemies/gcpu/gcpu.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "platform/pc.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "scripts/stage2/stage2_switch.h"
#include "world/effects/bursts.h"
#include "world/stage_state.h"
#include "objects/terrain/sunk_blocks.h"

namespace {

constexpr int RingFloor = 767;
constexpr uint16_t DacWriteIndex = 0x3C8, DacData = 0x3C9;
constexpr uint8_t GlowColour = 239;

// A channel runs from base at level 0 to base + span at level 100. Both ramps end at 63 in all
// three channels, the DAC's 6-bit maximum, so one can take over from the other at white without a
// jump.
struct Ramp {
  int base[3], span[3];
};
constexpr Ramp Violet{{16, 12, 19}, {47, 51, 44}};
constexpr Ramp Blue{{23, 34, 48}, {40, 29, 15}};

// Straight to the DAC: the master palette keeps the colour's dark base.
void setGlow(const Ramp& ramp, int level)
{
  pc_outb(DacWriteIndex, GlowColour);
  // The DAC takes red, green and blue in this order after the index. Violet at level 50 gives 16 +
  // 23, 12 + 25 and 19 + 22, so 39, 37 and 41.
  for (int c = 0; c < 3; ++c) pc_outb(DacData, static_cast<uint8_t>(ramp.base[c] + ramp.span[c] * level / 100));
}

}  // namespace

LetterStage4::LetterStage4(int spotX, int spotY, int frame) : Row(spotY + BaseHeight - 747)
{
  X = spotX + 9;
  Y = spotY;
  CurFrame = frame;
}

char LetterStage4::process() { return Vanish == 1 ? 0 : 1; }

void LetterStage4::show() { putSprite(X, Row, 14, CurFrame); }

Control5Stage4::Control5Stage4()
{
  constexpr int At[3][2] = {{203, 1560}, {240, 1601}, {168, 1601}};
  for (int k = 0; k < 3; ++k) {
    Switches[k] = new Stage2Switch(At[k][0], At[k][1], 757, 8);
    EffectList.addActor(Switches[k]);
  }
}

void Control5Stage4::setPal1() const { setGlow(Violet, GlowLevel); }
void Control5Stage4::setPal2() const { setGlow(Blue, GlowLevel); }

char Control5Stage4::process()
{
  for (int k = 0; k < 3; ++k) {
    // Membership comes before the HeroNo test: a Gcpu that has left EnemyList may be gone, so its
    // fields must not be read.
    if (!listed(EnemyList, SwitchGcpu[k])) SwitchGcpu[k] = nullptr;
    if (SwitchGcpu[k] != nullptr && !hero(SwitchGcpu[k]->HeroNo).isLive()) SwitchGcpu[k] = nullptr;
  }
  const bool onRing = ViewY < 1100;
  for (Gcpu* g : SwitchGcpu)
    if (g != nullptr) g->Active = onRing ? 1 : 0;
  if (onRing) runPhase();
  glow();
  // Phase 8 is entered with the level at 101, so this holds only after the whole fade. The Gcpus
  // are put to sleep here because no later tick of this control will update Active.
  if (GlowPhase == 8 && GlowLevel == 0) {
    for (Gcpu* g : SwitchGcpu)
      if (g != nullptr) g->Active = 0;
    return 0;
  }
  return 1;
}

void Control5Stage4::pressSwitches()
{
  for (int k = 0; k < 3; ++k) {
    auto* pad = listedAs<Stage2Switch>(EffectList, Switches[k]);
    if (SwitchWait[k] != 1 || pad == nullptr || pad->Down != 1) continue;
    SwitchWait[k] = 0;
    // A later switch in the array brings a smaller number: 280, 210, 140 in PlayMODE 1, otherwise
    // 200, 150, 100.
    const int p = PlayMODE == 1 ? 280 - 70 * k : 200 - 50 * k;
    const int number = pad->PressedBy == 1 ? 1 : 2;
    if (Player* presser = hero(number).object) {
      SwitchGcpu[k] = new Gcpu(presser, static_cast<char>(number), p, p, 1);
      EnemyList.addActor(SwitchGcpu[k]);
    }
    GlowLevel = 0;
    GlowPhase = 1;
  }
  // Tested in the same call as the presses, so the third switch's glow phase 1 is replaced by
  // phase 3 before glow runs.
  if (SwitchWait[0] == 0 && SwitchWait[1] == 0 && SwitchWait[2] == 0) {
    Phase = RING_RESET;
    GlowLevel = 0;
    GlowPhase = 3;
  }
}

bool Control5Stage4::onSpot(int i) const
{
  const Player* w = hero(Walker).object;
  return w != nullptr && w->X >= SpotX[i] && w->X < SpotX[i] + 24 && w->Y >= SpotY[i] && w->Y < SpotY[i] + 16;
}

// Needs a Walker whose object exists; both callers have just had onSpot confirm it. The frame
// follows the order of the walk, not the spot: 16 for the first letter, 23 for the eighth.
void Control5Stage4::showLetter(int i)
{
  Letters[i] = new LetterStage4(SpotX[i], SpotY[i], 16 + counter);
  EffectList.addActor(Letters[i]);
  EffectList.addActor(new EffectItem(SpotX[i], SpotY[i], SpotY[i] + BaseHeight - 753));
  const Player* w = hero(Walker).object;
  playSoundStereo(39, w->X, w->Y, 0);
}

// Any spot may start the ring. Index is left on the spot found, and runPhase moves it on.
char Control5Stage4::isInFirst()
{
  const Player* w = hero(Walker).object;
  if (w == nullptr || w->Z != RingFloor) return 0;
  for (int i = 0; i < 8; ++i) {
    if (!onSpot(i)) continue;
    Index = static_cast<char>(i);
    showLetter(i);
    return 1;
  }
  return 0;
}

char Control5Stage4::isIn() const { return onSpot(Index) ? 1 : 0; }

void Control5Stage4::runPhase()
{
  switch (Phase) {
    case RING_SWITCHES:
      pressSwitches();
      break;
    case RING_RESET:
      counter = 0;
      Phase = RING_FIRST_STEP;
      for (LetterStage4*& letter : Letters) {
        if (auto* shown = listedAs<LetterStage4>(EffectList, letter)) shown->Vanish = 1;
        letter = nullptr;
      }
      break;
    case RING_FIRST_STEP: {
      bool started = false;
      for (int n : {1, 2}) {
        if (started || !hero(n).isLive()) continue;
        // Walker is set before the call because isInFirst reads it. Once hero 1 has started, hero
        // 2 is skipped and Walker stays 1.
        Walker = n;
        started = isInFirst() != 0;
      }
      if (started) {
        Phase = RING_WALK;
        Index = static_cast<char>((Index + 1) % 8);
        counter += 1;
      }
      break;
    }
    case RING_WALK: {
      // A walker gone from play (dead, say) leaves the ring to be started again by whoever is left.
      if (!hero(Walker).isLive()) {
        Phase = RING_RESET;
        break;
      }
      const Player* w = hero(Walker).object;
      // Off the ring's floor the walk starts again; a jump or a wrong spot changes nothing.
      if (w->Z < RingFloor) {
        Phase = RING_RESET;
      } else if (w->Z == RingFloor && isIn() != 0) {
        showLetter(Index);
        if (counter == 7) {
          playSound(35);
          playSound(35);
        }
        // Wraps round the ring: a walk begun on spot 6 goes on to 7, then 0, and ends on 5.
        Index = static_cast<char>((Index + 1) % 8);
        counter += 1;
        if (counter == 8) Phase = RING_SOLVED;
      }
      break;
    }
    case RING_SOLVED:
      EffectList.addActor(new SunkBlock(368, 1656, BaseHeight + 909, 690, 747, 13, 690));
      EffectList.addActor(new SunkBlock(440, 1656, BaseHeight + 909, 690, 747, 13, 690));
      Phase = RING_DONE;
      GlowLevel = 0;
      Stage4SAVE[5] = 0;
      GlowPhase = 7;
      break;
    default:
      break;
  }
}

// The tests for an exact 0, 88 or 100 rely on the step sizes. Phase 1 climbs by 4 to 84 and phase
// 2 comes back by 4 to 0; phase 5 stops at 88, which phase 6 can also divide by 4. A changed step
// or limit must still land on these values.
void Control5Stage4::glow()
{
  int& l = GlowLevel;
  switch (GlowPhase) {
    case 0:
      l = 0;
      break;
    case 1:
      setPal1();
      l += 4;
      if (l > 80) GlowPhase = 2;
      break;
    case 2:
      l -= 4;
      setPal1();
      if (l == 0) GlowPhase = 0;
      break;
    case 3:
      setPal1();
      if (l == 100) GlowPhase = 4; else l += 2;
      break;
    case 4:
      l -= 2;
      setPal2();
      if (l == 0) GlowPhase = 5;
      break;
    case 5:
      setPal2();
      if (l == 88) GlowPhase = 6; else l += 2;
      break;
    case 6:
      l -= 4;
      setPal2();
      if (l == 0) GlowPhase = 5;
      break;
    case 7:
      setPal2();
      l += 1;
      if (l > 100) GlowPhase = 8;
      break;
    case 8:
      l -= 1;
      setPal1();
      break;
    default:
      break;
  }
}
