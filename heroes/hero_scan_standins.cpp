// The hero's scans as the movement states call them, until the blows and grabs reach their
// targets: nothing is ever in reach, and nothing needs re-arming.
#include "heroes/player.h"

char Player::scanAttack(char, char) { return 0; }
char Player::scanAttack2(char, char) { return 0; }
char Player::scanCatch() { return 0; }
char Player::scanBodyAttack() { return 0; }
char Player::scanItem() { return 0; }
void Player::setNormalEnemy() {}
