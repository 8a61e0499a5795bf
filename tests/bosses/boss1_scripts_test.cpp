/*
 * Steps boss 1's intro, end and floor scripts by calling their process() directly, so that one
 * call is one step and lengths can be counted exactly. Every test first boots, builds the heroes
 * and enters the stage, in that order, because the scripts work on global heroes and actor lists.
 * Results are read from the scripts' own counters and from that shared state: the heroes'
 * NextState and stand functions, the lists, Stage2SAVE and NextStage. Lists and fields are
 * therefore cleared just before a step whose effect is to be seen, so that an old value cannot
 * pass for a new one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "bosses/boss1.h"
#include "bosses/boss1_arena.h"
#include "bosses/boss1_scripts.h"
#include "bosses/boss2/boss2_script.h"
#include "bosses/boss_stage.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_states.h"
#include "heroes/player.h"
#include "tests/bosses/boss_fixture.h"
#include "world/effects/talk_box.h"
#include "objects/items/gems.h"
#include "objects/items/weapons.h"
#include "objects/terrain/breakables.h"

namespace {

using bosstest::BossFixture;
using bosstest::buildHeroes;

class Boss1Scripts : public BossFixture {
protected:
    // The stage with its own intro gone and a fresh one made for the heroes in play.
    BossStage1Control& freshIntro()
    {
        ControlList.delList();
        EnemyList.delList();
        // The talk path is already set when this returns, so callers must settle CPUIsLive and
        // FANIsLive first.
        auto* intro = new BossStage1Control();
        ControlList.addControl(intro);
        return *intro;
    }
    static int talkBoxes()
    {
        // The effect list holds other kinds of actor too, so only members that cast to TalkBox
        // count; an empty list gives 0.
        int n = 0;
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            n += dynamic_cast<TalkBox*>(e) != nullptr;
        return n;
    }
};

TEST_F(Boss1Scripts, TheIntroTalksByWhoIsInPlayAndLeavesTheOtherHeroAlone)
{
    struct Case {
        bool cpu, fan;
        const char* path;
        int firstLine;
        int speaker;
    };
    for (Case c : {Case{true, false, CPUTalkPath, 1, 1}, Case{false, true, FANTalkPath, 3, 2},
                   Case{true, true, CPU_FANTalkPath, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.cpu << c.fan);
        boot();
        // Both heroes are built even where one is then marked out of play, so that the idle one
        // exists and can be checked for changes.
        buildHeroes(true, true);
        CPUIsLive = c.cpu;
        FANIsLive = c.fan;
        initCurStateFuncPTR();
        enter();
        BossStage1Control& intro = freshIntro();
        // This compares addresses, not contents: the intro must point at the very table of the
        // case.
        EXPECT_EQ(intro.talkPath, c.path);
        Player* other = c.cpu && c.fan ? nullptr : c.cpu ? static_cast<Player*>(PlayerFANPTR) : PlayerCPUPTR;
        HeroStateFunc otherStand = c.cpu ? FANCurStateFuncPTR[1] : CPUCurStateFuncPTR[1];
        Player* speaker = c.speaker == 1 ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR;
        speaker->NextState = 0;
        // These are 182 calls, the last of which leaves talkLine at 23, the value from which the
        // next call takes the following path entry. Call 183 then starts talkPath[1] and moves
        // talkIndex to 2.
        for (int t = 0; t <= 181; ++t)
            intro.process();
        EXPECT_EQ(intro.talkLine, 23);
        intro.process();
        EXPECT_EQ(intro.talkIndex, 2);
        EXPECT_EQ(intro.talkPath[1], c.firstLine);
        EXPECT_EQ(speaker->NextState, 85);
        EXPECT_EQ(talkBoxes(), 1);
        if (other) {
            EXPECT_EQ(other->NextState, 0);
            EXPECT_EQ(c.cpu ? FANCurStateFuncPTR[1] : CPUCurStateFuncPTR[1], otherStand);
        }
        // Each case boots anew and so is torn down here. The framework calls TearDown once more
        // after the last case, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(Boss1Scripts, SpeakersChangeOnlyOnANewSpeakerAndTheCameraLinesGoOnWithoutAKey)
{
    boot();
    buildHeroes(true, false);
    enter();
    BossStage1Control& intro = freshIntro();
    // Line 1 (hero 1) is done: line 22 (the boss's pan) ends hero 1's talk.
    intro.talkIndex = 2;
    intro.talkLine = 23;
    intro.talkDone = 1;
    PlayerCPUPTR->NextState = 0;
    intro.process();
    EXPECT_EQ(intro.talkLine, 22);
    // State 86 ends a hero's talk as 85 starts it.
    EXPECT_EQ(PlayerCPUPTR->NextState, 86);
    for (int t = 0; t < 131; ++t)
        intro.process();
    EXPECT_EQ(intro.talkLine, 23);
    int boxes = talkBoxes();
    PlayerCPUPTR->NextState = 0;
    intro.process();  // line 2, hero 1 again: no key was needed, and a talk starts for hero 1
    EXPECT_EQ(talkBoxes(), boxes + 1);
    EXPECT_EQ(PlayerCPUPTR->NextState, 85);
    // Line 5 follows line 2 with the same speaker: no change of the hero's state.
    PlayerCPUPTR->NextState = 0;
    intro.talkDone = 1;
    intro.process();
    EXPECT_EQ(PlayerCPUPTR->NextState, 0);
    // Line 25 turns the boss and goes on at once.
    intro.talkDone = 1;
    intro.process();
    EXPECT_EQ(intro.talkLine, 23);
    EXPECT_EQ(intro.boss->CurState, 22);
}

TEST_F(Boss1Scripts, TheEndWaitsForEveryHeroThenShowersGemsFadesAndLeavesForStage3)
{
    boot();
    buildHeroes(true, true);
    enter();
    ControlList.delList();
    Stage2SAVE[41] = 1;
    // The end control lives on the stack and is never put on ControlList, so only the calls below
    // advance it.
    BossEndControl end;
    // Two different reasons to wait hold together here: hero 1 is in the air, hero 2 is on the
    // ground but in state 63.
    PlayerCPUPTR->InAir = 1;
    PlayerFANPTR->InAir = 0;
    PlayerFANPTR->CurState = 63;
    for (int t = 0; t < 100; ++t)
        end.process();
    EXPECT_EQ(end.step, 0);
    EXPECT_NE(PlayerCPUPTR->NextState, 84);
    PlayerCPUPTR->InAir = 0;
    PlayerFANPTR->InAir = 0;
    PlayerFANPTR->CurState = 1;
    end.process();
    EXPECT_EQ(PlayerCPUPTR->NextState, 84);
    EXPECT_EQ(PlayerFANPTR->NextState, 84);
    EXPECT_EQ(end.step, 1);
    // With the list emptied, whatever lies in it after the next 80 calls came from the shower.
    ItemList.delList();
    for (int t = 0; t < 80; ++t)
        end.process();
    ASSERT_NE(ItemList.head, nullptr);  // the shower
    EXPECT_NE(dynamic_cast<Gem*>(ItemList.head), nullptr);
    EXPECT_EQ(end.step, 1);
    // Step 1 lasts while gems lie about; once they are gone a single call moves on to step 2.
    ItemList.delList();
    end.process();
    EXPECT_EQ(end.step, 2);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
    // A level-up holds the fade at full brightness.
    PlayerFANPTR->CurState = 64;
    // 150 calls are more than the whole fade needs, so still getting 1 shows that it is held and
    // not merely slow.
    for (int t = 0; t < 150; ++t)
        ASSERT_EQ(end.process(), 1);
    EXPECT_EQ(NextStage, 0);
    PlayerFANPTR->CurState = 1;
    int t = 0;
    // Only calls that return 1 are counted: 99 of them, then the 100th ends the script. The bound
    // of 200 turns an endless fade into a failed check.
    while (end.process() == 1 && t < 200)
        ++t;
    EXPECT_EQ(t, 99);
    EXPECT_EQ(Stage2SAVE[41], 0);
    EXPECT_EQ(NextStage, 6);
}

TEST_F(Boss1Scripts, FloorCommandsLiftShiverAndSettleAndOnlyLiftsSetOffMines)
{
    struct Case {
        char command;
        int row;  // BadakZ row, -1 no lift
        bool mines;
    };
    boot();
    buildHeroes(true, false);
    enter();
    for (Case c : {Case{1, 0, true}, Case{2, 1, true}, Case{3, -1, false}}) {
        SCOPED_TRACE(int(c.command));
        EffectList.delList();
        ItemList.delList();
        auto* floor = new Boss1Badak();
        EffectList.addActor(floor);
        ItemMine1* mine = ItemMine1::laid(100, 330, BaseHeight);
        ItemList.addActor(mine);
        floor->floorCommand = c.command;
        floor->process();
        // The first lift expected from each row: command 1 uses row 0 and starts at -3, command 2
        // uses row 1 and starts at -5. Command 3 lifts nothing.
        const int firstLift[2] = {-3, -5};
        EXPECT_EQ(floor->columnLift[0], c.row < 0 ? 0 : firstLift[c.row]);
        EXPECT_EQ(mine->CurState == 20, c.mines);
        EXPECT_EQ(floor->condensers[0]->State, c.row < 0 ? 0 : 4);
        // Whichever command came in, its first call replaces it with 4, the shiver, which lasts 21
        // more calls before the floor settles to 0.
        EXPECT_EQ(floor->floorCommand, 4);
        int shiver = 0;
        while (floor->floorCommand == 4 && shiver < 100) {
            floor->process();
            ++shiver;
        }
        EXPECT_EQ(shiver, 21);
        for (int t = 0; t < 200 && floor->floorCommand != 0; ++t)
            floor->process();
        EXPECT_EQ(floor->floorCommand, 0);
        for (int lift : floor->columnLift)
            EXPECT_EQ(lift, 0);
    }
}

// A member of ItemList that is not an item: it has none of the item fields, so code that reads
// one as an item reads past its end.
class ForeignItemMember : public Itemactor {
public:
    char process() override { return 1; }
    void show() override {}
};

TEST_F(Boss1Scripts, TheBossScriptsSkipAnItemListMemberThatIsNoItem)
{
    boot();
    buildHeroes(true, false);
    enter();
    ControlList.delList();
    EffectList.delList();
    ItemList.delList();
    ItemList.addActor(new ForeignItemMember());

    // Only it is left: the reward check sees nothing, the end's gem wait goes on to the fade.
    EXPECT_EQ(ControlItemRemain(), 0);
    BossEndControl end;
    // Starting at step 1 skips the wait for the heroes and goes straight to the shower.
    end.step = 1;
    for (int t = 0; t < 200 && end.step == 1; ++t) {
        end.process();
        if (dynamic_cast<Gem*>(ItemList.tail) != nullptr) {  // the shower, taken at once
            ItemList.delList();
            // The foreign member goes back in, so the list is never empty when the script looks:
            // the wait can only end if it tells gems from other members.
            ItemList.addActor(new ForeignItemMember());
        }
    }
    EXPECT_EQ(end.step, 2);

    // A floor lift still sets off the mine behind it.
    ItemMine1* mine = ItemMine1::laid(100, 330, BaseHeight);
    ItemList.addActor(mine);
    auto* floor = new Boss1Badak();
    EffectList.addActor(floor);
    floor->floorCommand = 1;
    floor->process();
    EXPECT_EQ(mine->CurState, 20);
    ItemList.delList();
}

TEST_F(Boss1Scripts, TheFloorRebuildsTheArenasCapacitorsAndScrollsItsStripEvenWhenNotDrawn)
{
    boot();
    buildHeroes(true, false);
    enter();
    // A stray capacitor, which must be gone once the floor is in place: the count of 11 below
    // would otherwise be 12.
    BackList.addActor(new ExpCondenser(5, 300, 0, 200, 64, 38, 0, 1, 51, 0, nullptr));
    auto* floor = new Boss1Badak();
    EffectList.addActor(floor);
    int n = 0;
    for (Backactor* b = BackList.head; b != nullptr; b = b->next, ++n) {
        auto* c = dynamic_cast<ExpCondenser*>(b);
        ASSERT_NE(c, nullptr);
        if (n == 0) {
            EXPECT_EQ(c->X, 31);
            EXPECT_EQ(c->Y, 280);
        }
        if (n == 10) {
            EXPECT_EQ(c->X, 439);
            EXPECT_EQ(c->Y, 312);
        }
    }
    EXPECT_EQ(n, 11);
    MultiScroll = 0;
    // show() is not called, so the scrolling has to come from process() alone. The same 64 calls
    // carry layer 0 round to 0 on its next tile and leave layer 1 at -32.
    for (int t = 0; t < 64; ++t)
        floor->process();
    EXPECT_EQ(floor->layerX[0], 0);  // wrapped after 64 steps
    EXPECT_EQ(floor->layerTile[0], 1);
    EXPECT_EQ(floor->layerX[1], -32);
}

}  // namespace
