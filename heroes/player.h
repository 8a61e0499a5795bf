// The two heroes as the rest of the game reaches them: the hero classes and the globals that
// hold the hero objects. The heroes are not kept in a process list; each is owned by its pointer.
// The objects that run in a stage are the level classes (heroes/hero_levels.h); everything
// outside the hero code sees only PlayerCPU* and PlayerFAN*.
#pragma once

#include <cstdint>

#include "engine/actors/actors.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_timers.h"
#include "heroes/status/gem_status.h"
#include "heroes/status/status_portrait.h"

class ItemSelectScreen;

// What tells the two heroes apart where their code is otherwise the same: the table they run,
// their buttons, voice channel, blank frame and the globals that are per hero.
struct HeroConstants {
  char index;                        // 1 hero 1, 2 hero 2; never changes
  HeroStateFunc* table;              // CPUCurStateFuncPTR or FANCurStateFuncPTR
  char *up, *down, *left, *right, *attack, *jump, *item;  // the input flags
  short voiceChannel;
  int blankFrame;                    // an empty frame: blinking, off-screen
  char* itemFlag;                    // CPUItemFlag or FANItemFlag
  char* isLive;                      // CPUIsLive or FANIsLive
  int* lives;                        // PlayerCPU::PlayerNumber or PlayerFAN::PlayerNumber
  void (*showFrame)(int, int, int);
  void (*showFlipFrame)(int, int, int);
};

class Player : public Realactor {
 public:
  Player();
  ~Player() override = default;

  char process() override;
  void show() override;
  // The hit spark of one of this hero's own blows that landed at (x, drawing row).
  virtual void createEffect(int x, int row, char power, char kind);
  // Brings a dead hero back into play, dropping in above the partner.
  virtual void initEntrance();

  // 1 for hero 1 (PlayerCPU), 2 for hero 2 (PlayerFAN): picks table, buttons, channel, partner.
  char heroIndex() const { return constants().index; }
  virtual const HeroConstants& constants() const = 0;
  // The other hero's object, or nullptr.
  Player* partnerHero() const;

  // Load screens, on a fresh level object: energy (1 to MaxEnergy) and gems, then the saved items
  // 2 to 7 (codes 32 to 37, amounts 1 to 99) and up to 20 keys (codes 51 to 65; the save-zone
  // card, 50, is always in the ring). The saved level must match the object's class and is not
  // taken; keyCodes and keyAmounts hold at least min(keyCount, 20) entries, items 8.
  void setLoadData(int level, int energy, int gems, int* items, int keyCount, int* keyCodes, int* keyAmounts);
  // Shows the damage of a blow at (x, y), at this hero's depth, coloured by PlayerID.
  void createNumberEffect(int x, int y, int value);

  // Terrain queries. The canGo queries take the three probes at the next position and say
  // whether the step is allowed (on the ground up to 6 pixels higher; in the air not higher).
  char canGoDIAGONAL();
  char canGoUPDN();
  char canGoLTRT();
  char canGoDIAGONALinAIR();
  char canGoUPDNinAIR();
  char canGoLTRTinAIR();
  void setHeight();
  void setNewHeight();
  char canFall();
  char canStandGround();
  void setCurHeight();
  // Puts the hero on the ground at a stage's start point, standing.
  void initPosition(int x, int y);
  // The camera follow: nudges the view towards the hero by up to 4 pixels a frame.
  void processViewXY();
  // Moves a live hero back next to the partner.
  void reEntrance();

  // The scans of the hero's own reach: blows (1 when anything was hit), the grab of an enemy
  // walked into, a landing on an enemy (0 none; 1 centre, 2 front edge, 3 back edge), the item
  // taken (its kind, 0 none), and the re-arming of every target for the next swing.
  char scanAttack(char power, char kind);
  char scanAttack2(char power, char kind);
  char scanCatch();
  // The grab inside a combo step: a longer reach, the enemy turned, no grab reaction.
  char scanCatch2();
  char scanBodyAttack();
  // Every enemy in the thunder area of the level is struck (no scenery, no hero).
  char scanThunderAttack(char power);
  char scanItem();
  void setNormalEnemy();
  // The other hero's blow: combo blows (kinds 50 and 79) make this hero flinch; any other kind
  // goes to the level class's own setAttacked. The level argument is not used.
  char setPlayerAttacked(char power, char side, char kind, char level);
  // A dying hero hands every enemy to the partner; a level-up hands them to the next object.
  void changeEnemyCurEnemyPTR();
  void setEnemyCurEnemyPTR();
  // The status portrait's expression, its count started again.
  void setMood(char mood);

  // Zeroes the seven item timer words: running item effects end at their next tick.
  void clearItemTimers();

  // The status block (drawn every frame unless the inventory bar is open).
  void GemProcessShow();
  void CharNumProcessShow();
  void processEnergyBar();
  void processHeatGauge();
  virtual void SDProcessShow() = 0;

  void (*HeatFunc)(int) = nullptr;  // body colours from the heat; installed by the level class
  int LevelUpMusicTime = 0;
  char LevelUpMusicOn = 0;
  int NextLevelGem = 0;
  char Level = 0;                   // 1 to 5; 97 the special level
  char RocketPunchPower = 0;
  int SafeX = 0, SafeY = 0;         // last firm ground: where a hero re-enters
  int ViewOffsetY = 0;              // BaseHeight minus the height last stood on
  int Heat = 0;                     // 0 to 108
  int HeatDelta = 0;                // heat still to move into the gauge
  unsigned short ItemHoldCount = 0;
  ItemSelectScreen* ItemScreen = nullptr;
  char HandItem = 31;               // 31 none, 32 bomb, 33 mine
  char HandItemCount = 0;
  char WarpCode = 0;
  Gemstatus GemStatus;
  int BoundSpeed = 0, BoundPower = 0, BoundFallCount = 0, BoundTime = 0;
  char PlayerID = 0;                // colours the damage numbers; 0 under the power glove
  int16_t SpeedGloveTime = 0, PowerGloveTime = 0, RollerSkateTime = 0, GodTime = 0;
  int16_t RocketPunchTime = 0, TimeClockTime = 0, JumpShoesTime = 0;
  Itemtimelist ItemTimeList;
  int MaxEnergy = 0;
  int FallDamageRate = 0;
  int FallZPush = 0;
  int JumpDepthSpeed = 230;
  char KeepAlive = 1;               // what process() returns: 0 once the next level object exists
  int HeatGaugeX = 0, EnergyBarX = 0, LivesX = 0;
  char LastAction = 0;
  char GroundCheck = 1;
  char AttackHeld = 1, AttackQueued = 0, AttackHit = 0, JumpQueued = 0;
  int ActCount = 0;
  int AttackCount = 0;
  int FallCount = 0;
  int TiredTime = 0;
  int BlinkTime = 0;
  int BodyAttackTop = 0;

 protected:
  // The frame step, drawing and revival that both heroes run with their own constants.
  char frameStep();
  void drawHero();
  void reviveAbovePartner();
  // The portrait of the hero class; the twins reach it through here.
  virtual SDPlayer& portrait() = 0;
  // Steps 1 to 3 of an entrance: placed above the partner, falling in.
  void enterAbovePartner();
  // The portrait, or the held bomb or mine with its count.
  void showPortraitArea();

 private:
  // The three probes at (x - 8, x, x + 8; y).
  void takeProbes(int x, int y);
  // The canGo queries: takes the probes, then 1 when each is at most `limit`.
  char probeAllAtMost(int x, int y, int limit);
};

// The level parameter block: attack powers and reaches of the current level, one byte each,
// numbered 1 to 19 as the states name them.
constexpr int ThunderReachX = 1;
constexpr int ThunderReachY = 2;

#define ZINDLE_HERO_METHOD_P(name) void A_##name();
#define ZINDLE_HERO_METHOD_V(name)
#define ZINDLE_HERO_METHOD_N(name)
#define ZINDLE_CPU_METHOD(number, name, cpu, fan, body) ZINDLE_HERO_METHOD_##cpu(name)
#define ZINDLE_FAN_METHOD(number, name, cpu, fan, body) ZINDLE_HERO_METHOD_##fan(name)

// What the two hero classes declare alike: the frame step, drawing and revival run with the
// class's constants, the portrait, the level parameter block, lives and status side.
#define ZINDLE_HERO_CLASS_COMMON(Class, PortraitClass, hero)                      \
 public:                                                                          \
  Class();                                                                        \
  ~Class() override = default;                                                    \
  char process() override { return frameStep(); }                                 \
  void show() override { drawHero(); }                                            \
  void initEntrance() override { reviveAbovePartner(); }                          \
  const HeroConstants& constants() const override;                                \
  void SDProcessShow() override;                                                  \
  /* Never called by the game. */                                                 \
  void resetPlayPosition(char side);                                              \
  char& param(int byte) { return LevelParam[byte - 1]; }                          \
  char param(int byte) const { return LevelParam[byte - 1]; }                     \
  ZINDLE_HERO_STATES(ZINDLE_##hero##_METHOD)                                      \
  static int PlayerNumber;  /* lives */                                           \
  static char PlayPosition; /* 1: the status block is on the left half */         \
  PortraitClass Portrait;                                                         \
  char LevelParam[19] = {};                                                       \
                                                                                  \
 protected:                                                                       \
  SDPlayer& portrait() override { return Portrait; }                              \
                                                                                  \
 public:

class PlayerCPU : public Player {
  ZINDLE_HERO_CLASS_COMMON(PlayerCPU, SDPlayerCPU, CPU)
  // The combo and level-up states, filled by the skill mixins and the level classes.
  virtual void A_Attack4() {}
  virtual void A_AttackFinal() {}
  virtual void A_AttackLastFinal() {}
  virtual void A_LevelUpStart() {}
  virtual void A_LevelUpEnd() {}
};

class PlayerFAN : public Player {
  ZINDLE_HERO_CLASS_COMMON(PlayerFAN, SDPlayerFAN, FAN)
  virtual void A_Attack3() {}
  virtual void A_AttackFinal() {}
  virtual void A_Catch() {}
  virtual void A_CatchSpecialBackAttack() {}
  virtual void A_CatchSpecialFrontAttack() {}
  virtual void A_LevelUpStart() {}
  virtual void A_LevelUpEnd() {}

  void (*FanPaletteFunc)(int) = nullptr;  // the fan blades' colour cycle, called every frame
};

extern PlayerCPU* PlayerCPUPTR;
extern PlayerFAN* PlayerFANPTR;
// The next level object built by a level-up, installed by the stage loop.
extern PlayerCPU* NextPlayerCPUPTR;
extern PlayerFAN* NextPlayerFANPTR;
// 1 while that hero takes part in play.
extern char CPUIsLive;
extern char FANIsLive;
// 1 one player, 2 two players.
extern char PlayMODE;
// 1 while the enemies are frozen (a level-up, the time clock, some scenes); conveyors do not
// carry the heroes meanwhile.
extern char PauseFlag;
// Where a scripted walk takes hero 1 / hero 2.
extern int EventCPUx, EventCPUy, EventFANx, EventFANy;

// PlayerCPUPTR for 1, PlayerFANPTR for 2, else nullptr.
Player* heroByIndex(int index);
