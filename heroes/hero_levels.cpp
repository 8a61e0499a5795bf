#include "heroes/hero_levels.h"

#include <new>

#include "engine/system/fatal.h"
#include "engine/video/palettes.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_sparks.h"
#include "heroes/items/item_select_screen.h"

namespace {

// Per level, in the order 1, 2, 3, 4, 5, special.
constexpr int LevelRows = 6;
constexpr char LevelCode[LevelRows] = {1, 2, 3, 4, 5, SpecialLevel};
constexpr int MaxEnergyOf[LevelRows] = {56, 76, 108, 164, 216, 216};
constexpr int FallDamageRateOf[LevelRows] = {30, 25, 20, 15, 10, 5};
constexpr int NextLevelGemOf[LevelRows] = {50, 130, 280, 500, 100000, 100000};
// Levels 5 and special never reach their target, so their counter reads 00/00.
constexpr int GemTargetOf[LevelRows] = {50, 130, 280, 500, 0, 0};
constexpr char RocketPunchPowerOf[LevelRows] = {2, 3, 4, 5, 6, 10};
// A received blow below the light limit makes the light reaction; from the heavy limit on the
// hero is knocked down.
constexpr unsigned char LightLimit[LevelRows] = {4, 6, 8, 10, 12, 15};
constexpr unsigned char HeavyLimit[LevelRows] = {8, 10, 12, 14, 16, 20};

// The level parameter block, byte 1 to 19 down, level across.
constexpr unsigned char CPUParams[19][LevelRows] = {
    {80, 90, 100, 110, 120, 150}, {50, 55, 60, 65, 70, 90}, {1, 2, 4, 6, 8, 10},    {1, 2, 4, 6, 8, 10},
    {1, 3, 5, 8, 8, 12},          {2, 4, 5, 8, 9, 12},      {0, 0, 0, 0, 10, 14},   {3, 5, 4, 4, 6, 10},
    {0, 0, 10, 15, 18, 28},       {2, 3, 6, 10, 14, 18},    {2, 3, 6, 10, 14, 18},  {1, 2, 3, 4, 6, 10},
    {2, 3, 6, 10, 15, 20},        {2, 3, 6, 10, 15, 20},    {2, 4, 7, 11, 16, 24},  {2, 5, 9, 13, 18, 28},
    {2, 3, 4, 5, 6, 10},          {0, 0, 0, 0, 0, 0},       {21, 12, 7, 5, 4, 3},
};
constexpr unsigned char FANParams[19][LevelRows] = {
    {80, 90, 100, 110, 120, 150}, {50, 55, 60, 65, 70, 90}, {2, 3, 5, 8, 12, 16},   {2, 3, 5, 8, 13, 20},
    {4, 2, 4, 0, 0, 0},           {0, 3, 6, 0, 0, 0},       {0, 5, 10, 0, 0, 0},    {0, 0, 0, 12, 15, 22},
    {0, 0, 0, 15, 20, 30},        {3, 4, 6, 10, 14, 18},    {3, 4, 6, 10, 14, 18},  {1, 2, 3, 4, 6, 10},
    {2, 3, 6, 10, 15, 20},        {2, 3, 6, 10, 15, 20},    {2, 4, 7, 11, 16, 24},  {2, 5, 9, 13, 18, 28},
    {2, 3, 4, 5, 6, 10},          {21, 12, 7, 5, 4, 3},     {0, 0, 22, 17, 14, 12},
};

// The grey levels of the fan blades' cycle at levels 1 to 4; levels 5 and special use the other
// cycle and leave them as they are.
constexpr char FanGreys[2][5] = {{38, 30, 22, 15, 0}, {60, 49, 38, 27, 5}};

using PaletteHook = void (*)(int);

PaletteHook bodyPaletteOf(const PlayerCPU&, int row) { return row < 2 ? changeCPUBodyPalette1 : changeCPUBodyPalette2; }
PaletteHook bodyPaletteOf(const PlayerFAN&, int row) { return row < 2 ? changeFANBodyPalette1 : changeFANBodyPalette2; }

const unsigned char (&paramsOf(const PlayerCPU&))[19][LevelRows] { return CPUParams; }
const unsigned char (&paramsOf(const PlayerFAN&))[19][LevelRows] { return FANParams; }

// Hero 2 also sets its fan blades' colours.
void initFan(PlayerCPU&, int) {}
void initFan(PlayerFAN& hero, int row)
{
    if (row < 4) {
        for (int i = 0; i < 5; ++i) FanPalet[i] = FanGreys[row / 2][i];
    }
    hero.FanPaletteFunc = row < 4 ? changeFanPalette1 : changeFanPalette2;
}

template <class Hero>
void initLevel(Hero& hero, int row, int x, int y)
{
    hero.CurFrame = 0;
    hero.Level = LevelCode[row];
    hero.HeatFunc = bodyPaletteOf(hero, row);
    hero.HeatFunc(hero.Heat);
    hero.MaxEnergy = MaxEnergyOf[row];
    hero.FallDamageRate = FallDamageRateOf[row];
    hero.X = x;
    hero.Y = y;
    hero.FixedX = x * 256;
    hero.FixedY = y * 256;
    hero.SafeX = x;
    hero.SafeY = y;
    hero.ViewOffsetY = BaseHeight - hero.Z;
    hero.NextLevelGem = NextLevelGemOf[row];
    hero.GemStatus.setMaxGem(GemTargetOf[row]);
    for (int byte = 1; byte <= 19; ++byte) hero.param(byte) = static_cast<char>(paramsOf(hero)[byte - 1][row]);
    hero.RocketPunchPower = RocketPunchPowerOf[row];
    initFan(hero, row);
}

// A new game, a load or a join-in: facing right, on the ground of (x, y), with full energy and an
// inventory of its own, which then travels with the hero from level object to level object.
template <class Hero>
void buildFresh(Hero& hero, int row, int x, int y, char state)
{
    hero.ItemScreen = new (std::nothrow) ItemSelectScreen(Hero::PlayPosition, &hero);
    checkMem(hero.ItemScreen);
    hero.CurState = state;
    hero.Flip = 0;
    // Level 1 starts at height 0 whatever the ground.
    hero.Z = hero.FloorHeight = row == 0 ? 0 : static_cast<unsigned short>(getZHeight(x, y));
    hero.Energy = MaxEnergyOf[row];
    hero.HP = 0;
    initLevel(hero, row, x, y);
}

template <class Hero>
void buildLevelUp(Hero& hero, int row, int x, int y, char state, char flip, int z, int floor, int energy, int pending,
                  ItemSelectScreen* items)
{
    hero.ItemScreen = items;
    items->Owner = &hero;
    hero.CurState = state;
    hero.Flip = flip;
    hero.Z = z;
    hero.FloorHeight = floor;
    hero.Energy = energy;
    hero.HP = pending;
    // The show's invulnerability holds until the new object's first frame ends the show: a blow
    // landing in between (the boss stages run their enemies through the show) would commit its
    // reaction over that frame, leaving the partner frozen and the stage paused for good.
    hero.Attribute = 4;
    initLevel(hero, row, x, y);
}

// The timers end on this object (undoing their changes); a hero holding this one lets go.
void retire(Player& hero)
{
    hero.ItemTimeList.delList(&hero);
    Player* partner = hero.partnerHero();
    if (partner != nullptr && partner->Partner == &hero) partner->Partner = nullptr;
}

char receiveBlow(Player& hero, int row, char power, char facing, char kind)
{
    hero.HittableBy1 = 0;
    hero.HittableBy2 = 0;
    hero.Attribute = 0;
    const unsigned char damage = power;
    hero.HP -= damage;
    // The same facing as the attacker's means the blow comes from behind.
    const bool fromBehind = facing == hero.Flip;
    const char flinch = fromBehind ? 14 : 13;
    char state;
    int sound;
    if (kind == 73) {
        state = hero.InAir == 1 ? flinch : 73;
        sound = 4;
    } else if (kind == 74 || damage < LightLimit[row]) {
        state = hero.InAir == 1 ? flinch : (fromBehind ? 12 : 11);
        sound = 4;
    } else if (damage < HeavyLimit[row]) {
        state = flinch;
        sound = 6;
    } else {
        if (fromBehind) hero.Flip ^= 1;
        state = 72;
        sound = 7;
    }
    hero.NextState = state;
    playSoundStereo(sound, hero.X, hero.Y, 0);
    return power;
}

}  // namespace

// Every level class does the same with its own row of the tables.
#define ZINDLE_HERO_LEVEL_BODY(Class, row)                                                                \
  Class::Class(int x, int y, char state) { buildFresh(*this, row, x, y, state); }                           \
  Class::~Class() { retire(*this); }                                                                      \
  void Class::initLevel(int x, int y) { ::initLevel(*this, row, x, y); }                                  \
  char Class::setAttacked(char power, char facing, char kind) { return receiveBlow(*this, row, power, facing, kind); } \
  void Class::createEffect(int x, int drawRow, char power, char kind)                                     \
  {                                                                                                       \
    addHitSpark(heroIndex(), hitSpark(row, Y, x, drawRow, power, kind));                               \
  }

#define ZINDLE_HERO_LEVEL_UP_BODY(Class, row)                                                             \
  Class::Class(int x, int y, char state, char flip, int z, int floor, int energy, int pending,             \
               ItemSelectScreen* items)                                                                   \
  {                                                                                                       \
    buildLevelUp(*this, row, x, y, state, flip, z, floor, energy, pending, items);                        \
  }

ZINDLE_HERO_LEVEL_BODY(PlayerCPULevel1, 0)
ZINDLE_HERO_LEVEL_BODY(PlayerCPULevel2, 1)
ZINDLE_HERO_LEVEL_BODY(PlayerCPULevel3, 2)
ZINDLE_HERO_LEVEL_BODY(PlayerCPULevel4, 3)
ZINDLE_HERO_LEVEL_BODY(PlayerCPULevel5, 4)
ZINDLE_HERO_LEVEL_BODY(PlayerCPULevelSp, 5)
ZINDLE_HERO_LEVEL_BODY(PlayerFANLevel1, 0)
ZINDLE_HERO_LEVEL_BODY(PlayerFANLevel2, 1)
ZINDLE_HERO_LEVEL_BODY(PlayerFANLevel3, 2)
ZINDLE_HERO_LEVEL_BODY(PlayerFANLevel4, 3)
ZINDLE_HERO_LEVEL_BODY(PlayerFANLevel5, 4)
ZINDLE_HERO_LEVEL_BODY(PlayerFANLevelSp, 5)

ZINDLE_HERO_LEVEL_UP_BODY(PlayerCPULevel2, 1)
ZINDLE_HERO_LEVEL_UP_BODY(PlayerCPULevel3, 2)
ZINDLE_HERO_LEVEL_UP_BODY(PlayerCPULevel4, 3)
ZINDLE_HERO_LEVEL_UP_BODY(PlayerCPULevel5, 4)
ZINDLE_HERO_LEVEL_UP_BODY(PlayerCPULevelSp, 5)
ZINDLE_HERO_LEVEL_UP_BODY(PlayerFANLevel2, 1)
ZINDLE_HERO_LEVEL_UP_BODY(PlayerFANLevel3, 2)
ZINDLE_HERO_LEVEL_UP_BODY(PlayerFANLevel4, 3)
ZINDLE_HERO_LEVEL_UP_BODY(PlayerFANLevel5, 4)
ZINDLE_HERO_LEVEL_UP_BODY(PlayerFANLevelSp, 5)
