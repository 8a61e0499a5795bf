// Empty bodies of the skill mixins' combo states and of the level-up states, whose behaviour
// comes with the combo skills and the level-up sequence. Nothing levels up into level 1 and the
// special level has no successor: their end and start states do nothing for good.
#include "heroes/hero_levels.h"

void PlayerCPUSeqAttack1::A_Attack4() {}
void PlayerCPUSeqAttack1::A_AttackFinal() {}
void PlayerCPUSeqAttack2::A_Attack4() {}
void PlayerCPUSeqAttack2::A_AttackFinal() {}
void PlayerCPUSeqAttack3::A_Attack4() {}
void PlayerCPUSeqAttack3::A_AttackFinal() {}
void PlayerCPUSeqAttack4::A_Attack4() {}
void PlayerCPUSeqAttack4::A_AttackFinal() {}
void PlayerCPUSeqAttack4::A_AttackLastFinal() {}
void PlayerFANSeqAttack1::A_Attack3() {}
void PlayerFANSeqAttack2::A_Attack3() {}
void PlayerFANSeqAttack3::A_Attack3() {}
void PlayerFANSeqAttack3::A_AttackFinal() {}
void PlayerFANSeqAttack4::A_Attack3() {}
void PlayerFANSeqAttack4::A_AttackFinal() {}
void PlayerFANCatchAttack1::A_Catch() {}
void PlayerFANCatchAttack2::A_Catch() {}
void PlayerFANCatchAttack2::A_CatchSpecialBackAttack() {}
void PlayerFANCatchAttack2::A_CatchSpecialFrontAttack() {}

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
