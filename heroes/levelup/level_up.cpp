// The level-up: a short show in which the stage stands still, then the next
// level object is built from this one and the stage loop puts it in this one's place. The show
// is state 63 of the old object; state 64 is the first frame of the new one.
#include "heroes/levelup/level_up.h"

#include <initializer_list>

#include "engine/audio/cd_audio.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_levels.h"
#include "world/effects/bursts.h"
#include "world/effects/captions.h"
#include "world/stage_state.h"

namespace {

constexpr int StandState = 1;
constexpr char CatchMiddleAttackState = 38, CatchState = 41, LevelUpStartState = 63, LevelUpEndState = 64;
constexpr char Hittable = 1, Invulnerable = 4;
constexpr int EnergyGift = 200;
constexpr int JingleSeconds = 7;
constexpr int CaptionAt = 20, BurstsAfter = 35;
// Byte of the special room's event: 1 in normal play, 0 while every level-up makes the special level.
constexpr int SpecialSwitchByte = 21;

struct LevelUpConstants {
  unsigned short jingle;  // CD track
  int poseBase;           // frame of the show's first tick
  int portraitAt, buildAt;
  HeroStateFunc* partnerTable;
  HeroStateFunc partnerFrozen, partnerStand;
};

const LevelUpConstants CPULevelUp = {8, 865, 153, 154, FANCurStateFuncPTR, FAN_StandEvent2, FAN_Stand};
const LevelUpConstants FANLevelUp = {9, 866, 162, 163, CPUCurStateFuncPTR, CPU_StandEvent2, CPU_Stand};

const LevelUpConstants& levelUp(const Player& hero) { return hero.heroIndex() == 1 ? CPULevelUp : FANLevelUp; }

// One burst every 6 ticks walks round the hero on an ellipse: three behind it (drawn higher),
// one at each side, three in front.
struct BurstPoint {
  int dx, dy, drow;
};
constexpr BurstPoint Bursts[8] = {{-30, 0, 6},    {0, 0, 8},      {30, 0, 6},     {60, 0, -4},
                                  {30, -10, -20}, {0, -10, -24}, {-30, -10, -20}, {-60, 0, -4}};

char nextLevel(char level)
{
  if (level >= 1 && level <= 4 && Stage6SAVE[SpecialSwitchByte] == 1) return static_cast<char>(level + 1);
  return SpecialLevel;
}

template <class Hero, class Next>
Hero* buildNext(const Player& old)
{
  return newLevelObject<Next>(old.X, old.Y, LevelUpEndState, old.Flip, old.Z, old.FloorHeight, old.Energy, EnergyGift,
                              old.ItemScreen);
}

// By the next level: 2, 3, 4, 5, special.
int nextRow(char level) { return level == SpecialLevel ? 4 : level - 2; }
constexpr PlayerCPU* (*CPUNext[5])(const Player&) = {
    buildNext<PlayerCPU, PlayerCPULevel2>, buildNext<PlayerCPU, PlayerCPULevel3>, buildNext<PlayerCPU, PlayerCPULevel4>,
    buildNext<PlayerCPU, PlayerCPULevel5>, buildNext<PlayerCPU, PlayerCPULevelSp>};
constexpr PlayerFAN* (*FANNext[5])(const Player&) = {
    buildNext<PlayerFAN, PlayerFANLevel2>, buildNext<PlayerFAN, PlayerFANLevel3>, buildNext<PlayerFAN, PlayerFANLevel4>,
    buildNext<PlayerFAN, PlayerFANLevel5>, buildNext<PlayerFAN, PlayerFANLevelSp>};

void buildNextObject(Player& hero)
{
  const char level = nextLevel(hero.Level);
  if (hero.heroIndex() == 1)
    NextPlayerCPUPTR = CPUNext[nextRow(level)](hero);
  else
    NextPlayerFANPTR = FANNext[nextRow(level)](hero);
}

bool partnerLive(const Player& hero)
{
  const Player* partner = hero.partnerHero();
  return partner != nullptr && *partner->constants().isLive != 0;
}

void startShow(Player& hero, const LevelUpConstants& k)
{
  SBSTOP();
  if (CDMusicFlag) {
    cdStopPlay();
    hero.LevelUpMusicTime = FrameCount * JingleSeconds;
    cdSeek(k.jingle);
    cdPlay(k.jingle);
  }
  // The frame wait reads only their difference; the jingle's time counts from here.
  CurTimeCount = 0;
  OldTimeCount = 0;
  hero.LevelUpMusicOn = 1;
  if (partnerLive(hero)) {
    Player* partner = hero.partnerHero();
    k.partnerTable[StandState] = k.partnerFrozen;
    if (partner->CurState == CatchState || partner->CurState == CatchMiddleAttackState) partner->NextState = 1;
  }
}

void showEffects(const Player& hero)
{
  const int row = hero.Y + BaseHeight - hero.Z;
  if (hero.StateTime == CaptionAt) {
    EffectList.addActor(new EffectLevelUpLetter(hero.X - ViewX, row - ViewY));
    EffectList.addActor(new EffectLevelUpGem(hero.X, hero.Y, row - 20, hero.Level));
  } else if (hero.StateTime > BurstsAfter && hero.StateTime % 6 == 0) {
    const BurstPoint& b = Bursts[hero.StateTime % 48 / 6];
    EffectList.addActor(new EffectEnemyDie(hero.X + b.dx, hero.Y + b.dy, row + b.drow, hero.Flip));
  }
}

// The next level's body and object; every enemy then chases the new object, so that nothing
// points at this one once it is deleted.
void buildNextLevel(Player& hero)
{
  loadHeroBody(hero.heroIndex(), nextLevel(hero.Level));
  buildNextObject(hero);
  hero.setEnemyCurEnemyPTR();
}

void swapToNextLevel(Player& hero)
{
  buildNextLevel(hero);
  if (CDMusicFlag && CDTrackNumber != 1) {
    cdSeek(static_cast<unsigned char>(CDTrackNumber));
    cdPlay(static_cast<unsigned char>(CDTrackNumber));
    CurTimeCount = 0;
    OldTimeCount = 0;
  }
  hero.KeepAlive = 0;
  SBPLAY();
}

void levelUpStart(Player& hero)
{
  const LevelUpConstants& k = levelUp(hero);
  PauseFlag = 1;
  if (hero.StateTime == 0) startShow(hero, k);
  hero.CurFrame = k.poseBase + hero.ActCount;
  showEffects(hero);
  if (CDMusicFlag && hero.LevelUpMusicOn && CurTimeCount > hero.LevelUpMusicTime) {
    hero.LevelUpMusicOn = 0;
    cdStopPlay();
  }
  if (hero.ActCount == k.portraitAt) {
    loadHeroPortrait(hero.heroIndex(), nextLevel(hero.Level));
  } else if (hero.ActCount == k.buildAt) {
    // With the CD the last pose holds until the jingle has been stopped.
    if (CDMusicFlag && hero.LevelUpMusicOn == 1)
      --hero.ActCount;
    else
      swapToNextLevel(hero);
  }
  ++hero.StateTime;
  ++hero.ActCount;
}

void toStandAfterLevelUp(Player& hero)
{
  hero.CurFrame = 0;
  hero.CurState = 1;
  hero.InAir = 0;
  hero.ActCount = 0;
  hero.GroundCheck = 1;
  hero.LastAction = LevelUpEndState;
}

// The special level has no level above it: a level-up forced on it ends at once, leaving the
// stage and the partner as they were (it froze neither).
void noLevelUp(Player& hero)
{
  toStandAfterLevelUp(hero);
  hero.Attribute = Hittable;
}

void levelUpEnd(Player& hero)
{
  const LevelUpConstants& k = levelUp(hero);
  toStandAfterLevelUp(hero);
  hero.Attribute = Invulnerable;
  PauseFlag = 0;
  // A partner that left play during the show must not come back frozen for good.
  if (partnerLive(hero) || k.partnerTable[StandState] == k.partnerFrozen) k.partnerTable[StandState] = k.partnerStand;
}

// The rest of a show cut short: the new level object takes the old one's place at once and does
// its first frame's work.
template <class Hero>
void finishLevelUp(Hero*& current, Hero* const& next)
{
  if (current == nullptr || *current->constants().isLive == 0) return;
  if (current->CurState == LevelUpStartState && current->Level != SpecialLevel) {
    loadHeroPortrait(current->heroIndex(), nextLevel(current->Level));
    buildNextLevel(*current);
    delete current;
    current = next;
  }
  if (current->CurState == LevelUpEndState) levelUpEnd(*current);
}

}  // namespace

void finishLevelUps()
{
  finishLevelUp(PlayerCPUPTR, NextPlayerCPUPTR);
  finishLevelUp(PlayerFANPTR, NextPlayerFANPTR);
}

#define ZINDLE_LEVEL_UP(Class, start, end)                \
  void Class::A_LevelUpStart() { start(*this); }          \
  void Class::A_LevelUpEnd() { end(*this); }

bool levelUpJinglePlays()
{
  for (const Player* hero : {static_cast<const Player*>(PlayerCPUPTR), static_cast<const Player*>(PlayerFANPTR)})
    if (hero != nullptr && *hero->constants().isLive == 1 && hero->CurState == LevelUpStartState && hero->LevelUpMusicOn == 1)
      return true;
  return false;
}

// Nothing levels up into level 1.
void levelUpNowhere(Player&) {}

ZINDLE_LEVEL_UP(PlayerCPULevel1, levelUpStart, levelUpNowhere)
ZINDLE_LEVEL_UP(PlayerCPULevel2, levelUpStart, levelUpEnd)
ZINDLE_LEVEL_UP(PlayerCPULevel3, levelUpStart, levelUpEnd)
ZINDLE_LEVEL_UP(PlayerCPULevel4, levelUpStart, levelUpEnd)
ZINDLE_LEVEL_UP(PlayerCPULevel5, levelUpStart, levelUpEnd)
ZINDLE_LEVEL_UP(PlayerCPULevelSp, noLevelUp, levelUpEnd)
ZINDLE_LEVEL_UP(PlayerFANLevel1, levelUpStart, levelUpNowhere)
ZINDLE_LEVEL_UP(PlayerFANLevel2, levelUpStart, levelUpEnd)
ZINDLE_LEVEL_UP(PlayerFANLevel3, levelUpStart, levelUpEnd)
ZINDLE_LEVEL_UP(PlayerFANLevel4, levelUpStart, levelUpEnd)
ZINDLE_LEVEL_UP(PlayerFANLevel5, levelUpStart, levelUpEnd)
ZINDLE_LEVEL_UP(PlayerFANLevelSp, noLevelUp, levelUpEnd)
