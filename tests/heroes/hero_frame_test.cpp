// One frame of a hero: the commit of a pending state, the screen clamps, blinking, the floor's
// conveyor and spark cells, the level-up trigger, and the re-entry above the partner.
#include <gtest/gtest.h>

#include "tests/heroes/hero_fixture.h"
#include "world/effects/bursts.h"

namespace {

// A state whose method moves the hero by a set step and shows frame 7.
int StepX = 0, StepY = 0;
void stepState()
{
    PlayerCPUPTR->MoveX = StepX;
    PlayerCPUPTR->MoveY = StepY;
    PlayerCPUPTR->CurFrame = 7;
}

class HeroFrame : public hero_test::HeroWorld {
 protected:
  // Hero 1 standing at (x, y) whose state 1 runs stepState.
  PlayerCPU* stepper(int x, int y)
  {
    CPUCurStateFuncPTR[1] = CPU_Stand;
    PlayerCPU* hero = standing(makeCPU(x, y), x, y);
    CPUCurStateFuncPTR[1] = stepState;
    StepX = StepY = 0;
    return hero;
  }
};

TEST_F(HeroFrame, CommittingAPendingStateLetsGoOfAHeldEnemyAndClosesTheBar)
{
    Realactor enemy;
    for (char held : {41, 38, 2}) {
        PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
        enemy.NextState = 0;
        enemy.Attribute = 0;
        hero->Partner = &enemy;
        hero->CurState = held;
        hero->NextState = 59;
        hero->TiredTime = 50;  // the committed state is still running after the frame
        hero->StateTime = 40;
        hero->AttackPause = 3;
        hero->ItemHoldCount = 9;
        CPUItemFlag = 1;
        hero->ItemScreen->UseRequest = 1;
        hero->ItemScreen->NextRequest = 1;
        hero->process();
        SCOPED_TRACE(testing::Message() << "holding in state " << int(held));
        EXPECT_EQ(enemy.NextState, held == 2 ? 0 : 30);
        EXPECT_EQ(enemy.Attribute, held == 2 ? 0 : 1);
        EXPECT_EQ(hero->CurState, 59);
        EXPECT_EQ(hero->NextState, 0);
        EXPECT_EQ(hero->StateTime, 0);
        EXPECT_EQ(hero->AttackPause, 0);
        EXPECT_EQ(hero->Portrait.Mood, 5);
        EXPECT_EQ(hero->ItemHoldCount, 0);
        EXPECT_EQ(CPUItemFlag, 0);
        EXPECT_EQ(hero->ItemScreen->UseRequest, 0);
        EXPECT_EQ(hero->ItemScreen->NextRequest, 0);
        deleteHero(PlayerCPUPTR);
    }
    // Nothing held: nothing to let go of.
    PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
    hero->CurState = 41;
    hero->NextState = 1;
    hero->process();
    EXPECT_EQ(hero->CurState, 1);
}

// A committed state silences what the hero was saying, on its own voice channel only.
TEST_F(HeroFrame, CommittingAPendingStateStopsTheHerosOwnVoice)
{
    withSound({1});
    PlayerCPU* cpu = standing(makeCPU(100, 100), 100, 100);
    PlayerFAN* fan = standing(makeFAN(140, 100), 140, 100);
    for (Player* hero : {static_cast<Player*>(cpu), static_cast<Player*>(fan)}) {
        const int own = hero->heroIndex(), other = 3 - own;
        SCOPED_TRACE(testing::Message() << "hero " << own);
        for (int c : {1, 2}) playChSoundStereo(1, 160, 100, c, 0);
        ASSERT_TRUE(playing(own) && playing(other));
        hero->NextState = 59;
        hero->process();
        EXPECT_FALSE(playing(own));
        EXPECT_TRUE(playing(other));
    }
}

TEST_F(HeroFrame, TheScreenClampsUndoOnlyStepsThatLeaveTheWindow)
{
    // The ground row is measured with ViewOffsetY, BaseHeight 100 over flat ground at 0.
    struct {
      int x, y, stepX, stepY, viewY;
      int xAfter, yAfter;
    } cases[] = {
        {290, 100, 256, 0, 0, 290, 100},   // would pass ViewX + 290
        {289, 100, 256, 0, 0, 290, 100},
        {295, 100, -256, 0, 0, 294, 100},  // back towards the centre from beyond the line
        {30, 100, -256, 0, 0, 30, 100},
        {100, 90, 0, 256, 0, 100, 90},     // would pass ViewY + SCRHeight - 10
        {100, 89, 0, 256, 0, 100, 90},
        {100, 20, 0, -256, 100, 100, 20},  // would pass ViewY + 20
        {100, 21, 0, -256, 100, 100, 20},
    };
    for (const auto& c : cases) {
        ViewY = 0;
        PlayerCPU* hero = stepper(c.x, c.y);
        ViewY = c.viewY;
        StepX = c.stepX;
        StepY = c.stepY;
        hero->process();
        SCOPED_TRACE(testing::Message() << "from " << c.x << "," << c.y);
        EXPECT_EQ(hero->X, c.xAfter);
        EXPECT_EQ(hero->Y, c.yAfter);
        deleteHero(PlayerCPUPTR);
    }
}

TEST_F(HeroFrame, ABlinkingHeroShowsItsBlankFrameEveryOtherFourTicksAndIgnoresTheFloor)
{
    PlayerCPU* hero = stepper(100, 100);
    cell(92, 100).Convey1 = 0x41;
    cell(108, 100).Attr = 2;
    hero->BlinkTime = 8;
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        hero->process();
        frames.push_back(hero->CurFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{7, 61, 61, 61, 61, 7, 7, 7}));
    EXPECT_EQ(hero->X, 100);
    EXPECT_EQ(hero->NextState, 0);
    EXPECT_EQ(hero->Attribute, 4);
}

TEST_F(HeroFrame, AConveyorCarriesTheHeroUnlessTheEnemiesAreFrozen)
{
    PlayerCPU* hero = stepper(100, 100);
    // Speed 4 (256 a tick, one pixel), direction right and down.
    for (int x : {88, 96, 104}) cell(x, 100).Convey1 = 0x45;
    hero->process();
    EXPECT_EQ(hero->X, 101);
    EXPECT_EQ(hero->Y, 101);
    EXPECT_EQ(hero->GroundCheck, 1);
    PauseFlag = 1;
    hero->process();
    EXPECT_EQ(hero->X, 101);
    // Left and up, speed 2.
    PauseFlag = 0;
    cell(92, 101).Convey1 = 0x2A;
    hero->process();
    EXPECT_EQ(hero->FixedX, 101 * 256 - 128);
    EXPECT_EQ(hero->FixedY, 101 * 256 - 128);
}

TEST_F(HeroFrame, ASparkCellHurtsAndThrowsTheHeroAwayFromIt)
{
    struct {
      int sparkX;
      char flip;
      char state;
    } cases[] = {{108, 1, 16}, {108, 0, 15}, {92, 1, 15}, {92, 0, 16}};
    for (const auto& c : cases) {
        PlayerCPU* hero = stepper(100, 100);
        cell(c.sparkX, 100).Attr = 2;
        hero->Flip = c.flip;
        hero->HP = 0;
        PauseFlag = 1;  // sparks act even then
        hero->process();
        SCOPED_TRACE(testing::Message() << "spark at " << c.sparkX << " flip " << int(c.flip));
        EXPECT_EQ(hero->NextState, c.state);
        EXPECT_EQ(hero->HP, -6);
        EXPECT_EQ(hero->Attribute, 4);
        EXPECT_EQ(hero->EnergyLossFlag, 1);
        // The strip sparks at its point nearest the hero.
        auto* spark = dynamic_cast<EffectSpark*>(EffectList.tail);
        ASSERT_NE(spark, nullptr);
        EXPECT_EQ(spark->X, 453);
        EXPECT_EQ(spark->Row, 782 - 208);
        EffectList.delList();
        cell(c.sparkX, 100).Attr = 0;
        deleteHero(PlayerCPUPTR);
    }
}

TEST_F(HeroFrame, ACarryOffTheViewIsTheEndOfTheHero)
{
    PlayerCPU* hero = stepper(100, 100);
    ViewX = 149;  // the stage ends at ViewX - 50
    for (int x = 0; x < 256; x += 8) cell(x, 100).Convey1 = 0x42;  // left, one pixel a tick
    hero->process();
    EXPECT_EQ(hero->X, 99);
    EXPECT_NE(hero->CurState, 62);
    hero->process();
    EXPECT_EQ(hero->X, 98);
    EXPECT_EQ(hero->CurState, 62);
}

TEST_F(HeroFrame, OneHeroLevelsUpAtATime)
{
    PlayerCPU* cpu = standing(makeCPU(100, 100), 100, 100);
    PlayerFAN* fan = standing(makeFAN(140, 100), 140, 100);
    cpu->Gems = cpu->NextLevelGem;
    fan->Gems = fan->NextLevelGem + 3;
    cpu->process();
    fan->process();
    EXPECT_EQ(cpu->CurState, 63);
    EXPECT_EQ(cpu->Gems, 0);
    EXPECT_EQ(cpu->Attribute, 4);
    EXPECT_EQ(cpu->InAir, 1);
    EXPECT_EQ(PauseFlag, 1);
    EXPECT_EQ(fan->CurState, 1);
    EXPECT_EQ(fan->Gems, fan->NextLevelGem + 3);
    cpu->CurState = 64;
    fan->process();
    EXPECT_EQ(fan->CurState, 63);
    EXPECT_EQ(fan->Gems, 0);
}

TEST_F(HeroFrame, ARevivedHeroDropsInAboveThePartnerWithFullEnergy)
{
    PlayerCPU* cpu = standing(makeCPU(100, 100), 100, 100);
    height(60, 90, 16);
    cpu->SafeX = 60;
    cpu->SafeY = 90;
    cpu->ViewOffsetY = 84;
    cpu->Z = 16;
    PlayerFAN* fan = makeFAN(0, 0);
    FANIsLive = 0;
    PlayerFAN::PlayerNumber = 3;
    fan->HP = 5;
    fan->GodTime = 200;
    fan->initEntrance();
    EXPECT_EQ(fan->X, 60);
    EXPECT_EQ(fan->SafeY, 90);
    EXPECT_EQ(fan->FixedX, 60 * 256);
    EXPECT_EQ(fan->ViewOffsetY, 84);
    EXPECT_EQ(fan->FloorHeight, 16);
    EXPECT_EQ(fan->Z, 266);
    EXPECT_EQ(fan->CurState, 65);
    EXPECT_EQ(fan->CurFrame, 53);
    EXPECT_EQ(fan->Attribute, 0);
    EXPECT_EQ(PlayerFAN::PlayerNumber, 0);
    EXPECT_EQ(fan->HeatDelta, -108);
    EXPECT_EQ(fan->HP, 5 + fan->MaxEnergy);
    EXPECT_EQ(FANIsLive, 1);
    EXPECT_EQ(fan->GodTime, 0);
    // A re-entry only moves the hero.
    PlayerFAN::PlayerNumber = 2;
    fan->HP = 0;
    fan->reEntrance();
    EXPECT_EQ(fan->CurState, 65);
    EXPECT_EQ(PlayerFAN::PlayerNumber, 2);
    EXPECT_EQ(fan->HP, 0);
}

// The shadow shrinks and moves towards the middle in bands of 20 pixels of height, flickers
// between two sprites, and is gone from 110 pixels up.
TEST_F(HeroFrame, TheShadowFollowsTheHeightInBands)
{
    struct Case {
        int h;
        int sprite;            // base of the band, or 0: none
        int leftX, rightX;     // its x from the hero's, facing left / right
    };
    const Case cases[] = {
        {0, 247, -17, -13},  {9, 247, -17, -13},  {10, 249, -16, -12}, {29, 249, -16, -12}, {30, 251, -15, -11},
        {49, 251, -15, -11}, {50, 253, -14, -10}, {69, 253, -14, -10}, {70, 255, -13, -9},  {89, 255, -13, -9},
        {90, 257, -12, -8},  {109, 257, -12, -8}, {110, 0, 0, 0},      {200, 0, 0, 0},
    };
    PlayerCPU* hero = standing(makeCPU(160, 40), 160, 40);
    const int row = BaseHeight + 40 - hero->FloorHeight - 2;
    for (const Case& c : cases)
        for (char flip : {char{0}, char{1}})
            for (int count : {4, 5}) {
                SCOPED_TRACE(testing::Message() << "height " << c.h << " flip " << int(flip) << " count " << count);
                screen.assign(screen.size(), graphics_test::kMarker);
                hero->Z = hero->FloorHeight + c.h;
                hero->Flip = flip;
                hero->StateCount = count;
                hero->show();
                int shadows = 0;
                for (int s = 247; s <= 258; ++s)
                    for (int y = row; y < row + 4; ++y)
                        for (int x = 120; x < 200; ++x) shadows += px(x, y) == hero_test::itemSpriteColour(s);
                if (c.sprite == 0) {
                    EXPECT_EQ(shadows, 0);
                    continue;
                }
                const int x = 160 + (flip == 1 ? c.leftX : c.rightX);
                // Below the body's feet the whole sprite shows: its first column and row 3.
                EXPECT_EQ(px(x, row + 3), hero_test::itemSpriteColour(c.sprite + (count & 1)));
                EXPECT_EQ(px(x - 1, row + 3), graphics_test::kMarker);
            }
}

// What the level-up state does once it has built the next level object: it hands over the
// inventory and tells the stage to install the new object.
void buildNextLevel()
{
    PlayerCPU& old = *PlayerCPUPTR;
    NextPlayerCPUPTR = newLevelObject<PlayerCPULevel3>(old.X, old.Y, char{64}, old.Flip, old.Z, old.FloorHeight,
                                                       old.Energy, old.HP, old.ItemScreen);
    old.KeepAlive = 0;
}

// A frame whose process() returns 0 ends with the next level object installed: the old object
// is deleted first (the partner lets go of it), the Next pointer keeps naming the new one, and
// the view follows the new object in the same frame.
TEST_F(HeroFrame, AStageFrameInstallsTheNextLevelObject)
{
    PlayerCPU* old = standing(makeCPU(280, 100), 280, 100);
    PlayerFAN* fan = standing(makeFAN(140, 100), 140, 100);
    fan->Partner = old;
    fakes::EnemyDouble* foe = enemy(200, 100);
    foe->Partner = old;
    CPUCurStateFuncPTR[1] = buildNextLevel;
    frame();
    ASSERT_NE(PlayerCPUPTR, old);
    EXPECT_EQ(PlayerCPUPTR, NextPlayerCPUPTR);
    EXPECT_NE(dynamic_cast<PlayerCPULevel3*>(PlayerCPUPTR), nullptr);
    EXPECT_EQ(PlayerCPUPTR->CurState, 64);
    EXPECT_EQ(PlayerCPUPTR->ItemScreen->Owner, PlayerCPUPTR);
    EXPECT_EQ(fan->Partner, nullptr);
    EXPECT_EQ(ViewX, 3) << "the new object, at x 280, is followed";
    EXPECT_EQ(PlayerCPUPTR->X, 280);
    EXPECT_EQ(foe->blows.size(), 0u);
}

}  // namespace
