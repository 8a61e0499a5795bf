// The library's sample slots, its channel calls and the polled pump that keeps the ring filled.
#include <cstdio>

#include "sound/dma_buffer.h"
#include "sound/kmx_mixer.h"
#include "sound/sb_driver.h"
#include "sound/sound.h"

namespace {

// The mixer never writes the bytes just behind the card's play position.
constexpr uint32_t kMargin = 16;

// Takes ownership of `sample`: it goes into the first empty slot or is freed. The 0x8000 limit
// keeps the slot number from turning negative in an int16_t.
int16_t store(Sample* sample)
{
    if (!sample)
        return -1;
    for (uint16_t i = 0; i < SB.TotalSample && i < 0x8000; ++i) {
        if (!SB.ppSample[i]) {
            SB.ppSample[i] = sample;
            return static_cast<int16_t>(i);
        }
    }
    FreeSample(sample);
    return -1;
}

// Lets the loaders refuse before they read a file that store would have to discard.
bool hasFreeSlot()
{
    for (uint16_t i = 0; i < SB.TotalSample && i < 0x8000; ++i)
        if (!SB.ppSample[i])
            return true;
    return false;
}

const Sample* sampleIn(int16_t slot)
{
    if (!SB.IsInitialized || slot < 0 || slot >= SB.TotalSample)
        return nullptr;
    return SB.ppSample[slot];
}

// Leaves the file at its start, so the load that follows reads from byte 0.
long fileLength(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long length = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return -1;
    return length;
}

// Opens a DOS file name for reading, loads from it and closes it.
template <typename Load>
int16_t loadFromFile(const char* name, Load load)
{
    if (!SB.IsInitialized || !name)
        return -1;
    FILE* file = pc_fopen(name, "rb");
    if (!file)
        return -1;
    const int16_t slot = load(file);
    std::fclose(file);
    return slot;
}

}  // namespace

void SBUpdate()
{
    if (!SB.IsInitialized || KMXIsPaused())
        return;
    const uint32_t play = KMX_RING_LENGTH - DMAGetTodo(SB.Dma);
    // The ring length divides 2^32, so the unsigned difference survives a wrap: from 4000 to 100
    // counts 196 bytes. A full lap between two calls goes uncounted, so SBUpdate must run more
    // than once per lap.
    SB.Played += (play - SB.LastPlay) % KMX_RING_LENGTH;
    SB.LastPlay = static_cast<uint16_t>(play);
    const uint32_t mixPos = KMXMixPos();
    // The bytes the card has already played and the mixer may refill. Equal positions give 0, so
    // nothing is mixed.
    const uint32_t available = play >= mixPos ? play - mixPos : play + KMX_RING_LENGTH - mixPos;
    if (available < kMargin + 16)
        return;
    // With 196 bytes available, 180 are mixed and the write position stops 16 behind the card. An
    // even count keeps stereo pairs aligned in the ring.
    KMXMixData((available - kMargin) & ~1u);
}

uint32_t SBPlayedBytes() { return SB.IsInitialized && SB.IsPlayed ? SB.Played : 0; }

// DMA keeps running over the silenced ring, and the channels hold their places until SBUnpause.
void SBPause()
{
    if (SB.IsInitialized)
        KMXStop();
}

void SBUnpause()
{
    if (SB.IsInitialized)
        KMXStart();
}

void SBSetGVolume(uint8_t volume)
{
    if (SB.IsInitialized)
        KMXSetGVol(volume);
}

void SBChPlay(uint8_t channel, int16_t slot, uint16_t period)
{
    // An empty slot, and a slot number outside the table (a sample that failed to load is -1),
    // leave the channel as it was.
    if (const Sample* sample = sampleIn(slot))
        KMXSetInsPeriod(channel, sample, period);
}

void SBChStop(uint8_t channel)
{
    if (SB.IsInitialized)
        KMXStopCh(channel);
}

uint8_t SBChIsPlaying(uint8_t channel) { return SB.IsInitialized ? KMXIsPlaying(channel) : 0; }

void SBChSetVolume(uint8_t channel, uint8_t volume)
{
    if (SB.IsInitialized)
        KMXSetVol(channel, volume);
}

void SBChSetPan(uint8_t channel, uint8_t pan)
{
    if (SB.IsInitialized)
        KMXSetPan(channel, pan);
}

void SBChSetFreq(uint8_t channel, uint16_t period)
{
    if (SB.IsInitialized)
        KMXSetPeriod(channel, period);
}

int16_t SBLoadSampleFp(FILE* file)
{
    if (!SB.IsInitialized || !file || !hasFreeSlot())
        return -1;
    return store(LoadWav(file));
}

int16_t SBLoadSample(const char* name)
{
    return loadFromFile(name, [](FILE* file) { return SBLoadSampleFp(file); });
}

int16_t SBLoadRawSampleFp(FILE* file, uint32_t length, uint16_t rate)
{
    if (!SB.IsInitialized || !file || !hasFreeSlot())
        return -1;
    return store(LoadPcm(file, length, rate));
}

// Takes the whole file as sample data, with no header skipped.
int16_t SBLoadRawSample(const char* name, uint16_t rate)
{
    return loadFromFile(name, [rate](FILE* file) -> int16_t {
        const long length = fileLength(file);
        return length < 0 ? -1 : SBLoadRawSampleFp(file, static_cast<uint32_t>(length), rate);
    });
}

void SBUnloadSample(int16_t slot)
{
    if (!SB.IsInitialized || slot < 0 || slot >= SB.TotalSample || !SB.ppSample[slot])
        return;
    // A channel still playing the sample must not read freed memory.
    const Sample* sample = SB.ppSample[slot];
    // Matches channels by data pointer, since they do not record a slot. Testing `active` also
    // catches a channel whose sample has ended but which still points to it.
    for (uint16_t ch = 0; ch < KMXChannelCount(); ++ch) {
        const KMXChannel* c = KMXGetChannel(static_cast<uint8_t>(ch));
        if (c && c->active && c->start == sample->data)
            KMXStopCh(static_cast<uint8_t>(ch));
    }
    FreeSample(SB.ppSample[slot]);
    // An empty entry marks the slot as free for store and makes SBChPlay ignore it.
    SB.ppSample[slot] = nullptr;
}
