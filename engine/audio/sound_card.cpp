/*
 * Brings the sound card up, loads the resident effects into WavSlot and takes the card down again.
 * CardRunning links the two ends: it is set once SBInit has succeeded, and panning and shutdown do
 * nothing without it.
 */
#include "engine/audio/sound_card.h"

#include "engine/files/archives.h"
#include "engine/system/fatal.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/run_settings.h"
#include "sound/sound.h"

namespace {

// The archive-2 entries of the resident effects, by WavSlot slot, in loading order (slots 9, 27
// and 28 are the stage loaders').
struct ResidentSample {
    int slot;
    int entry;
};
constexpr ResidentSample ResidentSamples[40] = {
    {0, 46},  {1, 44},  {2, 47},  {3, 45},  {4, 34},  {5, 33},  {6, 31},  {7, 32},
    {8, 92},  {10, 66}, {11, 67}, {12, 68}, {13, 94}, {14, 95}, {15, 55}, {16, 54},
    {17, 23}, {18, 5},  {19, 6},  {20, 4},  {21, 24}, {22, 25}, {23, 51}, {24, 100},
    {25, 99}, {26, 82}, {29, 12}, {30, 13}, {31, 26}, {32, 27}, {33, 42}, {34, 41},
    {35, 43}, {36, 39}, {37, 40}, {38, 38}, {39, 64}, {40, 63}, {41, 22}, {42, 59},
};

bool CardRunning = false;

}  // namespace

void startSoundCard()
{
    if (!SBInit(&SBParam))
        fatalError("\nSound Card Detect Error!!\nPlease, Retry \"VZSETUP.EXE\" ");
    // Set before the samples load, so that a fatal error among them can still close the card.
    CardRunning = true;
    for (const ResidentSample& r : ResidentSamples) {
        FILE* stream = FMerg2.getFP(r.entry);
        WavSlot[r.slot] = static_cast<int16_t>(SBLoadSampleFp(stream));
        FMerg2.fileClose();
    }
    SBSetGVolume(static_cast<uint8_t>((SoundVolume / 3) & 0xFF));
}

void resetEffectRing()
{
    // The ring steps forward before it plays, so the next effect takes channel 4.
    Channel = 3;
}

void panEffectRing()
{
    if (CardRunning)
        SBChSetPan(static_cast<uint8_t>(Channel), 80);
}

void shutdownSoundCard()
{
    if (!CardRunning)
        return;
    // Cleared first, so a second call returns at once.
    CardRunning = false;
    SBStop();
    SBClose();
}
