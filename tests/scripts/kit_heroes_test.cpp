// The shared idioms that touch the heroes, on the real hero objects of a bare stage: trigger,
// freeze, scripted walk, arrival wait and release, and the respawners' hold while a scene runs.
#include <gtest/gtest.h>

#include "enemies/soldiers/stander1.h"
#include "heroes/hero_levels.h"
#include "heroes/items/item_select_screen.h"
#include "scripts/kit/event_actor.h"
#include "scripts/kit/script_world.h"
#include "tests/scripts/script_fixture.h"

namespace {

using scripttest::ScriptFixture;

// Checks the kit's hero idioms, mostly with tables of cases: a test enters a bare stage, writes
// the hero globals (live flags, positions, CurState, state function tables), calls an idiom and
// compares its answer and what it left behind. WalkScene chains the idioms inside the frame loop,
// the wait bytes carrying the count from freeze through walkPair to arrived. The globals outlive a
// row, so a row has to set again whatever it depends on.
class ScriptHeroes : public ScriptFixture {};

struct HeroAt {
  bool live;
  int x, y;
  char inAir = 0;
};
// A row lists only what differs from the usual call: ground true asks for heroes off the air,
// second true hands over Yard as well.
struct TriggerCase {
  const char* what;
  HeroAt cpu, fan;
  bool fires;
  bool ground = true;
  bool second = false;
};

// The rectangle (100, 1000)-(200, 1100), bounds exclusive; the second one lies right of it.
constexpr ScriptRect Area{100, 1000, 200, 1100};
// Shares the edge x = 200 with Area; as bounds are exclusive, a hero at 200 is in neither.
constexpr ScriptRect Yard{200, 1000, 300, 1100};

TEST_F(ScriptHeroes, RectangleTrigger)
{
  enterBare(1, true, true);
  const HeroAt out{true, 50, 1050}, gone{false, 150, 1050};
  // With one rectangle, all heroes in play must be inside and a hero out of play is ignored. With
  // two, one hero must be in each, in either order: x 250 and 150 fires, 250 and 260 does not,
  // since nobody is in Area.
  const TriggerCase cases[] = {
      {"one hero strictly inside", {true, 150, 1050}, gone, true},
      {"one hero one pixel in from a corner", {true, 101, 1001}, gone, true},
      {"left edge", {true, 100, 1050}, gone, false},
      {"right edge", {true, 200, 1050}, gone, false},
      {"top edge", {true, 150, 1000}, gone, false},
      {"bottom edge", {true, 150, 1100}, gone, false},
      {"outside", out, gone, false},
      {"in the air", {true, 150, 1050, 1}, gone, false},
      {"in the air, positions only", {true, 150, 1050, 1}, gone, true, false},
      {"hero 2 alone inside", {false, 50, 1050}, {true, 150, 1050}, true},
      {"hero 1 out of play outside, hero 2 inside", {false, 500, 1050}, {true, 150, 1060}, true},
      {"both inside", {true, 150, 1050}, {true, 160, 1060}, true},
      {"one of two outside", {true, 150, 1050}, out, false},
      {"one of two in the air", {true, 150, 1050}, {true, 160, 1060, 1}, false},
      {"nobody in play", {false, 150, 1050}, gone, false},
      {"two rectangles: hero 1 in the first, hero 2 in the second", {true, 150, 1050}, {true, 250, 1050}, true, true, true},
      {"two rectangles: hero 2 in the first, hero 1 in the second", {true, 250, 1050}, {true, 150, 1050}, true, true, true},
      {"two rectangles: both in the second", {true, 250, 1050}, {true, 260, 1050}, false, true, true},
      {"two rectangles: a lone hero in the second", {true, 250, 1050}, gone, false, true, true},
  };
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.what);
    CPUIsLive = c.cpu.live;
    FANIsLive = c.fan.live;
    PlayerCPUPTR->X = c.cpu.x, PlayerCPUPTR->Y = c.cpu.y, PlayerCPUPTR->InAir = c.cpu.inAir;
    PlayerFANPTR->X = c.fan.x, PlayerFANPTR->Y = c.fan.y, PlayerFANPTR->InAir = c.fan.inAir;
    EXPECT_EQ(rectTrigger(Area, {.ground = c.ground, .second = c.second ? &Yard : nullptr, .extra = {}}), c.fires);
  }
  // A further condition of the scene holds the trigger back.
  CPUIsLive = 1, FANIsLive = 0;
  // The position that fired in the first row, so only the extra condition can decide the outcome.
  PlayerCPUPTR->X = 150, PlayerCPUPTR->Y = 1050, PlayerCPUPTR->InAir = 0;
  EXPECT_FALSE(rectTrigger(Area, {.extra = [] { return false; }}));
  EXPECT_TRUE(rectTrigger(Area, {.extra = [] { return true; }}));
}

TEST_F(ScriptHeroes, FreezeBindsTheSlotsTheOptionsAsk)
{
  enterBare(1, true, true);
  struct Case {
    const char* what;
    FreezeOptions options;
    HeroStateFunc slot1, slot2;
    char state, wait;
  };
  // Slot 2 tells the last two rows apart: the event walk replaces the item's walk unless slot1Only
  // is set, which leaves CPU_WalkFast bound.
  const Case cases[] = {
      {"standard", {}, CPU_StandEvent, CPU_WalkEvent, 1, 1},
      {"wait left at 0", {.wait = 0}, CPU_StandEvent, CPU_WalkEvent, 1, 0},
      {"the key user keeps its pose", {.setStand = false}, CPU_StandEvent, CPU_WalkEvent, 77, 1},
      {"second event stand", {.standEvent2 = true}, CPU_StandEvent2, CPU_WalkEvent, 1, 1},
      {"slot 1 only", {.standEvent2 = true, .slot1Only = true}, CPU_StandEvent2, CPU_WalkFast, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the event functions the row before has bound; the item's walk must be put in after
    // this or it would be overwritten.
    initCurStateFuncPTR();
    CPUCurStateFuncPTR[2] = CPU_WalkFast;  // the speed item's walk
    // A marker no freeze writes: it survives only in the row with setStand off, the others end at
    // 1.
    PlayerCPUPTR->CurState = 77;
    CPUItemFlag = 1;
    // 9 is neither wait value a row expects, so a changed byte proves a write, and hero 2's byte
    // still at 9 proves that freezing hero 1 left it alone.
    char cpuWait = 9, fanWait = 9;
    freeze(1, {cpuWait, fanWait}, c.options);
    EXPECT_EQ(CPUCurStateFuncPTR[1], c.slot1);
    EXPECT_EQ(CPUCurStateFuncPTR[2], c.slot2);
    EXPECT_EQ(PlayerCPUPTR->CurState, c.state);
    EXPECT_EQ(CPUItemFlag, 0);
    EXPECT_EQ(cpuWait, c.wait);
    EXPECT_EQ(fanWait, 9);
  }
  // A hero out of play is neither frozen nor released, unless the scene binds both tables.
  initCurStateFuncPTR();
  // From here hero 2 is out of play. The calls build on each other: freezeLive skips its table,
  // freeze with evenIfOut binds it, releaseLive skips it again, and only releaseBoth gives it
  // back.
  FANIsLive = 0;
  char cpuWait = 0, fanWait = 0;
  freezeLive({cpuWait, fanWait});
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand);
  EXPECT_EQ(fanWait, 0);
  freeze(2, {cpuWait, fanWait}, {.evenIfOut = true});
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent);
  releaseLive();
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent);
  PlayerFANPTR->CurState = 2;
  releaseBoth();
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand);
  EXPECT_EQ(PlayerFANPTR->CurState, 2) << "the state of a hero out of play is left alone";
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
}

TEST_F(ScriptHeroes, ArrivalCountsStandingTicksThatNeedNotFollowEachOther)
{
  enterBare(1, true, true);
  // CurState of hero 1 and hero 2 in each call; 0 marks a hero out of play.
  struct Case {
    const char* what;
    std::vector<std::pair<char, char>> ticks;
    int limitTwo, limitOne;
    int arrivesOn;  // 1-based call that first reports arrival
  };
  const std::pair<char, char> both{1, 1}, walking{2, 1}, alone{1, 0};
  // With two heroes a tick counts only if both stand, adding 2: the five such ticks up to call 7
  // make 10, not above the limit, and call 8 makes 12. A walking tick adds nothing but does not
  // reset the count either. Alone, each standing tick adds 1, so limit 5 needs six of them and
  // limit 7 needs eight.
  const Case cases[] = {
      {"two heroes: sum 12 > 10", {both, walking, both, both, walking, both, both, both}, 10, 5, 8},
      {"one hero: byte 6 > 5", {alone, {2, 0}, alone, alone, alone, {2, 0}, alone, alone}, 10, 5, 8},
      {"one hero, limit 7: 8 ticks", {alone, alone, alone, alone, alone, alone, alone, alone}, 10, 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char cpuWait = 0, fanWait = 0;
    int arrivedOn = 0;
    // Stops at the first call that reports arrival; 0 is left when none does, which no row
    // expects.
    for (size_t i = 0; i < c.ticks.size() && arrivedOn == 0; ++i) {
      CPUIsLive = 1;
      FANIsLive = c.ticks[i].second != 0;
      PlayerCPUPTR->CurState = c.ticks[i].first;
      PlayerFANPTR->CurState = c.ticks[i].second;
      if (arrived({cpuWait, fanWait}, c.limitTwo, c.limitOne)) arrivedOn = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(arrivedOn, c.arrivesOn);
  }
}

// A scene reduced to the shared idioms: trigger, freeze, pair walk, arrival wait, release.
class WalkScene : public EventActor {
 public:
  WalkScene()
  {
    TriggerLeft = 300, TriggerTop = 1000, TriggerRight = 600, TriggerBottom = 1200;
  }
  // Returning 0 makes the list drop the scene, which is what the test's loop waits for; 1 keeps it
  // for the next tick.
  char process() override
  {
    switch (Phase) {
      case 1:
        if (rectTrigger(trigger())) {
          freezeLive(waits());
          Phase = 2;
        }
        break;
      // Runs for a single tick: the marks are given once, and walkPair also clears the wait bytes
      // that freeze set to 1, so that arrived counts from zero.
      case 2:
        walkPair(waits(), 480, 1100, 520, 1140);
        Phase = 3;
        break;
      case 3:
        if (arrived(waits())) {
          // Has to come before the return, since the scene gets no further tick in which to free
          // the heroes.
          releaseLive();
          return 0;
        }
        break;
    }
    return 1;
  }
  void show() override {}
};

TEST_F(ScriptHeroes, ASceneWalksBothHeroesToTheirMarksAndReleasesThem)
{
  // Both heroes start inside the scene's trigger rectangle, so it needs no walking up to.
  enterBare(1, true, true, 400, 1100, 440, 1120);
  CPUCurStateFuncPTR[2] = CPU_WalkFast;  // an item's walk before the scene
  EffectList.addActor(new WalkScene);
  // The bound of 600 turns a scene that never ends into a failed assertion instead of an endless
  // loop.
  int ticks = 0;
  while (count<WalkScene>(EffectList) > 0 && ticks < 600) ticks += tick();
  ASSERT_LT(ticks, 600);
  EXPECT_EQ(std::make_pair(PlayerCPUPTR->X, PlayerCPUPTR->Y), std::make_pair(480, 1100));
  EXPECT_EQ(std::make_pair(PlayerFANPTR->X, PlayerFANPTR->Y), std::make_pair(520, 1140));
  EXPECT_EQ(std::make_pair(EventFANx, EventFANy), std::make_pair(520, 1140));
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
  EXPECT_EQ(CPUCurStateFuncPTR[2], CPU_Walk) << "the release overwrites the item's walk";
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand);
  EXPECT_EQ(FANCurStateFuncPTR[2], FAN_Walk);
}

TEST_F(ScriptHeroes, ALoneHeroTakesTheFirstMark)
{
  enterBare(1, false, true, 0, 0, 440, 1120);
  // Starting at 1 lets the zero sum below show that both bytes were cleared, hero 1's too although
  // it is out of play.
  char cpuWait = 1, fanWait = 1;
  walkPair({cpuWait, fanWait}, 480, 1100, 520, 1140);
  EXPECT_EQ(std::make_pair(EventFANx, EventFANy), std::make_pair(480, 1100));
  EXPECT_EQ(PlayerFANPTR->CurState, 2);
  EXPECT_EQ(cpuWait + fanWait, 0);
}

TEST_F(ScriptHeroes, RespawnersHoldOnlyWhileTheFirstLiveHeroIsHeld)
{
  struct Case {
    const char* what;
    int frozen;
    bool spawns;
  };
  // Hero 1 is the first live hero in both rows, so freezing hero 2 must not hold the respawner.
  for (const Case& c : {Case{"hero 1 frozen", 1, false}, Case{"only hero 2 frozen, hero 1 live", 2, true}}) {
    SCOPED_TRACE(c.what);
    enterBare(1, true, true);
    char cpuWait = 0, fanWait = 0;
    freeze(c.frozen, {cpuWait, fanWait});
    ControlList.addControl(new ControlStander1(500, 1100, 128, 128, 40, 1, 0, 0, RespawnWarningCount));
    // Both rows wait equally long: the spawn in the second shows that 27 ticks suffice, so none in
    // the first means held, not merely early.
    tick(27);
    EXPECT_EQ(count<Stander1>(EnemyList), c.spawns ? 1 : 0);
    // Leaves the stage so that the next row can enter it afresh. The framework calls it once more
    // after the test, so it must bear a repeated call.
    TearDown();
  }
}

TEST_F(ScriptHeroes, AScriptKeepingHeroOneSteersTheObjectThatReplacedIt)
{
  enterBare(1, true, false);
  const int kept = 1;  // what a script stores
  Player* before = PlayerCPUPTR;
  auto* after = new PlayerCPULevel1(0, 0, 1);
  after->initPosition(before->X, before->Y);
  // Both pointers have to move to the new object before the old one is deleted, or one would be
  // left dangling.
  PlayerCPUPTR = NextPlayerCPUPTR = after;
  // Must go first, as it is reached through the object deleted next.
  delete before->ItemScreen;
  delete before;  // a use of the old object shows up under ASan
  walkTo(kept, 480, 1100);
  EXPECT_EQ(hero(kept).object, after);
  EXPECT_EQ(after->CurState, 2);
  char cpuWait = 0, fanWait = 0;
  freeze(kept, {cpuWait, fanWait});
  EXPECT_EQ(after->CurState, 1);
}

TEST_F(ScriptHeroes, TalkerAndFirstLive)
{
  enterBare(1, true, true);
  struct Case {
    char cpu, fan;
    int talker, first;
  };
  // With nobody in play talker still answers 1 while firstLive answers 0, so only firstLive can
  // tell that case.
  for (const Case& c : {Case{1, 1, 1, 1}, Case{1, 0, 1, 1}, Case{0, 1, 2, 2}, Case{0, 0, 1, 0}}) {
    CPUIsLive = c.cpu, FANIsLive = c.fan;
    EXPECT_EQ(talker(), c.talker);
    EXPECT_EQ(firstLive(), c.first);
  }
}

TEST_F(ScriptHeroes, PanStepsTowardsItsTargetAndHoldsTheFollowGate)
{
  enterBare(1, true, false);
  struct Case {
    const char* what;
    int fromX, fromY, toX, toY;
    PanSteps steps;
    std::vector<std::pair<int, int>> views;  // after each tick; the last one is the target
  };
  // The steps are right, left and vertical. In the second row x goes 10, 6, 2 and then 0, not -2;
  // in the third x is there after two ticks and waits while y finishes.
  const Case cases[] = {
      {"step 2, never past the target", 0, 0, 5, 3, {}, {{2, 2}, {4, 3}, {5, 3}}},
      {"+2 from the left, -4 from the right", 10, 0, 0, 0, {2, 4, 2}, {{6, 0}, {2, 0}, {0, 0}}},
      {"x 2 and y 1", 0, 3, 4, 0, {2, 2, 1}, {{2, 2}, {4, 1}, {4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewX = c.fromX, ViewY = c.fromY;
    char gate = 1;
    for (size_t i = 0; i < c.views.size(); ++i) {
      const bool reached = panTo(c.toX, c.toY, c.steps, &gate);
      EXPECT_EQ(std::make_pair(ViewX, ViewY), c.views[i]);
      // The call that lands on the target already reports it, not the one after.
      EXPECT_EQ(reached, i + 1 == c.views.size());
    }
    EXPECT_EQ(gate, 0);
    // Needed in each row while gate still exists, because the pan's claim refers to this local
    // byte.
    releaseLive();
    EXPECT_EQ(gate, 1) << "the release that ends the scene opens the gate again";
  }
}

// The release gives back what the pan took, and only that: a gate the scene had shut itself before
// its pan stays the scene's to open, and a gate another scene's pan shut stays that scene's.
TEST_F(ScriptHeroes, TheReleaseOpensOnlyTheGateThePanShut)
{
  enterBare(1, true, false);
  struct Case {
    const char* what;
    char before;
    bool bothTables;
    int sceneSets;  // what the scene writes to the gate before its release; -1 nothing
    bool otherScene;  // the release ends a scene other than the one that panned
    char after;
  };
  const Case cases[] = {
      {"open before the pan", 1, false, -1, false, 1},
      {"shut before the pan", 0, false, -1, false, 0},
      {"through the release of both tables", 1, true, -1, false, 1},
      {"set by the scene itself first", 1, false, 2, false, 2},
      {"released by another scene", 1, false, -1, true, 0},
      {"both tables released by another scene", 1, true, -1, true, 0},
  };
  // Only the addresses identify the two scenes; the values are equal on purpose.
  const int panning = 0, other = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows released by another scene leave their claim standing, which would otherwise reach
    // into the next row.
    forgetFollowGates();
    CanScroll = c.before;
    panTo(ViewX + 10, ViewY, {}, &CanScroll, &panning);
    // The second call finds the gate at 0 through the pan itself and must not take that for a gate
    // shut beforehand, or the release would leave it shut.
    panTo(ViewX + 10, ViewY, {}, &CanScroll, &panning);
    EXPECT_EQ(CanScroll, 0);
    if (c.sceneSets >= 0) CanScroll = static_cast<char>(c.sceneSets);
    const ReleaseOptions ends{.scene = c.otherScene ? &other : &panning};
    if (c.bothTables)
      releaseBoth(ends);
    else
      releaseLive(ends);
    EXPECT_EQ(CanScroll, c.after);
  }
}

}  // namespace
