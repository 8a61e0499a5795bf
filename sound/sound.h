// The sound library: 8-bit samples mixed in software and played through a Sound Blaster-family
// card by auto-initialising DMA. Plain functions over one module-level state; results are 1 for
// success and 0 for failure, a slot number or -1 for the loaders.
#pragma once

#include <cstdint>
#include <cstdio>

#pragma pack(push, 1)
// The card parameter block: the first 22 bytes of zindle.cfg, exactly as it lies in memory.
struct SBInitParam {
    uint16_t Port;
    uint16_t Reserved0;
    uint8_t Irq;
    uint8_t Reserved1;
    uint8_t Dma;
    uint8_t Reserved2;
    uint16_t Version;
    uint16_t MixFreq;
    uint16_t Channels;
    uint16_t MixMode;
    uint16_t Reserved3;
    uint16_t TotalSample;
    uint16_t Reserved4;
};
#pragma pack(pop)
static_assert(sizeof(SBInitParam) == 22);

// Card version codes (`Version`): no sound, then the Sound Blaster models from the oldest.
constexpr uint16_t SB_NO_SOUND = 0;
constexpr uint16_t SB_VERSION_10 = 0x100;
constexpr uint16_t SB_VERSION_15 = 0x200;
constexpr uint16_t SB_VERSION_20 = 0x201;
constexpr uint16_t SB_VERSION_PRO = 0x300;
constexpr uint16_t SB_VERSION_16 = 0x400;

int SBInit(SBInitParam* param);
void SBClose();
void SBPlay();
void SBStop();
void SBUpdate();
// The bytes the card has taken from the ring since SBPlay, as SBUpdate has seen them (wrapping
// at 2^32). A card that stays at 0 while time passes is not fed by the configured DMA channel
// and will never end a sound.
uint32_t SBPlayedBytes();
void SBPause();
void SBUnpause();
void SBSetGVolume(uint8_t volume);
void SBChPlay(uint8_t channel, int16_t slot, uint16_t period);
void SBChStop(uint8_t channel);
uint8_t SBChIsPlaying(uint8_t channel);
void SBChSetVolume(uint8_t channel, uint8_t volume);
void SBChSetPan(uint8_t channel, uint8_t pan);
void SBChSetFreq(uint8_t channel, uint16_t period);
int16_t SBLoadSampleFp(FILE* file);
int16_t SBLoadSample(const char* name);
int16_t SBLoadRawSampleFp(FILE* file, uint32_t length, uint16_t rate);
int16_t SBLoadRawSample(const char* name, uint16_t rate);
void SBUnloadSample(int16_t slot);
int SBIsPresent();
void SBMixerStereo();
void SBMixerMono();
void SBSpeakerOn();
void SBSpeakerOff();
void _SBExit();
