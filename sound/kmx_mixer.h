// The KMX software mixer: up to 16 channels of 8-bit samples, resampled by a 16.16 step (no
// interpolation), scaled through volume tables, summed around 800h and clipped through a post
// table into the card's DMA ring.
#pragma once

#include <cstdint>

#include "sound/wav_reader.h"

constexpr uint32_t KMX_RING_LENGTH = 4096;
constexpr uint32_t KMX_MIX_BUFFER_BYTES = 10240;
constexpr unsigned KMX_MAX_CHANNELS = 16;

enum KMXRoutine : uint8_t { MixMono, MixStereoM, MixStereoL, MixStereoR, MixStereo, MixStereoS };

struct KMXChannel {
    uint16_t period;
    uint16_t rate;
    const uint8_t* start;
    const uint8_t* current;
    uint32_t fraction;  // in the upper 16 bits
    const uint8_t* end;
    uint32_t length;
    uint32_t step;      // 16.16 source bytes per output frame
    uint8_t playing;
    uint8_t pan;
    uint8_t active;
    const int8_t* panRow;
    uint8_t volume;
    const int8_t* leftRow;
    const int8_t* rightRow;
    KMXRoutine routine;
};

// Builds the tables and `channels` channels over `ring` (KMX_RING_LENGTH bytes, filled with
// silence). The mixer starts paused. 1 on success, 0 when memory runs out.
int KMXInit(uint16_t mode, uint16_t rate, uint16_t channels, uint8_t* ring);
void KMXQuit();
void KMXStart();
// Pauses mixing and fills the whole ring with 80h.
void KMXStop();
bool KMXIsPaused();
// Mixes `n` ring bytes at the write position and moves it on.
void KMXMixData(uint32_t n);
uint32_t KMXMixPos();
void KMXSetInsPeriod(uint8_t ch, const Sample* sample, uint16_t period);
void KMXSetIns(uint8_t ch, const Sample* sample);
void KMXSetPeriod(uint8_t ch, uint16_t period);
void KMXSetVol(uint8_t ch, uint8_t volume);
void KMXSetPan(uint8_t ch, uint8_t pan);
void KMXSetPanVol(uint8_t ch, uint8_t pan, uint8_t volume);
void KMXSetGVol(uint8_t volume);
void KMXStopCh(uint8_t ch);
uint8_t KMXIsPlaying(uint8_t ch);
void KMXSetMasterVol();
uint16_t KMXChannelCount();
// Read-only views for diagnostics and tests.
const KMXChannel* KMXGetChannel(uint8_t ch);
const int8_t* KMXVolumeRow(unsigned volume);
const uint8_t* KMXPostTable();
