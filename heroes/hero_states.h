// The heroes' numbered states. A hero's CurState indexes its state table; each entry is a
// trampoline that forwards to the state method of the hero object its global pointer holds at the
// time of the call. Items, the inventory, scripts and the partner's level-up store other
// trampolines in a few slots for a while, so a slot's content is compared with the named
// trampolines (slot 1 holding StandEvent or StandEvent2 means a scene holds the hero).
#pragma once

// Every state in one list, so the methods, trampolines, default tables and names cannot drift
// apart. X(number, Name, hero 1, hero 2, body): P a plain member of the hero class, V a virtual
// slot the level class and its skill mixins fill, N the hero has no such state; body W when the
// plain members are written out, E while they are still empty (their behaviour comes later).
// Number 0 marks the alternates, which exist only to be stored in a slot and are never in the
// default table.
#define ZINDLE_HERO_STATES(X)               \
  X(1, Stand, P, P, W)                    \
  X(2, Walk, P, P, W)                     \
  X(3, WalkUp, P, P, W)                   \
  X(4, Jump, P, P, W)                     \
  X(5, RightFall, P, P, W)                \
  X(6, LeftFall, P, P, W)                 \
  X(7, Fall, P, P, W)                     \
  X(8, JumpFall, P, P, W)                 \
  X(9, Powering, P, P, W)                 \
  X(10, PowerAttack, P, P, W)             \
  X(11, Attacked1Front, P, P, W)          \
  X(12, Attacked1Back, P, P, W)           \
  X(13, Attacked2Front, P, P, W)          \
  X(14, Attacked2Back, P, P, W)           \
  X(15, Attacked3Front, P, P, W)          \
  X(16, Attacked3Back, P, P, W)           \
  X(17, Attacked3Stand, P, P, W)          \
  X(18, Run, P, P, W)                     \
  X(19, Slip, P, P, W)                    \
  X(21, JumpAttack, P, P, W)              \
  X(22, JumpMoveAttack, P, P, W)          \
  X(23, RunAttack, P, P, W)               \
  X(32, LongRunJump, P, P, W)             \
  X(33, ShortRunJump, P, P, W)            \
  X(34, ShortRunJumpEnd, P, P, W)         \
  X(35, LongRunJumpEnd, P, P, W)          \
  X(36, ShortRunJumpFall, P, P, W)        \
  X(37, LongRunJumpFall, P, P, W)         \
  X(38, CatchMiddleAttack, P, P, W)       \
  X(39, CatchBackAttack, P, P, W)         \
  X(40, CatchFrontAttack, P, P, W)        \
  X(41, Catch, P, V, W)                   \
  X(46, PickUpGem, P, P, W)               \
  X(47, PickUpItem, P, P, W)              \
  X(48, RunJumpAttack, P, P, W)           \
  X(49, StandUp1, P, N, W)                \
  X(50, ThunderAttack, P, P, W)           \
  X(55, DeadBound, P, P, W)               \
  X(56, Dead, P, P, W)                    \
  X(59, Tired, P, P, W)                   \
  X(61, DeadFall, P, P, W)                \
  X(62, DecideDead, P, P, W)              \
  X(63, LevelUpStart, V, V, W)            \
  X(64, LevelUpEnd, V, V, W)              \
  X(65, Entrance, P, P, W)                \
  X(66, EntranceSpecial, P, P, W)         \
  X(67, FallZ, P, P, W)                   \
  X(68, Attacked4_1, P, P, W)             \
  X(69, Attacked4_2, P, P, W)             \
  X(70, Attacked4_3, P, P, W)             \
  X(71, Attacked5, P, P, W)               \
  X(72, Attacked6, P, P, W)               \
  X(73, Attacked7, P, P, W)               \
  X(75, StandItem, P, P, W)               \
  X(76, WalkItem, P, P, W)                \
  X(77, UseKey, P, P, W)                  \
  X(78, UseCard, P, P, W)                 \
  X(79, Warp, P, P, W)                    \
  X(80, WarpEnd, P, P, W)                 \
  X(81, Lift, P, P, W)                    \
  X(82, CatchSpecialBackAttack, N, V, W)  \
  X(83, CatchSpecialFrontAttack, N, V, W) \
  X(84, Victory, P, P, W)                 \
  X(85, Talk, P, P, W)                    \
  X(86, TalkEnd, P, P, W)                 \
  X(87, Event1, P, P, W)                  \
  X(88, Event2, P, P, W)                  \
  X(100, Attack1, P, P, W)                \
  X(101, Attack2, P, P, W)                \
  X(102, Attack3, P, V, W)                \
  X(103, Attack4, V, N, W)                \
  X(104, AttackFinal, V, V, W)            \
  X(105, AttackLastFinal, V, N, W)        \
  X(0, StandEvent, P, P, W)               \
  X(0, StandEvent2, P, P, W)              \
  X(0, CountlessAttackStand, P, P, W)     \
  X(0, WalkEvent, P, P, W)                \
  X(0, WalkFast, P, P, W)                 \
  X(0, WalkUpFast, P, P, W)               \
  X(0, JumpHigh, P, P, W)                 \
  X(0, RunFast, P, P, W)                  \
  X(0, ThrowBomb, P, P, W)                \
  X(0, DropMine, P, P, W)                 \
  X(0, CountlessAttack1, P, P, W)         \
  X(0, RocketPunch, P, P, W)

constexpr int HeroStateCount = 110;

using HeroStateFunc = void (*)();

// The state tables, indexed by state number; a null entry is a state that hero does not have.
extern void (*CPUCurStateFuncPTR[HeroStateCount])();
extern void (*FANCurStateFuncPTR[HeroStateCount])();

// Helpers of the list: the trampolines that exist for each hero.
#define ZINDLE_HERO_TRAMPOLINE_DECL_P(prefix, name) void prefix##_##name();
#define ZINDLE_HERO_TRAMPOLINE_DECL_V(prefix, name) void prefix##_##name();
#define ZINDLE_HERO_TRAMPOLINE_DECL_N(prefix, name)
#define ZINDLE_HERO_TRAMPOLINE_DECL(number, name, cpu, fan, body) \
  ZINDLE_HERO_TRAMPOLINE_DECL_##cpu(CPU, name) ZINDLE_HERO_TRAMPOLINE_DECL_##fan(FAN, name)
ZINDLE_HERO_STATES(ZINDLE_HERO_TRAMPOLINE_DECL)

// Clears both tables and stores the default trampolines. Run at the start of every game.
void initCurStateFuncPTR();

// The state's name as the tables know it ("Stand", "Attacked4_1"), or nullptr for a number no
// hero has; for messages.
const char* heroStateName(int state);
