// The level-up: the show while the stage stands still, the jingle and its hold with the CD, the
// next level's graphics and object, the swap the stage loop makes, and what the partner, the
// enemies, the inventory and the item timers are left with.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/cd_audio.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "heroes/items/timed_items.h"
#include "heroes/moves/hero_moves.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "tests/heroes/attacks/grab_double.h"
#include "tests/heroes/move_fixture.h"
#include "tests/play/stage_machine.h"
#include "world/effects/bursts.h"
#include "world/effects/captions.h"
#include "objects/items/weapons.h"
#include "world/stage_state.h"

namespace {

using hero_test::HeroMoves;
using stagetest::cdAudioCommands;

class LevelUp : public HeroMoves {
 public:
  void SetUp() override
  {
    HeroMoves::SetUp();
    Stage6SAVE[21] = 1;
    FrameCount = 60;
    CDTrackNumber = 3;
    CurTimeCount = OldTimeCount = 0;
  }
  void TearDown() override
  {
    if (cdOn) {
      cdRelease();
      pc::cdrom().insert("");
    }
    CDMusicFlag = 0;
    HeroMoves::TearDown();
  }

  // Hero `index` of level class L standing at (x, 60).
  template <class CPULevel, class FANLevel>
  Player* make(int index, int x = 100)
  {
    if (index == 1) return standing(makeCPU<CPULevel>(x, 60), x, 60);
    return standing(makeFAN<FANLevel>(x, 60), x, 60);
  }
  Player* levelOne(int index, int x = 100) { return make<PlayerCPULevel1, PlayerFANLevel1>(index, x); }

  // The data set's disc in the drive, its table read, CD music on.
  void withDisc()
  {
    if (cdOn) cdRelease();
    pc::reset_machine(nullptr);
    const std::string sheet = fixtures::disc_save(dir.string(), "ZINDLE", fixtures::dataset_disc_tracks());
    ASSERT_TRUE(pc::cdrom().insert(sheet));
    cdOn = true;
    startCDAudio();
    ASSERT_EQ(CDMusicFlag, 1);
    pc::cdrom().clear_requests();
  }

  // Whether a colour from `first` to `last` is in the picture `draw` makes on a cleared screen.
  bool draws(int first, int last, auto draw)
  {
    std::fill(screen.begin(), screen.end(), graphics_test::kMarker);
    draw();
    return std::any_of(screen.begin(), screen.end(), [&](unsigned char p) { return p >= first && p <= last; });
  }

  static int bursts()
  {
    int n = 0;
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next) n += dynamic_cast<EffectEnemyDie*>(e) != nullptr;
    return n;
  }

  // Frames until hero `index`'s object is replaced (at most `limit`); -1 if it never is.
  int framesToSwap(int index, int limit = 400)
  {
    const Player* old = heroByIndex(index);
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (heroByIndex(index) != old) return i;
    }
    return -1;
  }

  bool cdOn = false;
};

TEST_F(LevelUp, FiftyGemsPlayTheShowThenTheNextLevelStandsWithItsGraphicsAndTheSameInventory)
{
  struct Case {
    int index, showFrames, poseBase;
  };
  for (Case c : {Case{1, 155, 865}, Case{2, 164, 866}}) {
    SCOPED_TRACE(c.index);
    tintByLevel();
    Player* h = levelOne(c.index);
    h->Energy = 10;
    ItemSelectScreen* items = h->ItemScreen;
    items->addItem(32, 4);
    items->addKey(55, 1);
    h->Gems = 50;
    frame();
    ASSERT_EQ(h->CurState, 63);
    EXPECT_EQ(h->Gems, 0);
    EXPECT_EQ(PauseFlag, 1);

    auto body = [&](int row) {
      return draws(levelBodyColour(c.index, row, 0), levelBodyColour(c.index, row, hero_test::BodySprites - 1),
                   [&] { heroByIndex(c.index)->show(); });
    };
    auto portrait = [&](int row) {
      return draws(levelPortraitColour(c.index, row, 0), levelPortraitColour(c.index, row, 1),
                   [&] { putFixedSprite(50, 50, static_cast<char>(c.index + 1), 0); });
    };
    int portraitFrom = 0, bodyFrom = 0, frames = 0;
    while (heroByIndex(c.index) == h && frames < 400) {
      frame();
      ++frames;
      if (heroByIndex(c.index) == h) {
        EXPECT_EQ(h->CurState, 63);
        EXPECT_EQ(h->CurFrame, c.poseBase + frames - 1);
        EXPECT_EQ(PauseFlag, 1);
      }
      if (portraitFrom == 0 && portrait(1)) portraitFrom = frames;
      if (bodyFrom == 0 && body(1)) bodyFrom = frames;
    }
    EXPECT_EQ(frames, c.showFrames);
    EXPECT_EQ(portraitFrom, c.showFrames - 1);
    EXPECT_EQ(bodyFrom, c.showFrames);

    Player* next = heroByIndex(c.index);
    EXPECT_EQ(next->Level, 2);
    EXPECT_EQ(next->CurState, 64);
    EXPECT_EQ(next, c.index == 1 ? static_cast<Player*>(NextPlayerCPUPTR) : NextPlayerFANPTR);
    EXPECT_EQ(next->ItemScreen, items);
    EXPECT_EQ(items->Owner, next);
    EXPECT_EQ(items->getNumberItem(32), 4);
    EXPECT_EQ(items->getNumberKey(55), 1);
    EXPECT_EQ(next->Gems, 0);
    EXPECT_EQ(next->X, 100);
    frame();
    EXPECT_EQ(next->CurState, 1);
    EXPECT_EQ(next->LastAction, 64);
    EXPECT_EQ(PauseFlag, 0);
    for (int i = 0; i < 250; ++i) frame();
    EXPECT_EQ(next->Energy, 76) << "10 and the 200 given, up to the new ceiling";
    dropHero(c.index);
    EffectList.delList();
  }
}

TEST_F(LevelUp, TheShowsCaptionGemAndBurstsWalkRoundTheHero)
{
  Player* h = levelOne(1);
  h->Gems = 50;
  frame();
  std::vector<std::pair<int, int>> points;  // offsets of each new burst from the hero
  int captions = 0;
  for (int st = 0; st < 100; ++st) {
    std::vector<const Effectactor*> old;
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next) old.push_back(e);
    frame();
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next) {
      if (std::find(old.begin(), old.end(), e) != old.end()) continue;
      if (dynamic_cast<EffectEnemyDie*>(e) != nullptr) {
        EXPECT_EQ(st % 6, 0) << st;
        EXPECT_GT(st, 35);
        points.emplace_back(e->X - h->X, st);
      } else if (dynamic_cast<EffectLevelUpGem*>(e) != nullptr || dynamic_cast<EffectLevelUpLetter*>(e) != nullptr) {
        EXPECT_EQ(st, 20);
        ++captions;
      }
    }
  }
  EXPECT_EQ(captions, 2);
  // Ticks 36 to 96: the ellipse from its back right point round and on.
  const std::vector<int> dx = {-30, -60, -30, 0, 30, 60, 30, 0, -30, -60, -30};
  ASSERT_EQ(points.size(), dx.size());
  for (size_t i = 0; i < dx.size(); ++i) EXPECT_EQ(points[i].first, dx[i]) << points[i].second;
}

// Which level comes next: the special room's switch (byte 21 of stage 6's flags) sends every
// level to the special one; level 5 only ever goes there.
TEST_F(LevelUp, TheNextLevelFollowsTheSpecialRoomsSwitch)
{
  struct Case {
    int index;
    Player* (LevelUp::*make)(int, int);
    char byte21;
    bool byGems;
    char next;
  };
  const Case cases[] = {
      {1, &LevelUp::make<PlayerCPULevel1, PlayerFANLevel1>, 1, true, 2},
      {1, &LevelUp::make<PlayerCPULevel2, PlayerFANLevel2>, 1, true, 3},
      {2, &LevelUp::make<PlayerCPULevel3, PlayerFANLevel3>, 1, false, 4},
      {1, &LevelUp::make<PlayerCPULevel4, PlayerFANLevel4>, 1, false, 5},
      {2, &LevelUp::make<PlayerCPULevel5, PlayerFANLevel5>, 1, false, SpecialLevel},
      {1, &LevelUp::make<PlayerCPULevel2, PlayerFANLevel2>, 0, true, SpecialLevel},
      {2, &LevelUp::make<PlayerCPULevel1, PlayerFANLevel1>, 0, false, SpecialLevel},
  };
  for (const Case& c : cases) {
    Player* h = (this->*c.make)(c.index, 100);
    SCOPED_TRACE(testing::Message() << "hero " << c.index << " level " << int(h->Level) << " switch " << int(c.byte21));
    Stage6SAVE[21] = c.byte21;
    if (c.byGems) {
      h->Gems = h->NextLevelGem;
    } else {
      h->NextState = 63;
      h->ActCount = 0;
    }
    ASSERT_GT(framesToSwap(c.index), 0);
    EXPECT_EQ(heroByIndex(c.index)->Level, c.next);
    frame();
    EXPECT_EQ(heroByIndex(c.index)->CurState, 1);
    dropHero(c.index);
    EffectList.delList();
  }
}

template <class Level>
bool isA(const Player* hero)
{
  return dynamic_cast<const Level*>(hero) != nullptr;
}

// Every level-up of both heroes: the new object is the next level's class with that level's
// energy ceiling and gem target, and takes over the old one's place, facing, height, energy (the
// 200 given still pending) and inventory. Levels 1 to 4 grow by their gems; level 5 only by the
// special room's forced level-up.
TEST_F(LevelUp, EachLevelUpBuildsTheNextLevelsObjectKeepingPlaceEnergyAndInventory)
{
  struct Case {
    int index;
    Player* (LevelUp::*make)(int, int);
    bool (*isNext)(const Player*);
    char next;
    int maxEnergy, nextLevelGem, gemTarget;
  };
  const Case cases[] = {
      {1, &LevelUp::make<PlayerCPULevel1, PlayerFANLevel1>, isA<PlayerCPULevel2>, 2, 76, 130, 130},
      {1, &LevelUp::make<PlayerCPULevel2, PlayerFANLevel2>, isA<PlayerCPULevel3>, 3, 108, 280, 280},
      {1, &LevelUp::make<PlayerCPULevel3, PlayerFANLevel3>, isA<PlayerCPULevel4>, 4, 164, 500, 500},
      {1, &LevelUp::make<PlayerCPULevel4, PlayerFANLevel4>, isA<PlayerCPULevel5>, 5, 216, 100000, 0},
      {1, &LevelUp::make<PlayerCPULevel5, PlayerFANLevel5>, isA<PlayerCPULevelSp>, SpecialLevel, 216, 100000, 0},
      {2, &LevelUp::make<PlayerCPULevel1, PlayerFANLevel1>, isA<PlayerFANLevel2>, 2, 76, 130, 130},
      {2, &LevelUp::make<PlayerCPULevel2, PlayerFANLevel2>, isA<PlayerFANLevel3>, 3, 108, 280, 280},
      {2, &LevelUp::make<PlayerCPULevel3, PlayerFANLevel3>, isA<PlayerFANLevel4>, 4, 164, 500, 500},
      {2, &LevelUp::make<PlayerCPULevel4, PlayerFANLevel4>, isA<PlayerFANLevel5>, 5, 216, 100000, 0},
      {2, &LevelUp::make<PlayerCPULevel5, PlayerFANLevel5>, isA<PlayerFANLevelSp>, SpecialLevel, 216, 100000, 0},
  };
  for (const Case& c : cases) {
    Player* h = (this->*c.make)(c.index, 120);
    SCOPED_TRACE(testing::Message() << "hero " << c.index << " level " << int(h->Level));
    h->Flip = 1;
    h->Energy = 30;
    ItemSelectScreen* items = h->ItemScreen;
    items->addItem(33, 2);
    if (h->Level == 5) {
      h->NextState = 63;
      h->ActCount = 0;
    } else {
      h->Gems = h->NextLevelGem;
    }
    ASSERT_GT(framesToSwap(c.index), 0);
    Player* next = heroByIndex(c.index);
    EXPECT_TRUE(c.isNext(next));
    EXPECT_EQ(next->Level, c.next);
    EXPECT_EQ(next->MaxEnergy, c.maxEnergy);
    EXPECT_EQ(next->NextLevelGem, c.nextLevelGem);
    for (int d = 0; d < 3; ++d)
      EXPECT_EQ(next->GemStatus.TargetDigits[d], 279 + c.gemTarget / (d == 0 ? 100 : d == 1 ? 10 : 1) % 10) << d;
    EXPECT_EQ(next->X, 120);
    EXPECT_EQ(next->Y, 60);
    EXPECT_EQ(next->Z, hero_test::Floor);
    EXPECT_EQ(next->Flip, 1);
    // The bar's step has begun moving the gift in by this frame's end.
    EXPECT_EQ(next->Energy + next->HP, 30 + 200);
    EXPECT_LE(next->Energy, 31);
    EXPECT_EQ(next->Gems, 0);
    EXPECT_EQ(next->ItemScreen, items);
    EXPECT_EQ(items->Owner, next);
    EXPECT_EQ(items->getNumberItem(33), 2);
    EXPECT_EQ(next->CurState, 64);
    frame();
    EXPECT_EQ(next->CurState, 1);
    EXPECT_EQ(next->LastAction, 64);
    EXPECT_EQ(PauseFlag, 0);
    dropHero(c.index);
    EffectList.delList();
  }
}

TEST_F(LevelUp, AForcedLevelUpOfTheSpecialLevelEndsAtOnce)
{
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    Player* h = make<PlayerCPULevelSp, PlayerFANLevelSp>(index);
    Player* partner = levelOne(3 - index, 150);
    HeroStateFunc* partnerTable = partner->constants().table;
    partnerTable[1] = index == 1 ? FAN_StandEvent : CPU_StandEvent;  // a script holds the partner
    h->NextState = 63;
    h->ActCount = 0;
    frame();
    EXPECT_EQ(heroByIndex(index), h);
    EXPECT_EQ(h->CurState, 1);
    EXPECT_EQ(h->LastAction, 64);
    EXPECT_EQ(h->Attribute, 1);
    EXPECT_EQ(PauseFlag, 0);
    EXPECT_EQ(partnerTable[1], index == 1 ? FAN_StandEvent : CPU_StandEvent);
    dropHero(1);
    dropHero(2);
    initCurStateFuncPTR();
  }
}

TEST_F(LevelUp, WithTheCdTheShowHoldsItsLastPoseUntilTheJingleIsStopped)
{
  struct Case {
    char stageTrack;
    std::vector<std::pair<int, int>> after;  // the drive's requests after the hold
  };
  for (const Case& c : {Case{3, {{133, 0}, {131, 3}, {132, 3}}}, Case{1, {{133, 0}}}}) {
    SCOPED_TRACE(int(c.stageTrack));
    withDisc();
    CDTrackNumber = c.stageTrack;
    Player* h = levelOne(1);
    h->Gems = 50;
    frame();
    frame();
    EXPECT_EQ(cdAudioCommands(), (std::vector<std::pair<int, int>>{{133, 0}, {131, 8}, {132, 8}}));
    EXPECT_EQ(h->LevelUpMusicTime, 420);
    pc::cdrom().clear_requests();
    int burstsSeen = 0;
    for (int i = 0; i < 400; ++i) {
      CurTimeCount = 420;  // the jingle's seven seconds not yet past
      frame();
      burstsSeen = std::max(burstsSeen, bursts());
    }
    EXPECT_EQ(heroByIndex(1), h);
    EXPECT_EQ(h->CurFrame, 865 + 154);
    EXPECT_GT(h->StateTime, 400);
    EXPECT_GT(burstsSeen, 0);
    EXPECT_TRUE(cdAudioCommands().empty());
    CurTimeCount = 421;
    frame();
    EXPECT_NE(heroByIndex(1), h) << "built the frame the jingle stopped";
    EXPECT_EQ(cdAudioCommands(), c.after);
    dropHero(1);
    EffectList.delList();
  }
}

TEST_F(LevelUp, WithTheCdOffTheShowNeverHolds)
{
  Player* h = levelOne(2);
  h->Gems = 50;
  frame();
  frame();
  EXPECT_EQ(h->LevelUpMusicOn, 1);
  EXPECT_EQ(framesToSwap(2), 163);
}

TEST_F(LevelUp, OneHeroLevelsUpAtATimeAndThePartnerStandsFrozenMeanwhile)
{
  Player* cpu = levelOne(1);
  Player* fan = levelOne(2, 160);
  // The partner walks on while the button is held, and freezes once it stands.
  for (int i = 0; i < 5; ++i) {
    keys(fan, "R");
    frame();
  }
  cpu->Gems = 50;
  fan->Gems = 50;
  keys(fan, "R");
  frame();
  EXPECT_EQ(cpu->CurState, 63);
  EXPECT_NE(fan->CurState, 63);
  const int walkedFrom = fan->X;
  for (int i = 0; i < 10; ++i) {
    keys(fan, "R");
    frame();
  }
  EXPECT_EQ(fan->CurState, 2);
  EXPECT_GT(fan->X, walkedFrom);
  for (int i = 0; i < 20; ++i) {
    keys(fan, i % 2 ? "" : "LJ");
    frame();
    EXPECT_NE(fan->CurState, 63);
  }
  EXPECT_EQ(fan->CurState, 1);
  EXPECT_EQ(fan->Attribute, 0);
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent2);
  keys(fan, "");
  // Hero 2's own show starts the frame hero 1's new object is in place.
  int frames = 30;
  while (heroByIndex(1) == cpu && frames < 400) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 155);
  EXPECT_EQ(fan->CurState, 63);
  frame();
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
  EXPECT_EQ(PauseFlag, 1);
  EXPECT_EQ(framesToSwap(2), 163);
  frame();
  EXPECT_EQ(PlayerCPUPTR->Level, 2);
  EXPECT_EQ(PlayerFANPTR->Level, 2);
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand);
  EXPECT_EQ(PauseFlag, 0);
}

// The partner's hold of an enemy at the start of the show ends; one made during the show (by a
// partner that was walking when the show began) holds its enemy across the swap.
TEST_F(LevelUp, APartnerHoldingAnEnemyLetsGoAndOneThatGrabsDuringTheShowKeepsItsHold)
{
  Player* cpu = levelOne(1);
  Player* fan = levelOne(2, 160);
  auto* held = new hero_test::GrabDouble(186, 60, hero_test::Floor);
  EnemyList.addActor(held);
  ASSERT_GT(playUntil(fan, "R", 41, 20), 0);
  ASSERT_EQ(fan->Partner, held);
  cpu->Gems = 50;
  play(fan, "", 2);
  EXPECT_EQ(held->CurState, 30) << "let go";
  EXPECT_EQ(fan->CurState, 1);
  ASSERT_GT(framesToSwap(1), 0);
  play(fan, "", 2);

  EnemyList.delList();
  place(fan, 160);
  auto* grabbed = new hero_test::GrabDouble(230, 60, hero_test::Floor);
  EnemyList.addActor(grabbed);
  play(fan, "R", 2);
  ASSERT_EQ(fan->CurState, 2);
  PlayerCPUPTR->NextState = 63;
  PlayerCPUPTR->ActCount = 0;
  Player* levelling = PlayerCPUPTR;
  ASSERT_GT(playUntil(fan, "R", 41, 60), 0);
  EXPECT_EQ(levelling->CurState, 63);
  EXPECT_EQ(fan->Partner, grabbed);
  keys(fan, "");
  ASSERT_GT(framesToSwap(1), 0);
  EXPECT_EQ(PlayerCPUPTR->Level, 3);
  EXPECT_EQ(fan->CurState, 41);
  EXPECT_EQ(fan->Partner, grabbed);
  for (int i = 0; i < 60; ++i) frame();
}

TEST_F(LevelUp, APartnerThatLeftPlayDuringTheShowComesBackUnfrozen)
{
  Player* cpu = levelOne(1);
  levelOne(2, 160);
  cpu->Gems = 50;
  frame();
  frame();
  ASSERT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent2);
  FANIsLive = 0;  // out of lives, while stage 0's enemies still run
  ASSERT_GT(framesToSwap(1), 0);
  frame();
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand);
  PlayerCPU::PlayerNumber = 1;
  reviveFromPartner();
  EXPECT_EQ(FANIsLive, 1);
  for (int i = 0; i < 100 && PlayerFANPTR->CurState != 1; ++i) frame();
  ASSERT_EQ(PlayerFANPTR->CurState, 1);
  keys(PlayerFANPTR, "R");
  frame();
  keys(PlayerFANPTR, "R");
  frame();
  EXPECT_EQ(PlayerFANPTR->CurState, 2) << "a plain stand that hears the buttons";
}

// After the swap nothing names the old object: enemies chase the new one, the partner's hold on
// the old one is gone, the inventory belongs to the new one and the item timers ended with the
// old one, undoing their changes on its own hero's table.
TEST_F(LevelUp, NothingPointsAtTheOldObjectAfterTheSwap)
{
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    Player* h = levelOne(index);
    Player* partner = levelOne(3 - index, 200);
    auto* chaser = enemy(140, 60, hero_test::Floor);
    auto* chaser2 = new fakes::EnemyDouble(60, 60, hero_test::Floor);
    Enemy2List.addActor(chaser2);
    chaser->Partner = chaser2->Partner = h;
    partner->Partner = h;
    startTimedItem(h, 35);
    startTimedItem(h, 34);
    HeroStateFunc* table = h->constants().table;
    ASSERT_NE(table[1], index == 1 ? CPU_Stand : FAN_Stand);
    h->Gems = 50;
    for (int i = 0; i < 150; ++i) frame();
    // A fist in flight across the swap reads its hero's power through the hero's index.
    ItemList.addActor(ItemRocketPunch::fired(h->X, h->Y, h->Z, 1, static_cast<char>(index)));
    ASSERT_GT(framesToSwap(index), 0);
    Player* next = heroByIndex(index);
    EXPECT_EQ(chaser->Partner, next);
    EXPECT_EQ(chaser2->Partner, next);
    EXPECT_EQ(partner->Partner, nullptr);
    EXPECT_EQ(next->ItemScreen->Owner, next);
    EXPECT_EQ(next->ItemTimeList.head, nullptr);
    EXPECT_EQ(next->SpeedGloveTime, 0);
    EXPECT_EQ(next->PowerGloveTime, 0);
    EXPECT_EQ(next->PlayerID, index);
    EXPECT_EQ(table[1], index == 1 ? CPU_Stand : FAN_Stand);
    EXPECT_EQ(table[100], index == 1 ? CPU_Attack1 : FAN_Attack1);
    EXPECT_EQ(partner->constants().table[100], index == 1 ? FAN_Attack1 : CPU_Attack1);
    EXPECT_EQ(hero_moves::levelParam(*next, 3), index == 1 ? 2 : 3) << "level 2's own powers, not doubled";
    for (int i = 0; i < 30; ++i) frame();
    dropHero(1);
    dropHero(2);
    EnemyList.delList();
    Enemy2List.delList();
    EffectList.delList();
    initCurStateFuncPTR();
  }
}

}  // namespace
