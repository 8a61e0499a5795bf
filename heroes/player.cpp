#include "heroes/player.h"

PlayerCPU* PlayerCPUPTR = nullptr;
PlayerFAN* PlayerFANPTR = nullptr;
PlayerCPU* NextPlayerCPUPTR = nullptr;
PlayerFAN* NextPlayerFANPTR = nullptr;
char CPUIsLive = 0;
char FANIsLive = 0;
