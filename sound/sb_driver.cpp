/*
 * Sets up a Sound Blaster card, starts and stops its playback, and answers its interrupt. SBInit
 * resets the DSP, fills the shared SB state, allocates the ring, hands it to the mixer and hooks
 * the interrupt vector. SBPlay then starts DMA over the ring and programs the DSP by card version;
 * the interrupt handler moves no audio, since the ring is filled elsewhere. SBStop undoes SBPlay,
 * and SBClose undoes SBInit as well.
 */
#include "sound/sb_driver.h"

#include <new>

#include "sound/dma_buffer.h"
#include "sound/kmx_mixer.h"
#include "sound/sound.h"

SBDriverState SB = {};

namespace {

constexpr uint16_t kMixerIndex = 0x4, kMixerData = 0x5, kReset = 0x6, kReadData = 0xA,
                   kWrite = 0xC, kReadStatus = 0xE;
constexpr uint8_t kMixerOutput = 0x0E, kMixerStereoBit = 0x02;
// The DSP counts 65280 bytes per block (FEFFh + 1); it only paces the card's interrupt.
constexpr uint8_t kBlockLow = 0xFF, kBlockHigh = 0xFE;
constexpr uint16_t kMinRate = 3907;  // the lowest rate a one-byte time constant can express

// The index write selects the register that the data port then reads and writes. Changing one bit
// of the value read back keeps the register's other settings.
void setStereoSwitch(bool stereo)
{
    pc_outb(SB.Port + kMixerIndex, kMixerOutput);
    uint8_t value = pc_inb(SB.Port + kMixerData);
    value = stereo ? (value | kMixerStereoBit) : (value & ~kMixerStereoBit);
    pc_outb(SB.Port + kMixerData, value);
}

// Needs SB.TotalSample for the loop, so it must run before SB is cleared.
void freeSlots()
{
    if (!SB.ppSample)
        return;
    for (uint16_t i = 0; i < SB.TotalSample; ++i)
        FreeSample(SB.ppSample[i]);
    delete[] SB.ppSample;
    SB.ppSample = nullptr;
}

void SBIntHandler()
{
    if (SB.Version < 0x200) {
        // The oldest cards stop after each single-cycle block: start the next one at once.
        SBWrite(SB.Port, 0x14);
        SBWrite(SB.Port, kBlockLow);
        SBWrite(SB.Port, kBlockHigh);
    }
    // Reading this port acknowledges the interrupt at the card; the writes below acknowledge it at
    // the interrupt controllers, the second one only for IRQ 8 to 15.
    pc_inb(SB.Port + kReadStatus);
    pc_outb(0x20, 0x20);
    if (SB.Irq > 7)
        pc_outb(0xA0, 0x20);
}

// Releases what SBInit set up except the slot table.
void releaseCard()
{
    // Must come first: it acts only while IsInitialized is set, and it ends the DMA transfer
    // before the ring is freed.
    SBStop();
    pc_cli();
    pc_setvect(static_cast<uint8_t>(SB.IntVect), SB.OldHandler);
    pc_sti();
    DMAFreeMem(SB.Ring);
    SB.Ring = nullptr;
    KMXQuit();
    SB.IsInitialized = 0;
}

bool acceptable(const SBInitParam& p)
{
    // The mixer has 16 channels; more would wrap its 12-bit sum.
    if (p.Channels < 1 || p.Channels > KMX_MAX_CHANNELS)
        return false;
    // The time constant is one byte; the exact-rate cards still need a rate to step samples by.
    return p.Version < 0x400 ? p.MixFreq >= kMinRate : p.MixFreq >= 4000;
}

}  // namespace

// Waits until bit 7 of the write port clears. After 65536 polls it writes anyway, so a missing
// card cannot hang the program.
void SBWrite(uint16_t port, uint8_t value)
{
    for (uint32_t i = 0; i < 65536; ++i)
        if (!(pc_inb(port + kWrite) & 0x80))
            break;
    pc_outb(port + kWrite, value);
}

// Returns 0 on timeout, which a caller cannot tell from a real 0 byte.
uint8_t SBRead(uint16_t port)
{
    for (uint32_t i = 0; i < 65536; ++i)
        if (pc_inb(port + kReadStatus) & 0x80)
            return pc_inb(port + kReadData);
    return 0;
}

// Pulses the reset port, using eight port reads as a delay, then looks for the 0xAA reply. Both
// waits are bounded, so an empty port returns 0.
int SBReset(uint16_t port)
{
    pc_outb(port + kReset, 1);
    for (int i = 0; i < 8; ++i)
        pc_inb(port + kReset);
    pc_outb(port + kReset, 0);
    bool ready = false;
    for (int i = 0; i < 1024 && !ready; ++i)
        ready = (pc_inb(port + kReadStatus) & 0x80) != 0;
    if (!ready)
        return 0;
    for (int i = 0; i < 1024; ++i)
        if (pc_inb(port + kReadData) == 0xAA)
            return 1;
    return 0;
}

// The major byte arrives first: 2 then 1 gives 0x201, the same form as the SB_VERSION codes.
uint16_t SBGetVer(uint16_t port)
{
    SBWrite(port, 0xE1);
    const uint8_t major = SBRead(port);
    const uint8_t minor = SBRead(port);
    return static_cast<uint16_t>(major << 8 | minor);
}

// A clear mask bit lets the IRQ through. IRQ 10 is bit 2 of port 0xA1; the other bits are kept.
void EnableIrq(uint8_t irq)
{
    const uint16_t mask = irq < 8 ? 0x21 : 0xA1;
    pc_outb(mask, pc_inb(mask) & ~(1u << (irq & 7)));
}

void DisableIrq(uint8_t irq)
{
    const uint16_t mask = irq < 8 ? 0x21 : 0xA1;
    pc_outb(mask, pc_inb(mask) | (1u << (irq & 7)));
}

// An earlier set-up is torn down before `param` is checked, so a failed call still leaves the
// driver closed. Later failures release what was allocated and zero SB again.
int SBInit(SBInitParam* param)
{
    if (SB.IsInitialized) {
        releaseCard();
        // A repeated set-up starts with a new, empty slot table: free the old one's samples.
        freeSlots();
    }
    SB = SBDriverState{};
    if (!param || !acceptable(*param))
        return 0;
    if (!SBReset(param->Port))
        return 0;
    SB.TotalSample = param->TotalSample;
    SB.ppSample = new (std::nothrow) Sample*[SB.TotalSample ? SB.TotalSample : 1]();
    if (!SB.ppSample) {
        SB = SBDriverState{};
        return 0;
    }
    SB.Port = param->Port;
    SB.Irq = param->Irq & 15;
    SB.Dma = param->Dma & 7;
    SB.Version = param->Version;
    SB.MixFreq = param->MixFreq;
    SB.MixMode = param->MixMode;
    // IRQ 5 uses vector 13 and IRQ 10 uses vector 0x72.
    SB.IntVect = SB.Irq < 8 ? SB.Irq + 8 : SB.Irq + 0x68;
    if (SB.Version < 0x300)
        SB.MixMode &= ~1u;
    const bool stereo = SB.MixMode & 1;
    if (SB.Version < 0x400) {
        const uint32_t f = SB.MixFreq * (stereo ? 2u : 1u);
        // For 22050 Hz stereo, f is 44100 and 1000000 / f is 22, giving 234, limited to 233.
        // MixFreq then becomes 1000000 / 23 / 2 = 21739, the rate the mixer must step by to keep
        // pitch right.
        uint8_t tc = static_cast<uint8_t>(256 - 1000000 / f);
        const uint8_t limit = SB.Version < 0x201 ? 210 : 233;
        if (tc > limit)
            tc = limit;
        SB.TimeConst = tc;
        SB.MixFreq = static_cast<uint16_t>(1000000 / (256 - tc) / (stereo ? 2 : 1));
    }
    SB.Ring = DMAAllocMem(KMX_RING_LENGTH);
    if (!SB.Ring || !KMXInit(SB.MixMode, SB.MixFreq, param->Channels, SB.Ring)) {
        if (SB.Ring)
            DMAFreeMem(SB.Ring);
        freeSlots();
        SB = SBDriverState{};
        return 0;
    }
    // Hooked last, once the port, IRQ and version that the handler reads are in place.
    pc_cli();
    SB.OldHandler = pc_getvect(static_cast<uint8_t>(SB.IntVect));
    pc_setvect(static_cast<uint8_t>(SB.IntVect), SBIntHandler);
    pc_sti();
    SB.IsInitialized = 1;
    return 1;
}

void _SBExit()
{
    if (SB.IsInitialized)
        releaseCard();
}

void SBClose()
{
    if (!SB.IsInitialized)
        return;
    releaseCard();
    freeSlots();
    SB = SBDriverState{};
}

void SBPlay()
{
    if (!SB.IsInitialized)
        return;
    if (SB.IsPlayed)
        SBStop();
    KMXStart();
    EnableIrq(SB.Irq);
    const bool stereo = SB.MixMode & 1;
    if (SB.Version >= 0x300 && SB.Version < 0x400)
        setStereoSwitch(stereo);
    DMAStart(SB.Dma, SB.Ring, KMX_RING_LENGTH, DMA_MODE_READ_AUTO);
    SB.Played = 0;
    // Taken after DMAStart, so SBUpdate counts from where this transfer begins.
    SB.LastPlay = static_cast<uint16_t>(KMX_RING_LENGTH - DMAGetTodo(SB.Dma));
    const uint16_t p = SB.Port;
    if (SB.Version < 0x400) {
        SBWrite(p, 0xD1);
        SBWrite(p, 0x40);
        SBWrite(p, SB.TimeConst);
        if (SB.Version < 0x200) {
            SBWrite(p, 0x14);
            SBWrite(p, kBlockLow);
            SBWrite(p, kBlockHigh);
        } else {
            SBWrite(p, 0x48);
            SBWrite(p, kBlockLow);
            SBWrite(p, kBlockHigh);
            SBWrite(p, SB.Version == 0x200 ? 0x1C : 0x90);
        }
    } else {
        SBWrite(p, 0x41);
        // The rate goes high byte first, unlike the block length, which goes low byte first.
        SBWrite(p, SB.MixFreq >> 8);
        SBWrite(p, SB.MixFreq & 0xFF);
        SBWrite(p, 0xC6);
        SBWrite(p, stereo ? 0x20 : 0x00);
        SBWrite(p, kBlockLow);
        SBWrite(p, kBlockHigh);
    }
    SB.IsPlayed = 1;
}

void SBStop()
{
    if (!SB.IsInitialized || !SB.IsPlayed)
        return;
    // Channels are cleared here, so a later SBPlay starts with none sounding, unlike SBUnpause,
    // which resumes them.
    for (uint16_t ch = 0; ch < KMXChannelCount(); ++ch)
        KMXStopCh(static_cast<uint8_t>(ch));
    KMXStop();
    DisableIrq(SB.Irq);
    DMAStop(SB.Dma);
    SBWrite(SB.Port, 0xD3);
    SBReset(SB.Port);
    SBReset(SB.Port);
    if (SB.Version >= 0x300)
        setStereoSwitch(false);
    SB.IsPlayed = 0;
}

// Tries ports 0x220 to 0x260 in steps of 0x10. Each probe resets the DSP it finds, so a card that
// is playing is interrupted.
int SBIsPresent()
{
    for (uint16_t port = 0x220; port <= 0x260; port += 0x10)
        if (SBReset(port))
            return 1;
    return 0;
}

void SBMixerStereo()
{
    if (SB.IsInitialized)
        setStereoSwitch(true);
}

void SBMixerMono()
{
    if (SB.IsInitialized)
        setStereoSwitch(false);
}

void SBSpeakerOn()
{
    if (SB.IsInitialized)
        SBWrite(SB.Port, 0xD1);
}

void SBSpeakerOff()
{
    if (SB.IsInitialized)
        SBWrite(SB.Port, 0xD3);
}
