// Headless, on the synthetic data set: hero 1 on stage 3's course with gloves and bombs in its
// inventory, steered with its preset's keys on the virtual keyboard. It opens the item bar, turns
// it to the speed glove and uses it, jabs, selects the bombs and throws them to the last, and is
// hit in the middle of using a second glove. The trace, the ring and the frame hashes are the same
// on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/video/screen.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "tests/engine/actor_fakes.h"
#include "tests/fixtures/art/effect_art.h"
#include "tests/heroes/course_fixture.h"

namespace {

using stagetest::FrameProbe;

constexpr char Glove = 35, Bomb = 32, Thunder = 31;
constexpr char HitState = 11;
constexpr int ItemRunLastFrame = 900;

class ItemRun : public hero_test::HeroCourseStage {
 protected:
  struct Step {
    char state, flag, selected, hand;
    int barCount, handCount, gloveTime;
    bool operator==(const Step&) const = default;
  };
  struct Run {
    std::vector<Step> steps;
    std::vector<uint64_t> hashes;
    std::vector<std::pair<int, int>> ring;  // codes and amounts from the selection, at the end
    bool gloveJabbed = false, iconListed = false;
    size_t jabBlows = 0;
    int heatBeforeJabs = -1, heatDuringJabs = -1;  // heat and heat to come, the most while jabbing  // the blows an enemy standing in reach took from the gloved jabs
    int iconColour = -1;  // the middle of the glove's timer icon in the status area
    int bombsLeft = -1, gloveAfterUse = -1, glovesAfterHit = -1;
    char handAfterBombs = 0;
    int flagAfterHit = -1;
  };

  // The player's steps, each taken once the one before has shown its effect.
  enum class Phase { Open, TurnToGlove, UseGlove, Jab, OpenForBombs, TurnToBombs, UseBombs, Throw, OpenAgain, TurnAgain, UseAgain, Done };

  static void tap(uint8_t key, std::vector<uint8_t>& releases)
  {
    press(key);
    releases.push_back(key);
  }

  Run play()
  {
    Run run;
    enterCourse();
    ItemSelectScreen& bar = *PlayerCPUPTR->ItemScreen;
    bar.addItem(Bomb, 2);
    bar.addItem(Glove, 2);
    // Something strikes the hero while the second glove's use plays.
    ControlList.addControl(new fakes::FakeControl({"strike", -1, [] {
      PlayerCPU* h = PlayerCPUPTR;
      if (h != nullptr && h->ItemScreen->UseRequest != 0 && h->ItemScreen->BarCount == 20 && h->SpeedGloveTime != 0 &&
          h->ItemScreen->getNumberItem(Bomb) == 0)
        h->NextState = HitState;
    }}));
    ControlList.addControl(new FrameProbe([&](int frame) {
      const PlayerCPU& h = *PlayerCPUPTR;
      const ItemSelectScreen& b = *h.ItemScreen;
      run.hashes.push_back(pc::frame_hash(pc::video_frame()));
      run.steps.push_back({h.CurState, CPUItemFlag, b.CurItem->Code, h.HandItem, b.BarCount, h.HandItemCount,
                           h.SpeedGloveTime});
      if (frame == ItemRunLastFrame) NextStage = 3;
    }));

    Phase phase = Phase::Open;
    fakes::EnemyDouble* foe = nullptr;
    std::vector<uint8_t> releases;
    int wait = 0;
    auto turnTo = [&](char code, Phase next) {
      if (CPUItemFlag == 1 && bar.BarCount >= 11 && bar.TurnDirection == 0 && bar.UseRequest == 0) {
        if (bar.CurItem->Code == code)
          phase = next;
        else if (wait++ % 4 == 0)
          tap(P1JumpKey, releases);
      }
    };
    for (int frame = 1; end() == StagePass::Go && frame <= ItemRunLastFrame + 1; ++frame) {
      for (uint8_t k : releases) release(k);
      releases.clear();
      PlayerCPU& h = *PlayerCPUPTR;
      switch (phase) {
        case Phase::Open:
        case Phase::OpenForBombs:
        case Phase::OpenAgain:
          if (h.CurState == 1 && CPUItemFlag == 0 && h.NextState == 0) {
            tap(P1ItemKey, releases);
            phase = static_cast<Phase>(static_cast<int>(phase) + 1);
            wait = 0;
          }
          break;
        case Phase::TurnToGlove: turnTo(Glove, Phase::UseGlove); break;
        case Phase::TurnToBombs: turnTo(Bomb, Phase::UseBombs); break;
        case Phase::TurnAgain: turnTo(Glove, Phase::UseAgain); break;
        case Phase::UseGlove:
        case Phase::UseBombs:
        case Phase::UseAgain:
          if (bar.UseRequest == 0 && CPUItemFlag == 1) {
            if (wait >= 0) tap(P1AttackKey, releases);
            wait = -1;
          } else if (CPUItemFlag == 0 && h.CurState == 1 && h.NextState == 0 && wait == -1) {
            wait = 0;
            if (phase == Phase::UseGlove) {
              run.gloveAfterUse = bar.getNumberItem(Glove);
              run.iconListed = h.ItemTimeList.head != nullptr;
              foe = new fakes::EnemyDouble(h.X + 20, h.Y, h.Z);
              EnemyList.addActor(foe);
              phase = Phase::Jab;
            } else {
              phase = phase == Phase::UseBombs ? Phase::Throw : Phase::Done;
            }
          }
          break;
        case Phase::Jab:
          run.gloveJabbed = run.gloveJabbed || h.CurState == 100;
          if (run.heatBeforeJabs < 0) run.heatBeforeJabs = h.Heat + h.HeatDelta;
          run.heatDuringJabs = std::max(run.heatDuringJabs, h.Heat + h.HeatDelta);
          if (++wait % 3 == 0 && wait < 30) tap(P1AttackKey, releases);
          if (wait > 60 && h.CurState == 1) {
            run.jabBlows = foe->blows.size();
            phase = Phase::OpenForBombs;
          }
          break;
        case Phase::Throw:
          if (h.HandItem == Thunder && h.CurState == 1) {
            run.handAfterBombs = h.HandItem;
            run.bombsLeft = bar.getNumberItem(Bomb);
            phase = Phase::OpenAgain;
          } else if (h.CurState == 1 && ++wait % 10 == 0) {
            press(P1JumpKey);
            press(P1AttackKey);
            releases = {P1JumpKey, P1AttackKey};
          }
          break;
        case Phase::Done:
          if (run.flagAfterHit < 0) {
            run.flagAfterHit = CPUItemFlag;
            run.glovesAfterHit = bar.getNumberItem(Glove);
          }
          break;
      }
      tick();
      if (phase == Phase::Jab && run.iconColour < 0) run.iconColour = VirtualBuffer[(20 + 4) * SCREEN_STRIDE + 4 + 4];
    }
    EXPECT_NE(end(), StagePass::Go);
    EXPECT_EQ(phase, Phase::Done);
    const ItemNode* n = PlayerCPUPTR->ItemScreen->CurItem;
    do {
      run.ring.emplace_back(n->Code, n->Amount);
      n = n->next;
    } while (n != PlayerCPUPTR->ItemScreen->CurItem);
    TearDown();
    return run;
  }
};

TEST_F(ItemRun, GloveJabsBombsToTheLastAndAHitDuringAUseTheSameWayEveryRun)
{
  const Run first = play();
  EXPECT_EQ(first.gloveAfterUse, 1);
  EXPECT_TRUE(first.iconListed);
  EXPECT_EQ(first.iconColour, fixtures::effect_mark(113));
  EXPECT_TRUE(first.gloveJabbed);
  EXPECT_GE(first.jabBlows, 3u);
  EXPECT_EQ(first.heatDuringJabs, first.heatBeforeJabs) << "the gloved jabs add no heat";
  EXPECT_EQ(first.handAfterBombs, Thunder);
  EXPECT_EQ(first.bombsLeft, 0);
  // The hit closed the bar and the second glove was not used up.
  EXPECT_EQ(first.flagAfterHit, 0);
  EXPECT_EQ(first.glovesAfterHit, 1);
  std::vector<std::pair<int, int>> real;
  for (const auto& e : first.ring)
    if (e.first < 38) real.push_back(e);
  EXPECT_EQ(real, (std::vector<std::pair<int, int>>{{Glove, 1}, {Thunder, 0}, {30, 0}}));
  bool hit = false;
  for (const Step& s : first.steps) hit = hit || s.state == HitState;
  EXPECT_TRUE(hit);

  const Run second = play();
  EXPECT_EQ(first.steps, second.steps);
  EXPECT_EQ(first.hashes, second.hashes);
  EXPECT_EQ(first.ring, second.ring);
}

}  // namespace
