// A Sound Blaster 16 at 220h, IRQ 5, DMA 1 on the virtual machine, with the sound library
// started on it, for tests that hear what the game plays.
#pragma once

#include "platform/devices/dma.h"
#include "platform/devices/sound_blaster.h"
#include "sound/sound.h"

namespace enginetest {

// True when the library took the card.
inline bool startTestCard(uint16_t totalSamples = 8)
{
    pc::sound_blaster_install();
    SBInitParam p{};
    p.Port = 0x220;
    p.Irq = 5;
    p.Dma = 1;
    p.Version = 0x400;
    p.MixFreq = 22050;
    p.Channels = 16;
    p.MixMode = 1;
    p.TotalSample = totalSamples;
    return SBInit(&p) == 1;
}

inline void stopTestCard()
{
    SBClose();
    pc::sound_blaster_remove();
    pc::dma_remove();
}

}  // namespace enginetest
