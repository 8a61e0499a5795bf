// The hint characters of stages 1, 2 and 4: caught by a hit with a hero beside them, they freeze
// play, pan the view a pixel a tick and talk, posing the talker alone page by page; a second
// hearing is short and runs without keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "heroes/hero_levels.h"
#include "scripts/hints/stage_hints.h"
#include "tests/scripts/scene_setups.h"
#include "world/effects/talk_box.h"

namespace {

using scripttest::HeardByte;
using scripttest::HintCase;

class Hints : public scripttest::SceneSetups<scripttest::ScriptFixture>, public ::testing::WithParamInterface<HintCase> {
protected:
    // Ticks until the talk is over (talk step back at 6 after it began), pressing Enter when asked.
    int talk(HintCharacter* hint, bool press, int* highestStep = nullptr, int limit = 8000,
             std::vector<std::pair<int, int>>* poses = nullptr)
    {
        int i = 0;
        bool began = false;
        for (; i < limit; ++i) {
            if (press) holdEnter();
            const int step = hint->TalkStep;
            tick();
            if (poses != nullptr && PlayerCPUPTR->NextState != 0)
                poses->emplace_back(step, PlayerCPUPTR->NextState);
            if (hint->TalkStep != 6) began = true;
            if (highestStep != nullptr && hint->TalkStep < 26 && hint->TalkStep > *highestStep) *highestStep = hint->TalkStep;
            if (began && hint->TalkStep == 6) break;
        }
        setKey(0x1C, 0);
        return i;
    }
};

TEST_P(Hints, AHitWithAHeroInTheBandFreezesPansAPixelATickAndTalksToTheEnd)
{
    {
        const HintCase& c = GetParam();
        HintCharacter* hint = enterBesideHint(c, false, 1);
        hint->setAttacked(10, 0, 0);
        EXPECT_EQ(hint->HittableBy1, 0);
        tick();
        EXPECT_EQ(hint->TalkFlag, 1);
        EXPECT_EQ(hint->Talker, 1);
        EXPECT_EQ(PauseFlag, 1);
        EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
        EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent2) << "both tables, whatever the live flags";
        for (int i = 0; i < 400 && hint->TalkStep != 7; ++i) tick();
        ASSERT_EQ(hint->TalkStep, 7);
        EXPECT_EQ(CanScroll, 0);
        EXPECT_EQ(PlayerCPUPTR->Flip, c.side < 0 ? 0 : 1) << "the talker faces the character";
        for (int i = 0; i < 3000 && hint->TalkStep == 7; ++i) {
            const int vx = ViewX, vy = ViewY;
            tick();
            EXPECT_LE(std::abs(ViewX - vx), 1);
            EXPECT_LE(std::abs(ViewY - vy), 1);
        }
        EXPECT_EQ(ViewX, c.viewX);
        EXPECT_EQ(ViewY, c.viewY);

        int highest = 0;
        std::vector<std::pair<int, int>> poses;
        talk(hint, true, &highest, 8000, &poses);
        EXPECT_EQ(hint->TalkStep, 6);
        EXPECT_EQ(highest, c.fullSteps) << "the whole dialogue";
        EXPECT_EQ(poses, c.poses);
        EXPECT_EQ(HeardByte, 0);
        if (std::string(c.name) == "HintMan") {
            EXPECT_EQ(PlayerCPUPTR->NextState, 86) << "the talker ends its pose";
        }
        EXPECT_EQ(PauseFlag, 0);
        EXPECT_EQ(CanScroll, 1);
        EXPECT_EQ(hint->TalkFlag, 0);
        EXPECT_EQ(hint->State, 2);
        EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
        EXPECT_EQ(CPUCurStateFuncPTR[2], CPU_Walk);
        hint->HittableBy1 = 1;  // a swing re-arms every target
        tick();
        EXPECT_EQ(hint->HittableBy1, 0) << "one hit per visit";
    }
}

TEST_P(Hints, ASecondHearingIsShortAndNeedsNoKey)
{
    {
        const HintCase& c = GetParam();
        HintCharacter* hint = enterBesideHint(c, false, 0);
        hint->setAttacked(10, 0, 0);
        int highest = 0;
        const int ticks = talk(hint, false, &highest, 4000);
        EXPECT_LT(ticks, 4000) << "ends without a press";
        EXPECT_EQ(highest, c.shortSteps);
        EXPECT_EQ(PauseFlag, 0);
        EXPECT_EQ(hint->State, 2);
    }
}

TEST_P(Hints, OnlyAStandingHeroInTheBandOnTheFloorAndNearInDepthIsCaught)
{
    struct Miss {
        const char* why;
        int dx, dy;
        std::function<void()> change;
    };
    const Miss misses[] = {
        {"on the other side", -35, 0, {}},
        {"too near", 15, 0, {}},
        {"too far", 55, 0, {}},
        {"ten rows off", 35, 10, {}},
        {"on another height", 35, 0, [] { PlayerCPUPTR->Z += 8; }},
        {"walking", 35, 0, [] { PlayerCPUPTR->CurState = 2; }},
    };
    const HintCase& c = GetParam();
    enterBesideHint(c, true, 1);
    const auto fresh = [&] {
        BackList.delList();
        HintCharacter* hint = c.make(c.x, c.y, c.facing, &HeardByte);
        BackList.addActor(hint);
        return hint;
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.why);
        PlayerCPUPTR->initPosition(c.x + c.side * m.dx, c.y + m.dy);
        PlayerFANPTR->initPosition(c.x + c.side * 300, c.y);
        if (m.change) m.change();
        HintCharacter* hint = fresh();
        hint->setAttacked(10, 0, 0);
        hint->process();
        EXPECT_EQ(hint->TalkFlag, 0);
        EXPECT_EQ(PauseFlag, 0);
    }
    PlayerCPUPTR->initPosition(c.x + c.side * 35, c.y);
    PlayerFANPTR->initPosition(c.x + c.side * 31, c.y + 3);
    HintCharacter* hint = fresh();
    hint->setAttacked(10, 0, 0);
    hint->process();
    EXPECT_EQ(hint->Talker, 2) << "hero 2 wins a tie";
    EXPECT_EQ(PauseFlag, 1);
    PauseFlag = 0;
}

// The partner far outside the panned view is brought back beside the talker before the talk, and
// stays out of it.
TEST_P(Hints, APartnerLeftOutsideTheViewIsBroughtBack)
{
    const HintCase& c = GetParam();
    HintCharacter* hint = enterBesideHint(c, true, 1);
    PlayerFANPTR->initPosition(1500, 1100);
    hint->setAttacked(10, 0, 0);
    for (int i = 0; i < 3000 && hint->TalkStep != 8; ++i) tick();
    ASSERT_EQ(hint->TalkStep, 8);
    EXPECT_LT(std::abs(PlayerFANPTR->X - PlayerCPUPTR->X), 200) << "it dropped in beside its partner";
    // The talk poses go to the talker alone.
    int partnerPoses = 0;
    for (int i = 0; i < 8000 && hint->TalkStep != 6; ++i) {
        holdEnter();
        tick();
        partnerPoses += PlayerFANPTR->NextState == 85 || PlayerFANPTR->NextState == 86 ? 1 : 0;
    }
    setKey(0x1C, 0);
    EXPECT_EQ(hint->TalkStep, 6);
    EXPECT_EQ(partnerPoses, 0);
}

// The level-up state's work: the next level object built, the stage told to install it.
void levelUpHero1()
{
    PlayerCPU& old = *PlayerCPUPTR;
    NextPlayerCPUPTR = newLevelObject<PlayerCPULevel3>(old.X, old.Y, char{1}, old.Flip, old.Z, old.FloorHeight,
                                                       old.Energy, old.HP, old.ItemScreen);
    old.KeepAlive = 0;
}

// The talker is kept as a hero number: a level-up that replaces the hero mid-talk breaks nothing.
TEST_P(Hints, ALevelUpOfTheTalkerDuringTheTalkDoesNotBreakIt)
{
    const HintCase& c = GetParam();
    HintCharacter* hint = enterBesideHint(c, false, 1);
    hint->setAttacked(10, 0, 0);
    for (int i = 0; i < 3000 && hint->TalkStep < 9; ++i) {
        holdEnter();
        tick();
    }
    ASSERT_GE(hint->TalkStep, 9);
    const Player* before = PlayerCPUPTR;
    HeroStateFunc held = CPUCurStateFuncPTR[1];
    CPUCurStateFuncPTR[1] = levelUpHero1;
    tick();
    CPUCurStateFuncPTR[1] = held;
    ASSERT_NE(PlayerCPUPTR, before);
    talk(hint, true);
    EXPECT_EQ(hint->TalkStep, 6);
    EXPECT_EQ(PauseFlag, 0);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
}

// The timed states show their frames from the first, one a tick, for their length and then move
// on; each row is the first run of that state in a first hearing.
TEST_P(Hints, TimedStatesLastTheirTicksAndEndOnTheirLastFrame)
{
    struct Timed {
        const char* name;
        char state;
        int ticks, firstFrame, lastFrame;
    };
    const Timed table[] = {
        {"HintMan", 1, 59, 970, 1028},      {"HintVideo", 1, 128, 90, 217},    {"HintDenser", 1, 98, 758, 855},
        {"HintDenser", 7, 77, 857, 933},    {"HintDenser", 9, 10, 982, 991},   {"HintDenser", 11, 12, 1159, 1170},
    };
    const HintCase& c = GetParam();
    HintCharacter* hint = enterBesideHint(c, false, 1);
    hint->setAttacked(10, 0, 0);
    std::vector<std::pair<char, int>> ticks;  // the state a tick began in, the frame it left
    bool began = false;
    for (int i = 0; i < 8000 && !(began && hint->TalkStep == 6); ++i) {
        holdEnter();
        const char state = hint->State;
        tick();
        ticks.emplace_back(state, hint->CurFrame);
        began = began || hint->TalkStep != 6;
    }
    setKey(0x1C, 0);
    for (const Timed& t : table) {
        if (std::string(t.name) != c.name) continue;
        SCOPED_TRACE(testing::Message() << "state " << int(t.state));
        auto first = std::find_if(ticks.begin(), ticks.end(), [&](const auto& k) { return k.first == t.state; });
        ASSERT_NE(first, ticks.end());
        auto end = std::find_if(first, ticks.end(), [&](const auto& k) { return k.first != t.state; });
        EXPECT_EQ(end - first, t.ticks);
        EXPECT_EQ(first->second, t.firstFrame);
        EXPECT_EQ((end - 1)->second, t.lastFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(EachStage, Hints, ::testing::ValuesIn(scripttest::HintCases),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

}  // namespace
