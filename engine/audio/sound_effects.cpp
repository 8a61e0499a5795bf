#include "engine/audio/sound_effects.h"

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <cstdio>

#include "engine/video/screen.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "sound/sound.h"

int WavSlot[120] = {};
unsigned short Channel = 3;

namespace {

constexpr uint16_t kPlainPeriod = 1713;
constexpr uint16_t kPositionedPeriod = 1800;
constexpr uint8_t kSurroundPan = 164;
constexpr int kChannels = 16;
constexpr int kFirstRingChannel = 4;

// Start-up fills the slots; until then none holds a sample.
const bool SlotsEmpty = [] {
    std::fill(std::begin(WavSlot), std::end(WavSlot), -1);
    return true;
}();

int nextChannel()
{
    unsigned short next = static_cast<unsigned short>(Channel + 1);
    if (next & kChannels)
        next = kFirstRingChannel;
    Channel = next;
    return next;
}

void play(int channel, int16_t sample, uint8_t volume, uint8_t pan, uint16_t period)
{
    const uint8_t c = static_cast<uint8_t>(channel);
    SBChSetVolume(c, volume);
    SBChSetPan(c, pan);
    SBChPlay(c, sample, period);
}

struct Placement {
    uint8_t volume, pan;
};

// Volume and pan of an effect at world x: the view's 320 pixels spread over pans 0 to 127, and
// beyond either edge the effect fades out over 127 steps of 2.5 pixels. False when it is out of
// hearing.
bool place(int x, int flag, Placement& out)
{
    if (flag) {
        out = {64, kSurroundPan};
        return true;
    }
    const int p = (x - ViewX) * 2 / 5;
    int loudness = 128, pan = p;
    if (p < 0) {
        loudness = 128 + p;
        pan = 0;
    } else if (p > 127) {
        loudness = 255 - p;
        pan = 127;
    }
    if (loudness <= 0)
        return false;
    if (ReverseStereo)
        pan = 127 - pan;
    out = {static_cast<uint8_t>(loudness / 2), static_cast<uint8_t>(pan)};
    return true;
}

constexpr bool kRing = true, kGiven = false;

void playPositioned(int i, int x, bool ring, int channel, uint16_t period, int flag)
{
    Placement where;
    if (!place(x, flag, where))
        return;
    if (ring)
        channel = nextChannel();
    play(channel, static_cast<int16_t>(WavSlot[i]), where.volume, where.pan, period);
}

}  // namespace

void SBUPDATE()
{
    if (SoundFlag)
        SBUpdate();
}

void SBPLAY()
{
    if (SoundFlag)
        SBPlay();
}

void SBSTOP()
{
    if (!SoundFlag)
        return;
    SBUpdate();
    SBStop();
}

void SBSTOPEX(short keep)
{
    if (!SoundFlag)
        return;
    SBUpdate();
    for (int c = 0; c < kChannels; ++c)
        if (c != keep)
            SBChStop(static_cast<uint8_t>(c));
}

void SBCHSTOP(short c)
{
    if (SoundFlag)
        SBChStop(static_cast<uint8_t>(c));
}

void SBPAUSE()
{
    if (SoundFlag)
        SBPause();
}

void SBUNPAUSE()
{
    if (SoundFlag)
        SBUnpause();
}

short SBCHISPLAYING(unsigned char c) { return SoundFlag ? SBChIsPlaying(c) : 0; }

void waitSoundEnd(unsigned char c)
{
    // Half a second at the menus' 80 Hz: a card being fed takes some bytes in every tick.
    constexpr int kStallTicks = 40;
    uint32_t played = SBPlayedBytes();
    int since = CurTimeCount;
    while (SBCHISPLAYING(c)) {
        SBUPDATE();
        if (SBPlayedBytes() != played) {
            played = SBPlayedBytes();
            since = CurTimeCount;
        } else if (CurTimeCount - since >= kStallTicks || CurTimeCount < since) {
            // The card takes nothing from its ring, so no sound will ever end: a DMA channel the
            // card does not use. Waiting on would freeze the game; it goes on in silence.
            std::fprintf(stderr,
                         "\nThe sound card takes no sound from DMA channel %d: playing on without sound.\n"
                         "Please, Retry \"VZSETUP.EXE\"\n",
                         SBParam.Dma);
            SBSTOP();
            SoundFlag = 0;
            return;
        }
    }
}

void playSound(int i)
{
    if (SoundFlag)
        play(nextChannel(), static_cast<int16_t>(WavSlot[i]), 64, 64, kPlainPeriod);
}

void playChSound(int i, int c)
{
    if (SoundFlag)
        play(c, static_cast<int16_t>(WavSlot[i]), 64, 64, kPlainPeriod);
}

void playSoundDirect(short s)
{
    if (SoundFlag)
        play(nextChannel(), s, 64, 64, kPlainPeriod);
}

void playChSoundDirect(short s, int c)
{
    if (SoundFlag)
        play(c, s, 64, 64, kPlainPeriod);
}

void playSoundStereo(int i, int x, int /*y*/, int flag)
{
    if (SoundFlag)
        playPositioned(i, x, kRing, 0, kPositionedPeriod, flag);
}

void playChSoundStereo(int i, int x, int /*y*/, int c, int flag)
{
    if (SoundFlag)
        playPositioned(i, x, kGiven, c, kPositionedPeriod, flag);
}

void playSoundStereoOct(int i, int x, int /*y*/, int period, int flag)
{
    if (SoundFlag)
        playPositioned(i, x, kRing, 0, static_cast<uint16_t>(period), flag);
}

void playChSoundStereoOct(int i, int x, int /*y*/, int c, int period, int flag)
{
    if (SoundFlag)
        playPositioned(i, x, kGiven, c, static_cast<uint16_t>(period), flag);
}
