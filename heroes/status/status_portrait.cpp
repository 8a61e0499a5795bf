#include "heroes/status/status_portrait.h"

void SDPlayer::initPosition(char side) { PortraitX = side == 1 ? 4 : 164; }
