/*
 * Holds the scripts that drive one stage, each an independent control whose process returns 1 to
 * stay and 0 to end. The wave scripts share a pattern: wait for the view to reach an area, add the
 * enemies and reserve their slots, then on later ticks poll those slots and react once to each
 * that has ended. Progress goes into Stage4SAVE entries, set to 0 when a step is done. Pointers to
 * statues and Gcpus are looked up in their list before use, because those actors can leave it on
 * their own.
 */
#include "scripts/stage4/stage4_controls.h"

#include "enemies/drifters/banana.h"
#include "enemies/gcpu/gcpu.h"
#include "enemies/motors/motor.h"
#include "enemies/soldiers/trans1.h"
#include "enemies/soldiers/stander1.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "heroes/hits/hits.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "world/effects/pang_effects.h"
#include "world/effects/quake.h"
#include "objects/keys/key_items.h"
#include "world/stage_state.h"
#include "objects/terrain/scenery.h"

namespace {

constexpr char Invulnerable = 4;

// Keeps `gcpu` bound to hero `number` while that hero is in play.
void bindGcpu(Gcpu*& gcpu, int number, int interval, int startTick)
{
  const ScriptHero h = hero(number);
  if (!listed(EnemyList, gcpu)) gcpu = nullptr;
  if (!h.isLive()) {
    gcpu = nullptr;
    return;
  }
  if (gcpu == nullptr) {
    gcpu = new Gcpu(h.object, static_cast<char>(number), interval, startTick, 0);
    EnemyList.addActor(gcpu);
  }
}

}  // namespace

Control1Stage4::Control1Stage4()
{
  // A start tick of 160 applies to Gcpus made with the control; those made later by process get
  // 240 or 255.
  bindGcpu(GcpuCPU, 1, 250, 160);
  bindGcpu(GcpuFAN, 2, 260, 160);
}

char Control1Stage4::process()
{
  bindGcpu(GcpuCPU, 1, 250, 240);
  bindGcpu(GcpuFAN, 2, 260, 255);
  // Both ends are excluded, so the band is ViewY 1171 to 1719.
  const char active = ViewY > 1170 && ViewY < 1720 ? 1 : 0;
  for (Gcpu* g : {GcpuCPU, GcpuFAN})
    if (g != nullptr) g->Active = active;
  return 1;
}

char Control2Stage4::process()
{
  if (ViewX >= 400 || ViewY <= 1850) return 1;
  for (int n : {1, 2}) {
    const ScriptHero h = hero(n);
    if (!h.isLive()) continue;
    Player& p = *h.object;
    // Each pit is 96 wide with both ends included, and the ground between them, X 256 to 327,
    // spares the hero. Y is not tested; the view check above keeps this to the right area.
    const bool inPit = (p.X >= 160 && p.X <= 255) || (p.X >= 328 && p.X <= 423);
    if ((p.Attribute & Invulnerable) != 0 || p.Z >= 490 || !inPit) continue;
    // The whole death entry, so the body bounces on fresh values and cannot be hit again.
    hero_hits::startDeathBounce(p);
    p.Energy = 0;
  }
  return 1;
}

char Control3Stage4::process()
{
  auto passed = [](int n) {
    const ScriptHero h = hero(n);
    return h.isLive() && h.object->X > 1240;
  };
  if (!passed(1) && !passed(2)) return 1;
  // The card is handed the address of entry 2, while entry 1 is this script's own and is cleared
  // at once. Returning 0 keeps a second card from dropping.
  ItemList.addActor(new TelephoneCard(1164, 2226, 0, 1, 52, &Stage4SAVE[2]));
  playSound(35);
  Stage4SAVE[1] = 0;
  return 0;
}

char Control4Stage4::process()
{
  const int s = FirstSlot;
  if (Phase == 0) {
    if (ViewX > 420 && ViewY < 790) {
      ControlList.addControl(new ControlTrans1(442, 1355, 1200, 1500, 3, 1, 40, 2, s, 14965, 1));
      ControlList.addControl(new ControlTrans1(824, 1240, 1100, 1400, 2, 2, 40, 2, s + 1, 14975, 1));
      ControlList.addControl(new ControlStander1(557, 1342, 54, 32, 40, 1, s + 2, 1, 14955));
      ControlList.addControl(new ControlStander1(578, 1272, 96, 48, 40, 1, s + 3, 1, 14975));
      ControlList.addControl(new ControlStander1(406, 1248, 40, 20, 40, 1, s + 4, 1, 14945));
      ControlList.addControl(new ControlMotor(696, 1304, 1, 1, 1, 60, 3, s + 5, 14935, 1));
      // Slots s to s + 5 are reserved in the tick that adds the wave; the tests below first read
      // them on the next tick.
      for (int k = 0; k < 6; ++k) reserve(s + k);
      Phase = 1;
    }
    return 1;
  }
  // The two follow-ups are independent and may come in either order or in one tick. The control
  // ends once both have been sent, without waiting for their enemies to fall.
  if (WaitA != 0 && !slotAlive(s + 5)) {
    ControlList.addControl(new ControlTrans1(442, 1355, 1200, 1500, 3, 1, 40, 2, 0, 14975, 1));
    ControlList.addControl(new ControlTrans1(824, 1240, 1100, 1400, 2, 2, 40, 2, 0, 14975, 1));
    WaitA = 0;
  }
  if (WaitB != 0 && !slotAlive(s + 3)) {
    ControlList.addControl(new ControlMotor(656, 1324, 1, 2, 1, 60, 3, s + 5, 14975, 1));
    ControlList.addControl(new ControlMotor(406, 1248, 1, 1, 1, 60, 3, s + 5, 14975, 1));
    WaitB = 0;
  }
  return WaitA == 0 && WaitB == 0 ? 0 : 1;
}

StatueWave::StatueWave(int firstSlot, int spare, Statue* statue) : FirstSlot(firstSlot), Spare(spare), TheStatue(statue)
{
  EffectList.addActor(statue);
}

template <class First>
void StatueWave::watch(int slots, const Spot* bananas, First first)
{
  for (int k = 0; k < slots; ++k) {
    if (SlotWait[k] == 0 || slotAlive(FirstSlot + k)) continue;
    // Cleared before the reaction runs, so a `first` that returns early is not tried again.
    SlotWait[k] = 0;
    if (k == 0) {
      first();
    } else {
      Enemy2List.addActor(new Banana(bananas[k - 1].x, bananas[k - 1].y));
    }
  }
}

// The statue may have left EffectList already; then nothing is written.
void StatueWave::openStatue()
{
  if (auto* statue = listedAs<Statue>(EffectList, TheStatue)) statue->Break = 1;
}

Control6Stage4::Control6Stage4(int firstSlot, int spare)
    : StatueWave(firstSlot, spare, new Statue(576, 1136, 516, 12, 32, 8, 0))
{
}

char Control6Stage4::process()
{
  const int s = FirstSlot;
  if (Phase == 0) {
    if (ViewX < 550 && ViewY < 400) {
      ControlList.addControl(new ControlTrans1(730, 1100, 900, 1500, 1, 1, 40, 2, s, 14965, 1));
      ControlList.addControl(new ControlMotor(657, 1064, 1, 1, 1, 60, 3, s + 1, 14945, 1));
      ControlList.addControl(new ControlMotor(793, 1084, 1, 1, 2, 60, 3, s + 2, 14925, 1));
      ControlList.addControl(new ControlStander1(703, 1166, 54, 32, 40, 1, s + 3, 1, 14905));
      for (int k = 0; k < 4; ++k) reserve(s + k);
      Phase = 1;
    }
    return 1;
  }
  // Fixed spots in slot order: the two Motors, then the Stander1. They must follow the order of
  // the slots s + 1 to s + 3 above.
  static constexpr Spot Bananas[] = {{617, 1064}, {793, 1084}, {703, 1166}};
  // The way opens however the Trans1 went.
  watch(4, Bananas, [this] {
    openStatue();
    Stage4SAVE[9] = 0;
  });
  return 1;
}

Control7Stage4::Control7Stage4(int firstSlot, int spare)
    : StatueWave(firstSlot, spare, new Statue(584, 1120, 500, 12, 22, 1, 1))
{
}

char Control7Stage4::process()
{
  const int s = FirstSlot;
  if (Phase == 0) {
    if (ViewX < 394 && ViewY < 400) {
      ControlList.addControl(new ControlTrans1(386, 1171, 900, 1500, 1, 1, 40, 2, s, 14965, 1));
      ControlList.addControl(new ControlStander1(449, 1097, 54, 32, 40, 1, s + 1, 1, 14955));
      ControlList.addControl(new ControlStander1(366, 1082, 84, 62, 40, 1, s + 2, 1, 14945));
      for (int k = 0; k < 3; ++k) reserve(s + k);
      Phase = 1;
    }
    return 1;
  }
  static constexpr Spot Bananas[] = {{449, 1097}, {366, 1082}};
  // Only a beaten Trans1 opens the way; a lost one leaves the statue for this visit.
  watch(3, Bananas, [this, s] {
    // slotAlive has already said the slot ended; slotBeaten tells how. If it was not beaten, entry
    // 10 keeps its value, while the two bananas still come as their slots end.
    if (!slotBeaten(s)) return;
    Stage4SAVE[10] = 0;
    openStatue();
  });
  return 1;
}

Control9Stage4::Control9Stage4(int slot) : Slot(slot), TheStatue(new Statue(768, 872, 136, 13, 0, 0, 1))
{
  EffectList.addActor(new EffectItemPang(768, 873, 118, 556, 8, 4));
  EffectList.addActor(TheStatue);
}

char Control9Stage4::process()
{
  if (Phase == 0) {
    if (ViewX > 350 && ViewY < 180) {
      ControlList.addControl(new ControlMotor(779, 964, 1, 1, 1, 60, 3, 0, 14940, 1));
      ControlList.addControl(new ControlStander1(825, 897, 70, 32, 40, 3, Slot, 1, 14940));
      ControlList.addControl(new ControlTrans1(708, 1010, 1100, 1175, 2, 1, 40, 2, 0, 14940, 0));
      ControlList.addControl(new ControlMotor(520, 998, 1, 1, 1, 60, 3, 0, 14940, 1));
      // The other three enemies are added with slot number 0, so they have no part in opening the
      // way.
      reserve(Slot);
      Phase = 1;
    }
    return 1;
  }
  if (slotAlive(Slot)) return 1;
  if (auto* statue = listedAs<Statue>(EffectList, TheStatue)) statue->Break = 1;
  Stage4SAVE[13] = 0;
  return 0;
}

Control10Stage4::Control10Stage4(int slot) : Slot(slot), TheStatue(new Statue(768, 2264, 2270, 13, 12, 1, 1))
{
  // The guard is added directly, with no view test to wait for, so process can poll its slot from
  // the first tick.
  EnemyList.addActor(new Stander1(708, 2305, 70, 32, 40, 0, slot, 1));
  EffectList.addActor(TheStatue);
}

char Control10Stage4::process()
{
  if (slotAlive(Slot)) return 1;
  if (auto* statue = listedAs<Statue>(EffectList, TheStatue)) statue->Break = 1;
  Stage4SAVE[3] = 0;
  return 0;
}

namespace {

struct Rock {
  int x, row, ticks;
};
// Two rocks that drop together when the control's counter equals count.
struct RockFall {
  int count;
  Rock first, second;
};
constexpr RockFall RockFalls[] = {
    {0, {760, 100, 1}, {780, 115, 2}},  {5, {738, 150, 3}, {770, 110, 2}},
    {10, {778, 126, 3}, {778, 114, 2}}, {20, {730, 130, 3}, {780, 104, 2}},
    {30, {728, 108, 3}, {770, 138, 2}},
};

}  // namespace

char ControlCaveStage4::process()
{
  // Quakes come at each multiple of 10 up to 90. At 91 the heroes pay and the control ends, before
  // the counter can reach 100.
  if (counter % 10 == 0) EffectList.addActor(new EffectQuake(1));
  for (const RockFall& fall : RockFalls) {
    if (fall.count != counter) continue;
    for (const Rock& r : {fall.first, fall.second})
      EffectList.addActor(new EffectItemPang(r.x, 1000, r.row, 604, 7, r.ticks));
    playSound(17);
  }
  if (counter > 90) {
    for (int n : {1, 2}) {
      const ScriptHero h = hero(n);
      // Integer division: Energy 100 takes 33 off HP, and Energy below 3 takes nothing. Energy
      // itself is not written here.
      if (h.isLive()) h.object->HP -= h.object->Energy / 3;
    }
    return 0;
  }
  counter += 1;
  return 1;
}
