// The letter ring: the switches and their Gcpus, the walk round the eight spots, the steps it
// raises and the colour it pulses.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "enemies/gcpu/gcpu.h"
#include "engine/maps/zmap.h"
#include "platform/machine.h"
#include "scripts/stage2/stage2_switch.h"
#include "scripts/stage4/letter_ring.h"
#include "tests/scripts/script_fixture.h"
#include "tests/stages/key_steering.h"
#include "objects/terrain/sunk_blocks.h"

namespace {

using scripttest::ScriptFixture;
using Ring = Control5Stage4;

class LetterRing : public ScriptFixture {
 protected:
  void SetUp() override
  {
    ScriptFixture::SetUp();
    enterBare(4, true, true, 200, 1540, 120, 1590);
    ViewY = 1000;
    Stage4SAVE[5] = 1;
    ring = std::make_unique<Ring>();
  }
  void press(int k, char by)
  {
    ring->Switches[k]->Down = 1;
    ring->Switches[k]->PressedBy = by;
  }
  // The ring open: every switch pressed, by hero 1.
  void open()
  {
    for (int k = 0; k < 3; ++k) press(k, 1);
    ring->process();
    ASSERT_EQ(ring->Phase, Ring::RING_RESET);
  }
  // Hero n on spot i at height z, then a tick of the puzzle.
  void stepOn(int n, int i, int z = 767)
  {
    Player& p = *hero(n).object;
    p.X = ring->SpotX[i] + 5;
    p.Y = ring->SpotY[i] + 5;
    p.Z = z;
    ring->process();
  }
  std::vector<int> lettersShown() const
  {
    std::vector<int> frames;
    for (LetterStage4* l : ring->Letters) frames.push_back(l != nullptr ? l->CurFrame : 0);
    return frames;
  }
  static std::array<int, 3> dac239()
  {
    const uint8_t* dac = pc::video_frame().dac;
    return {dac[239 * 3], dac[239 * 3 + 1], dac[239 * 3 + 2]};
  }
  std::unique_ptr<Ring> ring;
};

TEST_F(LetterRing, EachSwitchWakesAGcpuOnItsPresserRisingByThePlayerCount)
{
  for (char mode : {1, 2}) {
    SCOPED_TRACE(static_cast<int>(mode));
    PlayMODE = mode;
    ring = std::make_unique<Ring>();
    EnemyList.delList();
    for (int k = 0; k < 3; ++k) {
      press(k, static_cast<char>(k == 1 ? 2 : 1));
      ring->process();
      ASSERT_NE(ring->SwitchGcpu[k], nullptr);
      const int p = mode == 1 ? 280 - 70 * k : 200 - 50 * k;
      EXPECT_EQ(ring->SwitchGcpu[k]->Interval, p);
      EXPECT_EQ(ring->SwitchGcpu[k]->StateCount, p);
      EXPECT_EQ(ring->SwitchGcpu[k]->HeroNo, k == 1 ? 2 : 1);
      EXPECT_EQ(ring->SwitchGcpu[k]->Active, 1);
    }
    EXPECT_EQ(ring->Phase, Ring::RING_RESET);
    EXPECT_EQ(ring->GlowPhase, 3);
  }
}

TEST_F(LetterRing, AWalkClockwiseFromAnySpotSpellsTheWordAndRaisesTheSteps)
{
  open();
  ring->process();  // the reset
  stepOn(1, 5);
  ASSERT_EQ(ring->Phase, Ring::RING_WALK);
  // A wrong spot and a jump over the right one change nothing.
  stepOn(1, 0);
  stepOn(1, 6, 800);
  EXPECT_EQ(ring->Index, 6);
  EXPECT_EQ(ring->counter, 1);
  for (int i : {6, 7, 0, 1, 2, 3, 4}) stepOn(1, i);
  EXPECT_EQ(lettersShown(), (std::vector<int>{19, 20, 21, 22, 23, 16, 17, 18}));
  EXPECT_EQ(ring->Letters[0]->X, 209);
  EXPECT_EQ(ring->Letters[0]->Row, 1536 + BaseHeight - 747);
  EXPECT_EQ(ring->Phase, Ring::RING_SOLVED);
  EXPECT_EQ(count<SunkBlock>(EffectList), 0);
  ring->process();
  auto steps = members<SunkBlock>(EffectList);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0]->X, 368);
  EXPECT_EQ(steps[1]->X, 440);
  EXPECT_EQ(steps[0]->height, 690);
  EXPECT_EQ(Stage4SAVE[5], 0);
  EXPECT_EQ(ring->GlowPhase, 7);
}

TEST_F(LetterRing, FallingOffTheRingWipesTheLettersAndTheWalkStartsAgain)
{
  open();
  ring->process();
  for (int i : {2, 3, 4}) stepOn(1, i);
  ASSERT_EQ(ring->counter, 3);
  std::vector<LetterStage4*> shown;
  for (LetterStage4* l : ring->Letters)
    if (l != nullptr) shown.push_back(l);
  stepOn(1, 5, 700);
  EXPECT_EQ(ring->Phase, Ring::RING_RESET);
  ring->process();
  for (LetterStage4* l : shown) EXPECT_EQ(l->Vanish, 1);
  EXPECT_EQ(lettersShown(), std::vector<int>(8, 0));
  EXPECT_EQ(ring->counter, 0);
  // Hero 1 is off the ring, so hero 2 starts the new walk, and wraps from spot 7 to 0.
  PlayerCPUPTR->Z = 700;
  stepOn(2, 7);
  EXPECT_EQ(ring->Walker, 2);
  stepOn(2, 0);
  EXPECT_EQ(ring->Letters[0]->CurFrame, 17);
}

// The walker leaving play halfway round (its death over, say) would hold the ring for the rest of
// the visit; the walk starts again and the hero still in play spells the word.
TEST_F(LetterRing, AWalkerGoneFromPlayLeavesTheRingToTheOtherHero)
{
  open();
  ring->process();
  for (int i : {2, 3, 4}) stepOn(1, i);
  ASSERT_EQ(ring->counter, 3);
  CPUIsLive = 0;
  ring->process();
  EXPECT_EQ(ring->Phase, Ring::RING_RESET);
  ring->process();
  EXPECT_EQ(lettersShown(), std::vector<int>(8, 0));
  for (int k = 0; k < 8; ++k) stepOn(2, (5 + k) % 8);
  EXPECT_EQ(ring->Walker, 2);
  EXPECT_EQ(ring->Phase, Ring::RING_SOLVED);
}

// The same on the frame loop with hero 2 played by its keys: from the spot it stands on it walks
// the ring round and spells the word in the visit its partner left.
TEST_F(LetterRing, AWalkerGoneFromPlayLeavesTheRingToTheOtherHerosPlayer)
{
  open();
  ring->process();
  for (int i : {2, 3, 4}) stepOn(1, i);
  ASSERT_EQ(ring->counter, 3);
  const Ring& listedRing = *ring;
  ControlList.addControl(ring.release());
  CPUIsLive = 0;
  tick(2);
  initKey2PType4();  // player 2's keys apart from player 1's
  stagetest::KeySteering player2(2);
  for (int k = 0; k < 8; ++k) {
    const int i = (6 + k) % 8;  // hero 2 stands on spot 6
    SCOPED_TRACE(i);
    ASSERT_TRUE(listed(ControlList, &listedRing));
    const int x = listedRing.SpotX[i] + 12, y = listedRing.SpotY[i] + 8;
    bool there = false;
    for (int t = 0; t < 300 && !there; ++t) {
      there = player2.toward(*PlayerFANPTR, x, y, 3);
      tick();
      PlayerFANPTR->Energy = PlayerFANPTR->MaxEnergy;
    }
    ASSERT_TRUE(there) << "hero 2 at " << PlayerFANPTR->X << ", " << PlayerFANPTR->Y << " z " << PlayerFANPTR->Z;
  }
  tick();
  EXPECT_EQ(Stage4SAVE[5], 0) << "the word is spelt";
}

TEST_F(LetterRing, TheWalkerIsFollowedAcrossALevelUp)
{
  open();
  ring->process();
  stepOn(1, 0);
  levelUp(1);
  stepOn(1, 1);
  EXPECT_EQ(ring->counter, 2);
}

TEST_F(LetterRing, TheColourPulsesOnTheDacWhateverTheView)
{
  struct Case {
    bool blue;
    int level;
    std::array<int, 3> rgb;
  } cases[] = {
      {false, 0, {16, 12, 19}}, {true, 0, {23, 34, 48}}, {false, 100, {63, 63, 63}}, {true, 100, {63, 63, 63}},
      {false, 50, {39, 37, 41}},
  };
  for (const Case& c : cases) {
    ring->GlowLevel = c.level;
    c.blue ? ring->setPal2() : ring->setPal1();
    EXPECT_EQ(dac239(), c.rgb) << c.blue << " " << c.level;
  }
  // Away from the ring a press is not looked at, but the glow goes on.
  ViewY = 1100;
  press(0, 1);
  ring->GlowPhase = 3;
  ring->GlowLevel = 0;
  for (int i = 0; i < 50; ++i) ring->process();
  EXPECT_EQ(ring->SwitchGcpu[0], nullptr);
  EXPECT_EQ(ring->SwitchWait[0], 1);
  EXPECT_EQ(ring->GlowLevel, 100);
  ring->process();
  EXPECT_EQ(ring->GlowPhase, 4);
  EXPECT_EQ(dac239(), (std::array<int, 3>{63, 63, 63}));
}

TEST_F(LetterRing, AfterTheSolutionTheColourFadesAndTheScriptEndsWithTheGcpusAsleep)
{
  open();
  ring->GlowPhase = 7;
  ring->GlowLevel = 0;
  ring->Phase = Ring::RING_DONE;
  int ticks = 0;
  while (ring->process() == 1 && ticks < 1000) ++ticks;
  EXPECT_EQ(ticks, 201);
  EXPECT_EQ(dac239(), (std::array<int, 3>{16, 12, 19}));
  for (Gcpu* g : ring->SwitchGcpu) EXPECT_EQ(g->Active, 0);
}

}  // namespace
