// Empty bodies of the status display (gem counter, lives, energy bar, heat gauge, portrait and
// the level indicator), whose behaviour comes with the status display itself.
#include "heroes/player.h"

void Gemstatus::ProcessShow(int) {}
void Gemstatus::LevelShow(int) {}
void SDPlayerCPU::ProcessShow(int) {}
void SDPlayerFAN::ProcessShow(int) {}
void Player::GemProcessShow() {}
void Player::CharNumProcessShow() {}
void Player::processEnergyBar() {}
void Player::processHeatGauge() {}
void PlayerCPU::SDProcessShow() {}
void PlayerFAN::SDProcessShow() {}
