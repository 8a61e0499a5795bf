// The hero and level classes: what a fresh or levelled-up object carries, how it takes a hit and
// what spark its own blows make.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/video/palettes.h"
#include "heroes/hero_sparks.h"
#include "world/effects/bursts.h"
#include "world/effects/damage_number.h"
#include "world/effects/pang_effects.h"
#include "tests/heroes/hero_fixture.h"

namespace {

using hero_test::HeroWorld;

// Adds nothing to HeroWorld. The tests get heroes in two ways: makeCPU and makeFAN also leave them
// in PlayerCPUPTR and PlayerFANPTR for later lines to use, while the make template below returns a
// bare Player that the test frees itself, item screen first.
class HeroLevels : public HeroWorld {};

// One row of expected values for one level class; make builds the hero that the row describes.
struct LevelCase {
  Player* (*make)(int x, int y);
  char level;
  // nextLevelGem and gemTarget differ only at level 5 and the special level, where the threshold
  // is 100000 but the shown target is 0.
  int maxEnergy, nextLevelGem, gemTarget, fallDamage, rocket;
  void (*heat)(int);
  // Unsigned because the first byte reaches 150, which a signed char would hold as -106.
  unsigned char params[19];  // the level parameter block, byte 1 first
};

// A constructor has no address to store, so each instantiation wraps one in a plain function; all
// share one signature and fit the same table column.
template <class L>
Player* make(int x, int y) { return new L(x, y, 1); }

TEST_F(HeroLevels, EachLevelCarriesItsOwnValues)
{
    // Levels 1 to 5 of each hero and then the special one, whose Level value is 97 rather than 6.
    const LevelCase cases[] = {
        {make<PlayerCPULevel1>, 1, 56, 50, 50, 30, 2, changeCPUBodyPalette1,
         {80, 50, 1, 1, 1, 2, 0, 3, 0, 2, 2, 1, 2, 2, 2, 2, 2, 0, 21}},
        {make<PlayerCPULevel2>, 2, 76, 130, 130, 25, 3, changeCPUBodyPalette1,
         {90, 55, 2, 2, 3, 4, 0, 5, 0, 3, 3, 2, 3, 3, 4, 5, 3, 0, 12}},
        {make<PlayerCPULevel3>, 3, 108, 280, 280, 20, 4, changeCPUBodyPalette2,
         {100, 60, 4, 4, 5, 5, 0, 4, 10, 6, 6, 3, 6, 6, 7, 9, 4, 0, 7}},
        {make<PlayerCPULevel4>, 4, 164, 500, 500, 15, 5, changeCPUBodyPalette2,
         {110, 65, 6, 6, 8, 8, 0, 4, 15, 10, 10, 4, 10, 10, 11, 13, 5, 0, 5}},
        {make<PlayerCPULevel5>, 5, 216, 100000, 0, 10, 6, changeCPUBodyPalette2,
         {120, 70, 8, 8, 8, 9, 10, 6, 18, 14, 14, 6, 15, 15, 16, 18, 6, 0, 4}},
        {make<PlayerCPULevelSp>, 97, 216, 100000, 0, 5, 10, changeCPUBodyPalette2,
         {150, 90, 10, 10, 12, 12, 14, 10, 28, 18, 18, 10, 20, 20, 24, 28, 10, 0, 3}},
        {make<PlayerFANLevel1>, 1, 56, 50, 50, 30, 2, changeFANBodyPalette1,
         {80, 50, 2, 2, 4, 0, 0, 0, 0, 3, 3, 1, 2, 2, 2, 2, 2, 21, 0}},
        {make<PlayerFANLevel2>, 2, 76, 130, 130, 25, 3, changeFANBodyPalette1,
         {90, 55, 3, 3, 2, 3, 5, 0, 0, 4, 4, 2, 3, 3, 4, 5, 3, 12, 0}},
        {make<PlayerFANLevel3>, 3, 108, 280, 280, 20, 4, changeFANBodyPalette2,
         {100, 60, 5, 5, 4, 6, 10, 0, 0, 6, 6, 3, 6, 6, 7, 9, 4, 7, 22}},
        {make<PlayerFANLevel4>, 4, 164, 500, 500, 15, 5, changeFANBodyPalette2,
         {110, 65, 8, 8, 0, 0, 0, 12, 15, 10, 10, 4, 10, 10, 11, 13, 5, 5, 17}},
        {make<PlayerFANLevel5>, 5, 216, 100000, 0, 10, 6, changeFANBodyPalette2,
         {120, 70, 12, 13, 0, 0, 0, 15, 20, 14, 14, 6, 15, 15, 16, 18, 6, 4, 14}},
        {make<PlayerFANLevelSp>, 97, 216, 100000, 0, 5, 10, changeFANBodyPalette2,
         {150, 90, 16, 20, 0, 0, 0, 22, 30, 18, 18, 10, 20, 20, 24, 28, 10, 3, 12}},
    };
    // Ground of height 12 under the spot where every hero is built; on ground 0 the height check
    // below could not tell level 1 from the others.
    height(40, 40, 12);
    for (const LevelCase& c : cases) {
        Player* hero = c.make(40, 40);
        SCOPED_TRACE(testing::Message() << "hero " << int(hero->heroIndex()) << " level " << int(c.level));
        EXPECT_EQ(hero->Level, c.level);
        EXPECT_EQ(hero->Energy, c.maxEnergy);
        EXPECT_EQ(hero->MaxEnergy, c.maxEnergy);
        EXPECT_EQ(hero->NextLevelGem, c.nextLevelGem);
        // The target is held as digits offset by 279, hundreds first: for 130, entry 0 is 279 + 1
        // = 280 and entry 2 is 279 + 0 = 279.
        EXPECT_EQ(hero->GemStatus.TargetDigits[0], 279 + c.gemTarget / 100);
        EXPECT_EQ(hero->GemStatus.TargetDigits[2], 279 + c.gemTarget % 10);
        EXPECT_EQ(hero->FallDamageRate, c.fallDamage);
        EXPECT_EQ(hero->RocketPunchPower, c.rocket);
        EXPECT_EQ(hero->HeatFunc, c.heat);
        // LevelParam is reached through the hero's own class, so heroIndex decides which cast
        // applies.
        char* params = hero->heroIndex() == 1 ? dynamic_cast<PlayerCPU*>(hero)->LevelParam
                                              : dynamic_cast<PlayerFAN*>(hero)->LevelParam;
        // Counts from 1 to agree with the numbering of the parameter block, hence the index one
        // lower. The cast keeps values above 127 from being compared as negative.
        for (int byte = 1; byte <= 19; ++byte)
            EXPECT_EQ(static_cast<unsigned char>(params[byte - 1]), c.params[byte - 1]) << "byte " << byte;
        // Level 1 starts at height 0 whatever the ground; the others on it.
        EXPECT_EQ(hero->Z, c.level == 1 ? 0 : 12);
        // The offset shrinks as the hero rises: at Z 12 it is BaseHeight - 12.
        EXPECT_EQ(hero->ViewOffsetY, BaseHeight - hero->Z);
        // Fixed positions count 256 to the pixel, so pixel 40 is 10240.
        EXPECT_EQ(hero->FixedX, 40 * 256);
        EXPECT_EQ(hero->SafeY, 40);
        EXPECT_EQ(hero->CurState, 1);
        ASSERT_NE(hero->ItemScreen, nullptr);
        EXPECT_EQ(hero->ItemScreen->Owner, hero);
        // The item screen is freed separately and first, because its pointer is read from the
        // hero.
        delete hero->ItemScreen;
        delete hero;
    }
}

// Side 1 is the status bar's left half; any other side its right half.
TEST_F(HeroLevels, EachHeroDrawsItsStatusBlockOnItsSide)
{
    // gauges serves two checks, as the heat gauge and the energy bar start at the same x.
    struct Side {
        char side;
        int gauges, lives, portrait, gems, timers, bar;
    };
    // From left to right the gauges, lives, portrait and item bar all shift by 160 (44 to 204, 80
    // to 240). Gems and timers do not: they go from 4 to 248 and 298.
    for (const Side& c : {Side{1, 44, 28, 4, 4, 4, 80}, Side{2, 204, 188, 164, 248, 298, 240}, Side{0, 204, 188, 164, 248, 298, 240}}) {
        // Set before the heroes are built, since their constructors take the side from this static
        // value.
        PlayerCPU::PlayPosition = PlayerFAN::PlayPosition = c.side;
        initCurStateFuncPTR();
        // The table set-up already puts the thunder attack in slot 50. Emptying it here means that
        // the checks below can pass only if building the heroes fills it again.
        CPUCurStateFuncPTR[50] = FANCurStateFuncPTR[50] = nullptr;
        // The casts give both entries one type, without which the braced list could not be looped
        // over.
        for (Player* hero : {static_cast<Player*>(makeCPU(0, 0)), static_cast<Player*>(makeFAN(0, 0))}) {
            SCOPED_TRACE(testing::Message() << "side " << int(c.side) << " hero " << int(hero->heroIndex()));
            EXPECT_EQ(hero->HeatGaugeX, c.gauges);
            EXPECT_EQ(hero->EnergyBarX, c.gauges);
            EXPECT_EQ(hero->LivesX, c.lives);
            EXPECT_EQ(hero->GemStatus.PosX, c.gems);
            EXPECT_EQ(hero->ItemTimeList.X, c.timers);
            EXPECT_EQ(hero->ItemScreen->BarX, c.bar);
        }
        EXPECT_EQ(PlayerCPUPTR->Portrait.PortraitX, c.portrait);
        EXPECT_EQ(PlayerFANPTR->Portrait.PortraitX, c.portrait);
        EXPECT_EQ(CPUCurStateFuncPTR[50], CPU_ThunderAttack);
        EXPECT_EQ(FANCurStateFuncPTR[50], FAN_ThunderAttack);
        deleteHero(PlayerCPUPTR);
        deleteHero(PlayerFANPTR);
    }
}

TEST_F(HeroLevels, HeroClassesSetTheirBodyAndStatusSide)
{
    // The heroes start on opposite sides, hero 1 on the right and hero 2 on the left.
    PlayerCPU::PlayPosition = 2;
    PlayerFAN::PlayPosition = 1;
    PlayerCPU* cpu = makeCPU(0, 0);
    PlayerFAN* fan = makeFAN(0, 0);
    // The reset places the lives at 29, one pixel off the 28 that a hero built on side 1 gets in
    // the test above; the two values are not interchangeable.
    fan->resetPlayPosition(1);
    EXPECT_EQ(fan->LivesX, 29);
    EXPECT_EQ(cpu->WalkSpeedY, 192);
    EXPECT_EQ(fan->WalkSpeedY, 160);
    EXPECT_EQ(fan->BodyHeight, 42);
    EXPECT_EQ(cpu->PlayerID, 1);
    EXPECT_EQ(fan->PlayerID, 2);
    EXPECT_EQ(heroByIndex(2), fan);
    // No Partner was set here, so the partner has to be found without that field.
    EXPECT_EQ(cpu->partnerHero(), fan);
    EXPECT_EQ(fan->Attribute, 1);
    EXPECT_EQ(fan->HandItem, 31);
}

// A level-up replaces the hero object with one of the next class. This test checks what is handed
// over and who holds the shared inventory afterwards.
TEST_F(HeroLevels, LevelUpObjectTakesOverPositionEnergyAndInventory)
{
    PlayerCPU* old = makeCPU<PlayerCPULevel1>(30, 50);
    ItemSelectScreen* items = old->ItemScreen;
    items->addItem(32, 4);
    // After the position come state 64, flip 1, height 17, floor 12, energy 40, HP 200 and the
    // inventory. Height and floor are passed apart, so a hero 5 above the ground stays there.
    auto* next = new PlayerCPULevel2(30, 50, 64, 1, 17, 12, 40, 200, items);
    EXPECT_EQ(next->CurState, 64);
    EXPECT_EQ(next->Flip, 1);
    EXPECT_EQ(next->Z, 17);
    EXPECT_EQ(next->FloorHeight, 12);
    // Energy is carried over as it was, not refilled to the new maximum of 76.
    EXPECT_EQ(next->Energy, 40);
    EXPECT_EQ(next->HP, 200);
    EXPECT_EQ(next->MaxEnergy, 76);
    EXPECT_EQ(next->ItemScreen, items);
    // The inventory must name its new hero, as the old one is about to be deleted.
    EXPECT_EQ(items->Owner, next);
    EXPECT_EQ(items->getNumberItem(32), 4);
    // Both heroes point at the same inventory. Clearing the old pointer first keeps the deletion
    // away from what the new hero now uses.
    old->ItemScreen = nullptr;
    delete old;
    // The new hero was not made through makeCPU, so the test points the global at it by hand.
    PlayerCPUPTR = next;
}

TEST_F(HeroLevels, DeletingAHeroLetsThePartnerLetGoOfIt)
{
    PlayerCPU* cpu = makeCPU(0, 0);
    PlayerFAN* fan = makeFAN(0, 0);
    // Only this direction is linked; deleting hero 1 must clear it, or hero 2 would keep a pointer
    // to freed memory.
    fan->Partner = cpu;
    deleteHero(PlayerCPUPTR);
    EXPECT_EQ(fan->Partner, nullptr);
}

// One blow and the reaction expected from it.
struct HitCase {
  Player* (*make)(int x, int y);  // the hero's level class
  char power, kind;
  bool inAir, fromBehind;
  char state;
  char flipAfter;  // the hero faces right (0) before the hit
  int sound;       // the sample the hit plays
};

TEST_F(HeroLevels, ReceivedBlowsChooseTheReactionByPowerKindAndFacing)
{
    withSound({4, 6, 7});
    // On the ground a light blow gives state 11 from the front and 12 from behind, a medium one 13
    // and 14, a heavy one 72 from either side. The rows sit on both sides of the limits: for level
    // 5, 11 is light, 12 to 15 medium, 16 heavy. State 13 also serves light blows in the air, so
    // there only the sound tells them apart.
    const HitCase cases[] = {
        {make<PlayerCPULevel1>, 3, 0, false, true, 12, 0, 4},    // light from behind
        {make<PlayerCPULevel1>, 3, 0, false, false, 11, 0, 4},
        {make<PlayerCPULevel1>, 3, 0, true, false, 13, 0, 4},    // light in the air
        {make<PlayerCPULevel1>, 4, 0, false, true, 14, 0, 6},    // medium
        {make<PlayerCPULevel1>, 8, 0, false, true, 72, 1, 7},    // heavy: turns to face the attacker
        {make<PlayerCPULevel1>, 8, 0, false, false, 72, 0, 7},
        {make<PlayerCPULevel1>, 200, 0, false, false, 72, 0, 7}, // 200 is a hard blow, not a negative one
        {make<PlayerCPULevel1>, 30, 74, false, false, 11, 0, 4}, // kind 74: always light
        {make<PlayerCPULevel1>, 30, 73, false, false, 73, 0, 4}, // kind 73: the special reaction on the ground
        {make<PlayerCPULevel1>, 30, 73, true, true, 14, 0, 4},
        {make<PlayerCPULevelSp>, 14, 0, false, false, 11, 0, 4},   // the special level: up to 14 light
        {make<PlayerCPULevelSp>, 15, 0, false, false, 13, 0, 6},
        {make<PlayerCPULevelSp>, 19, 0, false, false, 13, 0, 6},
        {make<PlayerCPULevelSp>, 20, 0, false, false, 72, 0, 7},
        {make<PlayerCPULevel5>, 11, 0, false, false, 11, 0, 4},   // level 5: up to 11 light
        {make<PlayerCPULevel5>, 12, 0, false, false, 13, 0, 6},
        {make<PlayerCPULevel5>, 15, 0, false, false, 13, 0, 6},
        {make<PlayerCPULevel5>, 16, 0, false, false, 72, 0, 7},
        {make<PlayerFANLevel5>, 11, 0, false, true, 12, 0, 4},
        {make<PlayerFANLevel5>, 12, 0, false, true, 14, 0, 6},
        {make<PlayerFANLevel5>, 16, 0, false, true, 72, 1, 7},
    };
    for (const HitCase& c : cases) {
        Player* hero = c.make(0, 0);
        SCOPED_TRACE(testing::Message() << "hero " << int(hero->heroIndex()) << " level " << int(hero->Level)
                                        << " power " << int(c.power) << " kind " << int(c.kind));
        // Has to be set before the hit, because the reaction depends on it.
        hero->InAir = c.inAir;
        // Starts at 1 so that the 0 expected afterwards can only come from the hit.
        hero->HittableBy2 = 1;
        hero->HP = 10;
        // The hero faces 0, so an attacker facing the same way stands behind it and one facing 1
        // stands in front. A heavy blow from behind flips the hero to 1, opposite to the attacker.
        const char facing = c.fromBehind ? 0 : 1;
        EXPECT_EQ(hero->setAttacked(c.power, facing, c.kind), c.power);
        EXPECT_EQ(hero->NextState, c.state);
        EXPECT_EQ(hero->Flip, c.flipAfter);
        // Power counts as unsigned: 200 takes HP from 10 to -190, where a signed reading would
        // raise it to 66. HP is not stopped at zero.
        EXPECT_EQ(hero->HP, 10 - static_cast<unsigned char>(c.power));
        EXPECT_EQ(hero->HittableBy2, 0);
        EXPECT_EQ(hero->Attribute, 0);
        EXPECT_EQ(sampleOn(Channel), c.sound);
        delete hero->ItemScreen;
        delete hero;
    }
}

TEST_F(HeroLevels, OwnSparksGrowWithTheLevel)
{
    // levelRow counts from 0, so row 4 belongs to level 5.
    struct SparkCase {
      int levelRow;
      char power, kind;
      bool attacked8;
      int y, row, first, frames;
    } cases[] = {
        {0, 30, 50, false, 104, 24, 0, 9},   // a combo blow: small however hard
        {2, 2, 0, false, 102, 24, 0, 10},    // weak: small, a little less near
        {4, 3, 0, false, 104, 24, 14, 14},   // level 5: the large spark
        {1, 3, 0, false, 104, 24, 12, 11},
        {3, 1, 73, true, 100, 20, 0, 0},
    };
    for (const auto& c : cases) {
        // The spark is placed relative to the 100 and 20 passed in. The third case gives y 100 + 4
        // = 104 and row 20 + 4 = 24, the weak blow only y 102, and kind 73 leaves both unchanged.
        const HitSpark s = hitSpark(c.levelRow, 100, 55, 20, c.power, c.kind);
        SCOPED_TRACE(testing::Message() << "row " << c.levelRow << " power " << int(c.power));
        EXPECT_EQ(s.attacked8, c.attacked8);
        EXPECT_EQ(s.x, 55);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.row, c.row);
        EXPECT_EQ(s.first, c.first);
        EXPECT_EQ(s.frames, c.frames);
    }
}

TEST_F(HeroLevels, BlowsLandedLeaveSparksAndNumbersOnTheEffectList)
{
    // Level 5 at y 100 with a blow of power 3 repeats the third case of the test above, so the
    // same 104, 24 and 14 are expected from the effect object.
    PlayerFAN* fan = makeFAN<PlayerFANLevel5>(50, 100);
    PlayerCPU* cpu = makeCPU<PlayerCPULevel1>(50, 90);
    // The number drifts by the hero's facing; flip 1 must reach it as Leftwards 1.
    fan->Flip = 1;
    fan->createEffect(55, 20, 3, 0);
    cpu->createEffect(60, 30, 9, 73);
    fan->createNumberEffect(70, 40, 12);
    // Effects are appended, so the list holds them in the order of the three calls: spark, kind 73
    // effect, number.
    auto* pang = dynamic_cast<EffectAttack2Pang*>(EffectList.head);
    ASSERT_NE(pang, nullptr);
    EXPECT_EQ(pang->FirstFrame, 14);
    EXPECT_EQ(pang->Y, 104);
    EXPECT_EQ(pang->Row, 24);
    ASSERT_NE(dynamic_cast<EffectAttacked8*>(pang->next), nullptr);
    auto* number = dynamic_cast<EffectDamageNumber*>(pang->next->next);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Number, 12);
    EXPECT_EQ(number->Leftwards, 1);
    // Coloured by PlayerID: hero 2's digits, or the power style (0) under the power glove.
    for (char id : {char{2}, char{0}}) {
        // Emptied each round so that the head is the number just made.
        EffectList.delList();
        fan->PlayerID = id;
        fan->createNumberEffect(70, 40, 12);
        // Built directly with the wanted style to supply the expected values. Its position is zero
        // because only the slot and first digit are compared.
        const EffectDamageNumber style(0, 0, 0, 12, id, 0);
        auto* shown = dynamic_cast<EffectDamageNumber*>(EffectList.head);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->next, nullptr);
        EXPECT_EQ(shown->Slot, style.Slot) << int(id);
        EXPECT_EQ(shown->FirstDigit, style.FirstDigit) << int(id);
    }
}

TEST_F(HeroLevels, LoadDataFillsTheInventory)
{
    PlayerFAN* fan = makeFAN(0, 0);
    // Index i holds the amount of item 30 + i, so 3 goes to item 33 and 5 to item 37. The two
    // nines stand for items 30 and 31, and the check on item 30 shows that its amount is not taken
    // over.
    int items[8] = {9, 9, 0, 3, 0, 0, 0, 5};
    int codes[3] = {50, 55, 51};
    int amounts[3] = {1, 2, 3};
    fan->setLoadData(2, 60, 17, items, 3, codes, amounts);
    EXPECT_EQ(fan->Level, 2);
    EXPECT_EQ(fan->Energy, 60);
    EXPECT_EQ(fan->Gems, 17);
    ItemSelectScreen& inv = *fan->ItemScreen;
    EXPECT_EQ(inv.getNumberItem(33), 3);
    EXPECT_EQ(inv.getNumberItem(37), 5);
    EXPECT_EQ(inv.getNumberItem(30), 0);
    EXPECT_EQ(inv.getNumberKey(50), 0);  // the card's saved amount is not added
    EXPECT_EQ(inv.getNumberKey(55), 2);
    EXPECT_EQ(inv.getNumberKey(51), 3);
    // The item ring: the switch, the newest items, then the thunder.
    std::vector<int> ring;
    ItemNode* n = inv.CurItem;
    // The ring has no end, so the walk stops on returning to its start; testing after the step
    // lets the first item be counted.
    do {
        ring.push_back(n->Code);
        n = n->next;
    } while (n != inv.CurItem);
    EXPECT_EQ(ring, (std::vector<int>{30, 37, 33, 31}));
    // The key loaded last becomes the current one.
    EXPECT_EQ(inv.CurKey->Code, 51);
    // 3 + 120 would be 123; the amount is held at 99.
    inv.addItem(33, 120);
    EXPECT_EQ(inv.getNumberItem(33), 99);
}

// A save file is outside data: what it cannot mean is refused or held to what the hero can show.
TEST_F(HeroLevels, LoadDataRefusesWhatNoHeroCanHold)
{
    // One save and what the hero must hold after loading it, the want fields last.
    struct Case {
        const char* what;
        int level, energy, gems;
        int item3;        // the amount saved for item 33
        int keyCode, keyAmount;
        int keyCount;     // copies of (keyCode, keyAmount) saved
        int wantLevel, wantEnergy, wantGems, wantItem33, wantKey;
    };
    // Each row changes one input of the good save. Items and keys differ: an item amount of 120 is
    // dropped to 0, while a key amount of 300 is held at 99. Energy is kept within 1 and the
    // level's 76.
    const Case cases[] = {
        {"a good save", 2, 60, 5, 3, 52, 1, 1, 2, 60, 5, 3, 1},
        {"negative amount", 2, 60, 5, -3, 52, 1, 1, 2, 60, 5, 0, 1},
        {"amount over 99", 2, 60, 5, 120, 52, 1, 1, 2, 60, 5, 0, 1},
        {"filler code", 2, 60, 5, 3, 66, 1, 1, 2, 60, 5, 3, 0},
        {"code past the ring", 2, 60, 5, 3, 70, 1, 1, 2, 60, 5, 3, 0},
        {"25 keys: 20 read", 2, 60, 5, 3, 52, 1, 25, 2, 60, 5, 3, 20},
        {"negative key count", 2, 60, 5, 3, 52, 1, -4, 2, 60, 5, 3, 0},
        {"key amount over 99", 2, 60, 5, 3, 52, 300, 1, 2, 60, 5, 3, 99},
        {"energy 400", 2, 400, 5, 3, 52, 1, 1, 2, 76, 5, 3, 1},
        {"energy 0", 2, 0, 5, 3, 52, 1, 1, 2, 1, 5, 3, 1},
        {"negative gems", 2, 60, -9, 3, 52, 1, 1, 2, 60, 0, 3, 1},
        {"level of another class", 5, 60, 5, 3, 52, 1, 1, 2, 60, 5, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerFAN* fan = makeFAN(0, 0);
        int items[8] = {0, 0, 0, c.item3, 0, 0, 0, 0};
        // Exactly as many keys as the count names, so a read past them shows under ASan.
        const size_t saved = static_cast<size_t>(std::max(c.keyCount, 0));
        std::vector<int> codes(saved, c.keyCode), amounts(saved, c.keyAmount);
        // The raw count is passed on: for -4 both arrays are empty, so the loader must stop on the
        // count alone.
        fan->setLoadData(c.level, c.energy, c.gems, items, c.keyCount, codes.data(), amounts.data());
        EXPECT_EQ(fan->Level, c.wantLevel);
        EXPECT_EQ(fan->Energy, c.wantEnergy);
        EXPECT_EQ(fan->Gems, c.wantGems);
        EXPECT_EQ(fan->ItemScreen->getNumberItem(33), c.wantItem33);
        EXPECT_EQ(fan->ItemScreen->getNumberKey(static_cast<char>(c.keyCode)), c.wantKey);
        // Each row needs a fresh hero, or amounts from the row before would add up.
        deleteHero(PlayerFANPTR);
    }
}

// The bomb and mine states take one away with -1: a missing entry is not made, and no amount
// leaves 0..99; key pick-ups add 0 and still make their entry.
TEST_F(HeroLevels, InventoryAmountsStayWithinTheirDigits)
{
    PlayerCPU* cpu = makeCPU(0, 0);
    ItemSelectScreen& inv = *cpu->ItemScreen;
    inv.addItem(32, -1);
    inv.addKey(53, -1);
    // New items go in right after the switch, so an entry for 32 would stand here in place of 31.
    EXPECT_EQ(inv.CurItem->next->Code, 31) << "no entry for a take-away";
    // An added key becomes the current one, as 57 does below, so 50 shows that no entry for 53 was
    // made.
    EXPECT_EQ(inv.CurKey->Code, 50);
    inv.addItem(32, 1);
    // 1 - 5 stops at 0.
    inv.addItem(32, -5);
    EXPECT_EQ(inv.getNumberItem(32), 0);
    inv.addItem(32, 127);
    // The second addition starts from 99; the sum of 226 would not fit a signed char, so the limit
    // must be applied before storing.
    inv.addItem(32, 127);
    EXPECT_EQ(inv.getNumberItem(32), 99);
    inv.addKey(57, 0);
    EXPECT_EQ(inv.CurKey->Code, 57);
    EXPECT_EQ(inv.getNumberKey(57), 0);
}

}  // namespace
