// Empty bodies of the skill mixins' combo states, whose behaviour comes with the combo skills.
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
