// The card side of the sound library: the DSP byte protocol, the card's set-up and its interrupt.
// Internal to the library; programs use sound/sound.h.
#pragma once

#include <cstdint>

#include "platform/pc.h"
#include "sound/wav_reader.h"

// Driver state, one set per program, all zero before SBInit.
struct SBDriverState {
    uint16_t Port;
    uint8_t Irq;
    uint8_t Dma;
    uint16_t Version;
    uint16_t MixFreq;  // after quantisation, per side in stereo
    uint16_t MixMode;
    uint16_t IntVect;
    uint8_t TimeConst;
    int16_t IsInitialized;
    int16_t IsPlayed;
    uint16_t TotalSample;
    Sample** ppSample;
    PCHandler OldHandler;
    uint8_t* Ring;
    uint32_t Played;    // bytes the card has taken since SBPlay, as SBUpdate has seen them
    uint16_t LastPlay;  // the card's ring position at the last look
};

extern SBDriverState SB;

void SBWrite(uint16_t port, uint8_t value);
uint8_t SBRead(uint16_t port);
int SBReset(uint16_t port);
uint16_t SBGetVer(uint16_t port);
void EnableIrq(uint8_t irq);
void DisableIrq(uint8_t irq);
