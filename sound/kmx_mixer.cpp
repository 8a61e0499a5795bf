/*
 * Mixes sample channels into a circular ring of unsigned bytes. KMXInit must run first: it builds
 * both tables, resets the channels and keeps the ring pointer without owning it. The setters turn
 * period, volume and pan into a step, two table rows and a routine, so the inner loop only looks
 * up and adds. KMXMixData then sums the playing channels into 16-bit words, maps each word to a
 * byte and moves the write position on. All state is file-level and unlocked, so calls must not
 * overlap.
 */
#include "sound/kmx_mixer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr unsigned kVolumeRows = 65;
constexpr uint32_t kPostLength = 4096;
constexpr uint32_t kMixWords = KMX_MIX_BUFFER_BYTES / 2;
// Silence level of the sum. Sixteen channels at -128 reach 0 and at +127 reach 2048 + 2032 = 4080,
// so the sum can index the post table.
constexpr uint16_t kMixCentre = 0x800;
// 1712 periods at 8363 Hz: the period at which a sample plays at its own rate.
constexpr uint64_t kPeriodClock = 1712ull * 8363ull;

// Each row starts on a 256-byte boundary so that a sample byte completes an entry's address.
alignas(256) int8_t VolTable[kVolumeRows][256];
uint8_t bpPostTable[kPostLength];
uint16_t ipMixBuffer[kMixWords];
KMXChannel spKMXCh[KMX_MAX_CHANNELS];

const int8_t* cpVolTable = nullptr;
const int8_t* cpGVolSeg = nullptr;
uint8_t bKMXMasterVol = 48;
uint8_t GlobalVolume = 64;
uint16_t uMixFreq = 0;
uint16_t uMixMode = 0;
int16_t iStereo = 0;
uint8_t* bpDMABuffer = nullptr;
uint32_t ulMixPos = 0;
int16_t iPause = 1;
uint16_t uKMXChNum = 0;

const int8_t* row(unsigned v) { return VolTable[std::min(v, kVolumeRows - 1)]; }

void MakeVolTable()
{
    // Row 64 is unity, row 0 silence. Division truncates toward zero: in row 32, byte 255 gives
    // 127 * 32 / 64 = 63.
    for (int v = 0; v < static_cast<int>(kVolumeRows); ++v)
        for (int s = 0; s < 256; ++s)
            VolTable[v][s] = static_cast<int8_t>((s - 128) * v / 64);
    cpVolTable = VolTable[0];
}

// Builds a ramp around word 2048, clipped at both ends; a larger master makes it steeper and
// narrower. For master 48, h is 338: words below 1710 give 0, words above 2386 give 255, and 2386
// itself gives 676 * 48 / 128 = 253.
void MakePostTable(uint8_t* table, uint8_t master)
{
    int m = master & 0x7F;
    if (m < 16)
        m = 16;
    const int h = 32512 / m / 2;
    const int lo = 2048 - h, hi = 2048 + h;
    for (int i = 0; i < static_cast<int>(kPostLength); ++i) {
        if (i < lo)
            table[i] = 0;
        else if (i > hi)
            table[i] = 255;
        else
            table[i] = static_cast<uint8_t>((i - lo) * m / 128);
    }
}

bool validChannel(uint8_t ch) { return ch < uKMXChNum; }

// The 16.16 step of a sample of `rate` Hz played at `period` on this output. Worked out in 64
// bits: a slow sample would overflow the original 16-bit intermediate and play at a wrong pitch.
uint32_t stepFor(uint16_t period, uint16_t rate)
{
    // Folds the sample's rate into the period: at 16726 Hz, period 1712 becomes 856, which doubles
    // the step. With sample and output both at 8363 Hz, period 1712 gives 65536, one source byte
    // per frame.
    uint64_t q = static_cast<uint64_t>(period) * 8363u / (rate ? rate : 1);
    if (q == 0)
        q = 1;  // a period of 0 would divide by zero; play at the highest pitch instead
    const uint64_t step = (kPeriodClock << 16) / (q * (uMixFreq ? uMixFreq : 1));
    return static_cast<uint32_t>(std::min<uint64_t>(step, UINT32_MAX));
}

// Must follow each change of volume, pan or GlobalVolume, since mixing reads only these cached
// rows. Volume 64, global volume 32 and pan 32 give row 32 on the left and row 16 on the right.
void setVolumes(KMXChannel& c)
{
    const unsigned gv = c.volume * GlobalVolume / 64u;
    if (c.pan == 64) {
        c.leftRow = c.rightRow = row(gv);
    } else if (c.pan < 64) {
        c.leftRow = row(gv);
        c.rightRow = row(gv * c.pan / 64u);
    } else {
        c.rightRow = row(gv);
        c.leftRow = row(gv * (128u - c.pan) / 64u);
    }
}

// Words of the mix buffer a frame covers, and what each side adds. Word 0 becomes the first
// ring byte of a stereo frame (the side pan 128 favours), word 1 the second.
template <KMXRoutine R>
void mixFrames(uint16_t* w, const uint8_t* current, uint64_t position, uint32_t step, uint32_t frames,
               const int8_t* left, const int8_t* right)
{
    // No end check here: mixChannel limits `frames` so that no read passes the sample's end.
    for (uint32_t i = 0; i < frames; ++i) {
        const uint8_t s = current[position >> 16];
        position += step;
        if constexpr (R == MixMono) {
            w[i] = static_cast<uint16_t>(w[i] + left[s]);
        } else if constexpr (R == MixStereoM) {
            w[2 * i] = static_cast<uint16_t>(w[2 * i] + left[s]);
            w[2 * i + 1] = static_cast<uint16_t>(w[2 * i + 1] + left[s]);
        } else if constexpr (R == MixStereoL) {
            w[2 * i + 1] = static_cast<uint16_t>(w[2 * i + 1] + left[s]);
        } else if constexpr (R == MixStereoR) {
            w[2 * i] = static_cast<uint16_t>(w[2 * i] + right[s]);
        } else if constexpr (R == MixStereo) {
            w[2 * i] = static_cast<uint16_t>(w[2 * i] + right[s]);
            w[2 * i + 1] = static_cast<uint16_t>(w[2 * i + 1] + left[s]);
        } else {
            w[2 * i] = static_cast<uint16_t>(w[2 * i] + left[s]);
            w[2 * i + 1] = static_cast<uint16_t>(w[2 * i + 1] - left[s]);
        }
    }
}

using MixFn = void (*)(uint16_t*, const uint8_t*, uint64_t, uint32_t, uint32_t, const int8_t*,
                       const int8_t*);
// Indexed by KMXRoutine, so the order must match the enum.
constexpr MixFn kRoutines[] = {mixFrames<MixMono>,   mixFrames<MixStereoM>, mixFrames<MixStereoL>,
                               mixFrames<MixStereoR>, mixFrames<MixStereo>,  mixFrames<MixStereoS>};

// Ending a sample clears `playing` but leaves `active` set. Zero `frames` also gives k = 0 and
// ends the channel, so callers must ask for at least one frame.
void mixChannel(KMXChannel& c, uint32_t frames)
{
    const uint64_t consumed = static_cast<uint64_t>(c.current - c.start);
    const uint32_t frac = c.fraction >> 16;
    // Frames until the sample's end, rounded down: a last partial step is not played. 64-bit,
    // so samples over 64 KB neither overflow nor fault.
    const uint64_t remaining = (static_cast<uint64_t>(c.length) - consumed) * 65536u - frac;
    // With 10 bytes left and a step of 1.5, 655360 / 98304 gives 6 frames; the next call finds 1
    // byte, gets 0 and stops the channel. A step of 0 never reaches the end, so it sets no limit.
    const uint64_t left = c.step ? remaining / c.step : frames;
    const uint32_t k = static_cast<uint32_t>(std::min<uint64_t>(frames, left));
    if (k == 0) {
        c.playing = 0;
        return;
    }
    kRoutines[c.routine](ipMixBuffer, c.current, frac, c.step, k, c.leftRow, c.rightRow);
    const uint64_t position = frac + static_cast<uint64_t>(k) * c.step;
    // k * step never exceeds `remaining`, so `current` can reach `end` but not pass it.
    c.current += position >> 16;
    c.fraction = static_cast<uint32_t>(position & 0xFFFF) << 16;
    if (c.current >= c.end)
        c.playing = 0;
}

}  // namespace

int KMXInit(uint16_t mode, uint16_t rate, uint16_t channels, uint8_t* ring)
{
    uMixFreq = rate;
    bpDMABuffer = ring;
    uMixMode = mode;
    MakeVolTable();
    bKMXMasterVol = 48;
    MakePostTable(bpPostTable, bKMXMasterVol);
    std::fill(std::begin(ipMixBuffer), std::end(ipMixBuffer), kMixCentre);
    ulMixPos = 0;
    std::memset(bpDMABuffer, 0x80, KMX_RING_LENGTH);
    uKMXChNum = std::min<uint16_t>(channels, KMX_MAX_CHANNELS);
    iStereo = (mode & 1) ? 1 : 0;
    for (KMXChannel& c : spKMXCh)
        c = KMXChannel{1712,    8363,    nullptr, nullptr,    0,       nullptr,
                       0,       0x10000, 0,       64,         0,       row(64),
                       64,      row(64), row(64), iStereo ? MixStereoM : MixMono};
    GlobalVolume = 64;
    cpGVolSeg = row(GlobalVolume);
    iPause = 1;
    return 1;
}

void KMXQuit()
{
    uKMXChNum = 0;
    bpDMABuffer = nullptr;
    iPause = 1;
}

void KMXStart() { iPause = 0; }

// Channel positions and the write position are kept, so KMXStart resumes samples where they
// stopped.
void KMXStop()
{
    iPause = 1;
    if (bpDMABuffer)
        std::memset(bpDMABuffer, 0x80, KMX_RING_LENGTH);
}

bool KMXIsPaused() { return iPause != 0; }

uint32_t KMXMixPos() { return ulMixPos; }

// Does not test the pause flag; that is left to the caller.
void KMXMixData(uint32_t n)
{
    if (!bpDMABuffer)
        return;
    n = std::min(n, kMixWords);
    std::fill_n(ipMixBuffer, std::min((n + 1) & ~1u, kMixWords), kMixCentre);
    // 180 ring bytes make 180 mono frames or 90 stereo frames.
    const uint32_t frames = std::min(2 * n, KMX_MIX_BUFFER_BYTES) / (iStereo ? 4 : 2);
    for (uint16_t i = 0; i < uKMXChNum; ++i) {
        KMXChannel& c = spKMXCh[i];
        if (c.playing && c.active)
            mixChannel(c, frames);
    }
    for (uint32_t i = 0; i < n; ++i) {
        // Sixteen MixStereoS channels that each subtract -128 reach 4096, one past the table,
        // hence the clamp.
        bpDMABuffer[ulMixPos] = bpPostTable[std::min<uint16_t>(ipMixBuffer[i], kPostLength - 1)];
        ulMixPos = (ulMixPos + 1) % KMX_RING_LENGTH;
    }
}

// Restarts the channel at the first byte and keeps its volume and pan. The sample's bytes are not
// copied, so they must stay allocated while the channel uses them.
void KMXSetInsPeriod(uint8_t ch, const Sample* sample, uint16_t period)
{
    if (!validChannel(ch) || !sample)
        return;
    KMXChannel& c = spKMXCh[ch];
    c.period = period;
    c.length = sample->length;
    c.start = c.current = sample->data;
    c.fraction = 0;
    c.end = sample->data + sample->length;
    c.rate = sample->rate;
    c.step = stepFor(period, c.rate);
    c.active = c.playing = 1;
}

void KMXSetIns(uint8_t ch, const Sample* sample)
{
    if (validChannel(ch))
        KMXSetInsPeriod(ch, sample, spKMXCh[ch].period);
}

void KMXSetPeriod(uint8_t ch, uint16_t period)
{
    if (!validChannel(ch))
        return;
    KMXChannel& c = spKMXCh[ch];
    c.period = period;
    c.step = stepFor(period, c.rate);
}

void KMXSetVol(uint8_t ch, uint8_t volume)
{
    if (!validChannel(ch))
        return;
    spKMXCh[ch].volume = std::min<uint8_t>(volume, 64);
    setVolumes(spKMXCh[ch]);
}

// Ignored in mono, where channels stay at pan 64 with MixMono. Values above 128 select
// opposite-phase output and are stored as 64, so setVolumes gives both sides the same row.
void KMXSetPan(uint8_t ch, uint8_t pan)
{
    if (!validChannel(ch) || !iStereo)
        return;
    KMXChannel& c = spKMXCh[ch];
    unsigned d;
    if (pan > 128) {
        c.pan = 64;
        c.routine = MixStereoS;
        d = 64;
    } else {
        if (pan == 64)
            c.routine = MixStereoM;
        else if (pan == 0)
            c.routine = MixStereoL;
        else if (pan == 128)
            c.routine = MixStereoR;
        else
            c.routine = MixStereo;
        d = pan <= 64 ? pan : 128u - pan;
        c.pan = pan;
    }
    c.panRow = row(d);
    setVolumes(c);
}

void KMXSetPanVol(uint8_t ch, uint8_t pan, uint8_t volume)
{
    KMXSetPan(ch, pan);
    KMXSetVol(ch, volume);
}

// Each channel keeps its own volume and the rows are derived from it again, so lowering and then
// raising the global volume loses nothing.
void KMXSetGVol(uint8_t volume)
{
    GlobalVolume = std::min<uint8_t>(volume, 64);
    cpGVolSeg = row(GlobalVolume);
    for (uint16_t i = 0; i < uKMXChNum; ++i)
        setVolumes(spKMXCh[i]);
}

void KMXStopCh(uint8_t ch)
{
    if (validChannel(ch))
        spKMXCh[ch].active = spKMXCh[ch].playing = 0;
}

uint8_t KMXIsPlaying(uint8_t ch) { return validChannel(ch) ? spKMXCh[ch].playing : 0; }

void KMXSetMasterVol() { MakePostTable(bpPostTable, bKMXMasterVol); }

uint16_t KMXChannelCount() { return uKMXChNum; }

const KMXChannel* KMXGetChannel(uint8_t ch) { return validChannel(ch) ? &spKMXCh[ch] : nullptr; }

const int8_t* KMXVolumeRow(unsigned volume) { return row(volume); }

const uint8_t* KMXPostTable() { return bpPostTable; }
