// The level classes: a hero in play is always an object of one of these. The level fixes what
// changes as a hero grows (energy ceiling, gem target, blow powers, reaches, palette hooks, how
// hard a hit must be for a bigger reaction, the size of its own hit sparks) and, through its
// skill mixins, its combo finishers and grabs. Each mixin derives virtually from the hero class,
// so a level object holds one hero part; the mixins and levels hold no data of their own.
#pragma once

#include <new>

#include "engine/system/fatal.h"
#include "heroes/player.h"

// ---- Skill mixins --------------------------------------------------------------------------

class PlayerCPUSeqAttack1 : public virtual PlayerCPU {
 public:
  ~PlayerCPUSeqAttack1() override = default;
  void A_Attack4() override;
  void A_AttackFinal() override;
};

class PlayerCPUSeqAttack2 : public virtual PlayerCPU {
 public:
  ~PlayerCPUSeqAttack2() override = default;
  void A_Attack4() override;
  void A_AttackFinal() override;
};

class PlayerCPUSeqAttack3 : public virtual PlayerCPU {
 public:
  ~PlayerCPUSeqAttack3() override = default;
  void A_Attack4() override;
  void A_AttackFinal() override;
};

class PlayerCPUSeqAttack4 : public virtual PlayerCPU {
 public:
  ~PlayerCPUSeqAttack4() override = default;
  void A_Attack4() override;
  void A_AttackFinal() override;
  void A_AttackLastFinal() override;
};

class PlayerFANSeqAttack1 : public virtual PlayerFAN {
 public:
  ~PlayerFANSeqAttack1() override = default;
  void A_Attack3() override;
};

class PlayerFANSeqAttack2 : public virtual PlayerFAN {
 public:
  ~PlayerFANSeqAttack2() override = default;
  void A_Attack3() override;
};

class PlayerFANSeqAttack3 : public virtual PlayerFAN {
 public:
  ~PlayerFANSeqAttack3() override = default;
  void A_Attack3() override;
  void A_AttackFinal() override;
};

class PlayerFANSeqAttack4 : public virtual PlayerFAN {
 public:
  ~PlayerFANSeqAttack4() override = default;
  void A_Attack3() override;
  void A_AttackFinal() override;
};

class PlayerFANCatchAttack1 : public virtual PlayerFAN {
 public:
  ~PlayerFANCatchAttack1() override = default;
  void A_Catch() override;
};

class PlayerFANCatchAttack2 : public virtual PlayerFAN {
 public:
  ~PlayerFANCatchAttack2() override = default;
  void A_Catch() override;
  void A_CatchSpecialBackAttack() override;
  void A_CatchSpecialFrontAttack() override;
};

// ---- Level classes -------------------------------------------------------------------------

// Level codes as Level holds them.
constexpr char SpecialLevel = 97;

#define ZINDLE_HERO_LEVEL_COMMON(Class)                                           \
 public:                                                                          \
  ~Class() override;                                                              \
  void initLevel(int x, int y);                                                   \
  char setAttacked(char power, char facing, char kind) override;                  \
  void createEffect(int x, int row, char power, char kind) override;              \
  void A_LevelUpStart() override;                                                 \
  void A_LevelUpEnd() override;

#define ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(Class)                                   \
  Class(int x, int y, char state, char flip, int z, int floor, int energy, int pending, ItemSelectScreen* items);

class PlayerCPULevel1 final : public PlayerCPUSeqAttack1 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerCPULevel1)
  PlayerCPULevel1(int x, int y, char state);
};

class PlayerCPULevel2 final : public PlayerCPUSeqAttack1 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerCPULevel2)
  PlayerCPULevel2(int x, int y, char state);
  ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(PlayerCPULevel2)
};

class PlayerCPULevel3 final : public PlayerCPUSeqAttack2 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerCPULevel3)
  PlayerCPULevel3(int x, int y, char state);
  ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(PlayerCPULevel3)
};

class PlayerCPULevel4 final : public PlayerCPUSeqAttack3 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerCPULevel4)
  PlayerCPULevel4(int x, int y, char state);
  ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(PlayerCPULevel4)
};

class PlayerCPULevel5 final : public PlayerCPUSeqAttack4 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerCPULevel5)
  PlayerCPULevel5(int x, int y, char state);
  ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(PlayerCPULevel5)
};

class PlayerCPULevelSp final : public PlayerCPUSeqAttack4 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerCPULevelSp)
  PlayerCPULevelSp(int x, int y, char state);
  ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(PlayerCPULevelSp)
};

class PlayerFANLevel1 final : public PlayerFANSeqAttack1, public PlayerFANCatchAttack1 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerFANLevel1)
  PlayerFANLevel1(int x, int y, char state);
};

class PlayerFANLevel2 final : public PlayerFANSeqAttack2, public PlayerFANCatchAttack1 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerFANLevel2)
  PlayerFANLevel2(int x, int y, char state);
  ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(PlayerFANLevel2)
};

class PlayerFANLevel3 final : public PlayerFANSeqAttack2, public PlayerFANCatchAttack2 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerFANLevel3)
  PlayerFANLevel3(int x, int y, char state);
  ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(PlayerFANLevel3)
};

class PlayerFANLevel4 final : public PlayerFANSeqAttack3, public PlayerFANCatchAttack2 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerFANLevel4)
  PlayerFANLevel4(int x, int y, char state);
  ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(PlayerFANLevel4)
};

class PlayerFANLevel5 final : public PlayerFANSeqAttack4, public PlayerFANCatchAttack2 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerFANLevel5)
  PlayerFANLevel5(int x, int y, char state);
  ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(PlayerFANLevel5)
};

class PlayerFANLevelSp final : public PlayerFANSeqAttack3, public PlayerFANCatchAttack2 {
  ZINDLE_HERO_LEVEL_COMMON(PlayerFANLevelSp)
  PlayerFANLevelSp(int x, int y, char state);
  ZINDLE_HERO_LEVEL_UP_CONSTRUCTOR(PlayerFANLevelSp)
};

// Builds a level object for the front end's hero creation and the level-up: a build that cannot
// be had stops the program with the memory message, so no half-built hero is ever installed.
template <class Level, class... Args>
Level* newLevelObject(Args... args)
{
  Level* hero = new (std::nothrow) Level(args...);
  checkMem(hero);
  return hero;
}
