// Stage 1 as placed, headless on the synthetic data set, with hero 1 in play: the first key when
// the view moves in, the diode room cleared through the diodes' own ends, and the brawler by the
// first conveyor coming back without a slot after its full respawn delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "enemies/drifters/diod.h"
#include "enemies/soldiers/trans1.h"
#include "engine/input/keyboard.h"
#include "engine/audio/sound_effects.h"
#include "sound/kmx_mixer.h"
#include "scripts/stage1/stage1_keys.h"
#include "scripts/stage1/stage1_waves.h"
#include "tests/scripts/script_fixture.h"
#include "objects/items/pickups.h"
#include "objects/keys/key_items.h"

namespace {

using scripttest::ScriptFixture;

class Stage1Run : public ScriptFixture {
 protected:
  // Stage 1 from its beginning with hero 1, every byte as a new game has it; with its samples
  // on the sound card when asked.
  void enterStage1(bool sound = false)
  {
    boot();
    if (sound) startSound();
    initKey1PType1();
    stagetest::buildHeroes(true, false);
    StartPoint = 0;
    enter(1);
  }
  // Keeps hero 1 alive through long runs among enemies.
  static void keepAlive() { PlayerCPUPTR->Energy = PlayerCPUPTR->MaxEnergy; }
  template <class T>
  T* itemAt(int x, int y)
  {
    for (T* t : members<T>(ItemList))
      if (t->X == x && t->Y == y) return t;
    return nullptr;
  }
};

// The sample each mixer channel was last started on (a short effect may be over already).
std::set<const uint8_t*> channelSamples()
{
  std::set<const uint8_t*> out;
  for (int c = 0; c < 16; ++c)
    if (const KMXChannel* ch = KMXGetChannel(static_cast<uint8_t>(c))) out.insert(ch->start);
  return out;
}

TEST_F(Stage1Run, WalkingRightBringsTheFirstKeyOnce)
{
  enterStage1(true);
  ASSERT_EQ(count<ControlKey1Stage1>(ControlList), 1);
  press(P1RightKey);
  int firedAt = 0, viewAtFire = 0;
  for (int t = 1; t <= 600 && firedAt == 0; ++t) {
    const int before = ViewX;
    tick();
    keepAlive();
    if (count<ControlKey1Stage1>(ControlList) == 0) firedAt = t, viewAtFire = before;
  }
  release(P1RightKey);
  ASSERT_GT(firedAt, 0);
  EXPECT_GT(ViewX, 150);
  EXPECT_LE(viewAtFire, 151) << "it fires on the first tick the view is past 150";
  EXPECT_EQ(Stage1SAVE[1], 0);
  // The key place sounds on its second tick.
  const std::set<const uint8_t*> before = channelSamples();
  tick();
  std::set<const uint8_t*> sounding;
  for (const uint8_t* s : channelSamples())
    if (!before.count(s)) sounding.insert(s);
  tick(58);
  EXPECT_EQ(itemAt<KeyDisk>(300, 1160), nullptr);
  tick(1);
  KeyDisk* key = itemAt<KeyDisk>(300, 1160);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->kind, 55);
  playSound(51);
  EXPECT_EQ(sounding.count(KMXGetChannel(static_cast<uint8_t>(Channel))->start), 1u) << "sound 51";
  TearDown();

  // The next visit: no key script, the key where it was left.
  const char bytes[2] = {Stage1SAVE[0], Stage1SAVE[1]};
  boot();
  Stage1SAVE[0] = bytes[0], Stage1SAVE[1] = bytes[1];
  initKey1PType1();
  stagetest::buildHeroes(true, false);
  StartPoint = 0;
  enter(1);
  EXPECT_EQ(count<ControlKey1Stage1>(ControlList), 0);
  EXPECT_EQ(count<KeyPlace>(EffectList), 1) << "the diode room's only";
}

TEST_F(Stage1Run, TheDiodRoomClearsToItsKeyAndEnergy)
{
  enterStage1();
  PlayerCPUPTR->initPosition(1000, 700);
  lookAt(1000, 700 + PlayerCPUPTR->ViewOffsetY);
  // The diode states: coming down, and bursting as when a hero lands on it.
  constexpr char DropIn = 3, Stepped = 73;
  int clearedAt = 0, stepped = 0;
  for (int t = 1; t <= 8000 && clearedAt == 0; ++t) {
    tick();
    keepAlive();
    // Every diode that has come down is landed on and ends in its own burst.
    for (Diod* d : members<Diod>(Enemy2List))
      if (d->CurState != DropIn && d->CurState != Stepped && d->NextState == 0) d->NextState = Stepped, ++stepped;
    if (count<ControlKey2Stage1>(ControlList) == 0) clearedAt = t;
  }
  EXPECT_EQ(stepped, 16);
  ASSERT_GT(clearedAt, 0) << "diodes left: " << aliveInRange(9, 24);
  EXPECT_EQ(Stage1SAVE[17], 0);
  EXPECT_NE(itemAt<ItemEnergy2>(911, 663), nullptr);
  tick(60);
  KeyDisk* key = itemAt<KeyDisk>(836, 662);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->kind, 56);
}

TEST_F(Stage1Run, TheFirstBrawlerLeavesEnergyAndComesBackWithoutASlot)
{
  enterStage1();
  PlayerCPUPTR->initPosition(700, 1124);
  lookAt(700, 1124 + PlayerCPUPTR->ViewOffsetY);
  ASSERT_NE(steerAs<Trans1>(2), nullptr);
  ASSERT_TRUE(defeat(2));
  int handedOver = 0;
  for (int t = 1; t <= 3 && handedOver == 0; ++t) {
    tick();
    if (count<Control1Stage1>(ControlList) == 0) handedOver = t;
  }
  ASSERT_GT(handedOver, 0);
  EXPECT_NE(itemAt<ItemEnergy1>(768, 1092), nullptr);
  ControlTrans1* respawner = nullptr;
  for (ControlTrans1* r : members<ControlTrans1>(ControlList))
    if (std::get<0>(r->stored) == 765 && std::get<1>(r->stored) == 1124) respawner = r;
  ASSERT_NE(respawner, nullptr);
  int back = 0;
  bool slotless = false;
  for (int t = 1; t <= 15100 && back == 0; ++t) {
    const std::vector<Trans1*> before = members<Trans1>(EnemyList);
    tick();
    keepAlive();
    if (listed(ControlList, respawner)) continue;
    back = t;
    for (Trans1* e : members<Trans1>(EnemyList))
      if (std::find(before.begin(), before.end(), e) == before.end()) slotless = e->InfoSlot == 0;
  }
  // Its first call came in the hand-over's tick; the 15002nd builds the brawler.
  EXPECT_EQ(back, 15001);
  EXPECT_TRUE(slotless);
}

}  // namespace
