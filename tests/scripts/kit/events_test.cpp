// The story people: the old man walks to his target, hands over the special key and leaves; the
// jail blinks its door and lifts; the kid hands over its key. Each forgets its global pointer
// when it goes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/objects/item_fixture.h"
#include "scripts/kit/event_characters.h"
#include "objects/keys/key_items.h"
#include "stages/object_placement.h"
#include "bosses/boss4/ruzidozi_boss.h"
#include "bosses/boss5/ocking.h"
#include "enemies/soldiers/high_quality.h"
#include "scripts/stage3/stage3_door.h"
#include "scripts/stage6/special_door.h"
#include "world/stage_state.h"

namespace {

class Events : public item_test::ItemTest {
protected:
    void TearDown() override
    {
        forgetPlacedObjects();
        ItemTest::TearDown();
    }
    // Runs the actor until `done` holds or it asks to go (then deletes it); the frames run.
    template <class A, class Done>
    static int runUntil(A*& actor, Done done, int limit = 2000)
    {
        int frames = 0;
        while (frames < limit && !done()) {
            ++frames;
            if (actor->process() == 0) {
                delete actor;
                actor = nullptr;
                break;
            }
        }
        return frames;
    }
};

TEST_F(Events, TheOldManWalksToHisTargetOnceHisWalkIsUnderWayAndStands)
{
    auto* man = new OldMan(100, 100, 150, 438);
    man->TargetX = 90;
    man->TargetRow = 160;
    man->NextState = 1;
    int firstMove = 0;
    const int frames = runUntil(man, [&] {
        if (firstMove == 0 && (man->X != 100 || man->DrawRow != 150))
            firstMove = man->StateCount;
        return man->CurState == 8;
    });
    EXPECT_EQ(firstMove, 153);  // the first frame above 75 is shown at count 152
    EXPECT_EQ(std::vector<int>({man->X, man->DrawRow, man->Flip}), std::vector<int>({90, 160, 0}));
    EXPECT_LT(frames, 266);
    man->process();
    EXPECT_EQ(man->CurFrame, 140);
    delete man;
}

TEST_F(Events, TheOldManHandsOverTheSpecialKeyAfterHisGesture)
{
    auto* man = new OldMan(100, 100, 150, 438);
    man->NextState = 3;
    const int frames = runUntil(man, [] { return ItemList.head != nullptr; });
    EXPECT_EQ(frames, 214);
    EXPECT_EQ(man->CurState, 8);
    auto* key = dynamic_cast<SpecialKey*>(ItemList.head);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(std::vector<int>({key->X, key->Y}), std::vector<int>({870, 1010}));
    EXPECT_EQ(key->Flag, &Stage1SAVE[15]);
    delete man;
}

TEST_F(Events, TheOldManGoesOutOfTheViewOrAfterHisLastGestureAndForgetsHisPointer)
{
    // State 4 leads into the walk away toward a target far to the right, out of the view.
    auto* man = new OldMan(100, 100, 150, 438);
    OldManPTR = man;
    ViewX = -250;  // the view's right edge stands at 110
    man->TargetX = 600;
    man->NextState = 4;
    runUntil(man, [] { return false; });
    EXPECT_EQ(man, nullptr);
    EXPECT_EQ(OldManPTR, nullptr);

    ViewX = 0;
    man = new OldMan(100, 100, 150, 438);
    OldManPTR = man;
    man->NextState = 6;
    const int frames = runUntil(man, [] { return false; });
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(OldManPTR, nullptr);

    // Cleared as well when the list lets him go with the stage.
    OldManPTR = new OldMan(100, 100, 150, 438);
    EffectList.addActor(OldManPTR);
    EffectList.delList();
    EXPECT_EQ(OldManPTR, nullptr);
}

TEST_F(Events, TheJailBlinksItsDoorFasterAndLiftsSixtyRows)
{
    auto* jail = new Jail(845, 602, 773);
    jail->NextState = 2;
    std::vector<int> hidden;
    for (int c = 0; jail->CurState != 3 || c == 0; ++c) {
        jail->process();
        if (jail->DoorVisible == 0)
            hidden.push_back(c);
    }
    std::vector<int> expected;
    for (int c = 0; c < 70; ++c)
        if (c % (c < 30 ? 6 : c < 50 ? 4 : 2) == 0)
            expected.push_back(c);
    EXPECT_EQ(hidden, expected);
    EXPECT_EQ(jail->DoorVisible, 1);

    // Lifting: 60 rows, then it stays.
    jail->BodyRow = 773;
    jail->NextState = 3;
    std::vector<int> rows;
    for (int i = 0; i < 100; ++i) {
        jail->process();
        rows.push_back(jail->BodyRow);
    }
    EXPECT_EQ(rows[0], 772);
    EXPECT_EQ(rows[59], 713);
    EXPECT_EQ(rows[99], 713);

    // Told again while lifting: the blink starts over with the door shown.
    jail->NextState = 2;
    jail->process();
    EXPECT_EQ(jail->CurState, 2);
    EXPECT_EQ(jail->StateCount, 1);
    JailPTR = jail;
    delete jail;
    EXPECT_EQ(JailPTR, nullptr);
}

TEST_F(Events, TheKidHandsOverItsSpecialKeyAndGoesOnPlaying)
{
    auto* kid = new LittleKid(1500, 1300, 1340);
    LittleKidPTR = kid;
    kid->NextState = 5;
    const int frames = runUntil(kid, [] { return ItemList.head != nullptr; });
    EXPECT_EQ(frames, 144);
    EXPECT_EQ(kid->CurState, 4);
    auto* key = dynamic_cast<SpecialKey*>(ItemList.head);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(std::vector<int>({key->X, key->Y}), std::vector<int>({1566, 1300}));
    EXPECT_EQ(key->Flag, &Stage2SAVE[17]);
    delete kid;
    EXPECT_EQ(LittleKidPTR, nullptr);
}

TEST_F(Events, TheJailShowsItsDoorWhileClosedOrBlinkingAndTheOldManHisShadow)
{
    using fixtures::effect_mark;
    Jail jail(100, 50, 60);
    struct Case {
        char state;
        int visible;
        bool door;
    };
    for (const Case& c : {Case{1, 1, true}, Case{2, 1, true}, Case{2, 0, false}, Case{3, 1, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << c.visible);
        jail.CurState = c.state;
        jail.DoorVisible = c.visible;
        clearScreen();
        jail.show();
        EXPECT_TRUE(spriteAt(100, 60, effect_mark(83)));
        EXPECT_EQ(spriteAt(143, 87, effect_mark(84)), c.door);
        EXPECT_EQ(touched(), c.door ? 32 : 16);
    }

    OldMan man(100, 100, 150, 0);
    for (char flip : {0, 1})
        for (int count : {4, 5}) {
            man.Flip = flip;
            man.StateCount = count;
            clearScreen();
            man.show();
            EXPECT_TRUE(spriteAt(flip != 0 ? 93 : 94, 148, effect_mark(257 + (count & 1))));
        }
}

}  // namespace

namespace {

// Leaving a stage forgets every object the scripts reach through a global, so nothing in the
// next stage reaches one the last stage freed.
TEST(StageGlobals, LeavingAStageForgetsEveryObjectReachedThroughAGlobal)
{
    int stale = 0;
    auto* p = reinterpret_cast<void*>(&stale);
    HighQualityPTR = static_cast<HighQuality*>(p);
    OldManPTR = static_cast<OldMan*>(p);
    JailPTR = static_cast<Jail*>(p);
    LittleKidPTR = static_cast<LittleKid*>(p);
    CTREv3OpenDoor = static_cast<ControlEvent3OpenDoor*>(p);
    SpDoor = static_cast<ControlSpecialOpenDoor*>(p);
    MegaPTR = static_cast<RuzidoziBoss*>(p);
    BossOckPTR = static_cast<Ocking*>(p);
    resetStageState();
    EXPECT_EQ(std::vector<const void*>({HighQualityPTR, OldManPTR, JailPTR, LittleKidPTR, CTREv3OpenDoor, SpDoor,
                                        MegaPTR, BossOckPTR}),
              std::vector<const void*>(8, nullptr));
}

}  // namespace
