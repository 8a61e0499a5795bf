#include "frontend/game_flow.h"

#include "world/stage_table.h"

unsigned char* VESAScreenPTR = nullptr;
unsigned char* VESATitlePTR = nullptr;
unsigned char* VESABackPTR = nullptr;
unsigned char* VESALetterPTR = nullptr;
unsigned char* BackBuffer1PTR = nullptr;
unsigned char* BackBuffer2PTR = nullptr;
unsigned char* BackBuffer3PTR = nullptr;
int16_t* TitleX = nullptr;
int16_t* TitleY = nullptr;
int16_t SelectWav1 = 0, SelectWav2 = 0, SelectWav3 = 0, TitleWav1 = 0, TitleWav2 = 0;

// Screens not built yet stay empty; the stage loops never select an empty entry.
char (*const ProcessPTR[ProcessStateCount])() = {};
