// Empty bodies of the level-up states, whose behaviour comes with the level-up sequence.
// Nothing levels up into level 1 and the special level has no successor: their end and start
// states do nothing for good.
#include "heroes/hero_levels.h"

#define ZINDLE_LEVEL_UP_STANDINS(Class) \
  void Class::A_LevelUpStart() {}       \
  void Class::A_LevelUpEnd() {}
ZINDLE_LEVEL_UP_STANDINS(PlayerCPULevel1)
ZINDLE_LEVEL_UP_STANDINS(PlayerCPULevel2)
ZINDLE_LEVEL_UP_STANDINS(PlayerCPULevel3)
ZINDLE_LEVEL_UP_STANDINS(PlayerCPULevel4)
ZINDLE_LEVEL_UP_STANDINS(PlayerCPULevel5)
ZINDLE_LEVEL_UP_STANDINS(PlayerCPULevelSp)
ZINDLE_LEVEL_UP_STANDINS(PlayerFANLevel1)
ZINDLE_LEVEL_UP_STANDINS(PlayerFANLevel2)
ZINDLE_LEVEL_UP_STANDINS(PlayerFANLevel3)
ZINDLE_LEVEL_UP_STANDINS(PlayerFANLevel4)
ZINDLE_LEVEL_UP_STANDINS(PlayerFANLevel5)
ZINDLE_LEVEL_UP_STANDINS(PlayerFANLevelSp)
