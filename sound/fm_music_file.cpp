// Reading a song file, front to back from the stream's current position. Everything read is
// checked before use: a short file, more channels than the chip has voices or an unknown
// signature leaves no song loaded.
#include <algorithm>
#include <cstring>

#include "platform/pc.h"
#include "sound/fm_music.h"

namespace {

constexpr char kSignature[7] = {'t', 'a', 'v', 'r', 'u', 'n', 'e'};
constexpr uint8_t kControlTrackMode = 15;
// Track data is read in pieces, so a size field larger than the file costs no more memory than
// the file holds.
constexpr uint32_t kReadPiece = 65536;

uint16_t u16At(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool readBytes(FILE* file, void* into, size_t count) {
    return count == 0 || std::fread(into, 1, count, file) == count;
}

bool readU16(FILE* file, uint16_t& value) {
    uint8_t b[2];
    if (!readBytes(file, b, 2)) return false;
    value = u16At(b);
    return true;
}

bool readU32(FILE* file, uint32_t& value) {
    uint8_t b[4];
    if (!readBytes(file, b, 4)) return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

// Bytes that follow an instrument's type byte.
size_t instrumentLength(uint8_t type) {
    switch (type) {
    case 0: return 49;
    case 1: case 2: case 6: case 7: case 8: case 9: case 10: return 38;
    case 12: return 27;
    default: return 0;
    }
}

bool LoadHeader(FILE* file) {
    if (!readBytes(file, pHeader.data(), pHeader.size())) return false;
    return std::memcmp(pHeader.data(), kSignature, sizeof kSignature) == 0;
}

void AllocStruct(int channels, int instruments) {
    chnum = channels;
    pChannel.assign(size_t(channels) + 1, ZTQChannel{});
    pIns.assign(size_t(instruments), {});
    // One entry per track: channel events on the control track are recorded like any other.
    for (auto* status : {&pCurNote, &pCurVol, &pCurPit, &pCurIns, &pCurPan, &pNoteHit, &pVolHit,
                         &pPitHit, &pInsHit, &pPanHit})
        status->assign(size_t(channels) + 1, 0);
}

bool LoadIns(FILE* file) {
    for (auto& slot : pIns) {
        if (!readBytes(file, slot.data(), 1)) return false;
        if (!readBytes(file, slot.data() + 1, instrumentLength(slot[0]))) return false;
    }
    return true;
}

bool ChAllocBuffer(FILE* file, ZTQChannel& channel) {
    channel.buffer.clear();
    uint32_t left = channel.size;
    while (left > 0) {
        uint32_t piece = std::min(left, kReadPiece);
        size_t at = channel.buffer.size();
        channel.buffer.resize(at + piece);
        if (!readBytes(file, channel.buffer.data() + at, piece)) return false;
        left -= piece;
    }
    return true;
}

bool _Load(FILE* file) {
    if (!LoadHeader(file)) return false;
    int channels = pHeader[73];
    if (channels > ZTQ_MAX_CHANNELS) return false;
    AllocStruct(channels, u16At(&pHeader[74]));

    for (int i = 0; i < channels; ++i) {
        uint8_t mode;
        if (!readBytes(file, &mode, 1)) return false;
        pChannel[size_t(i)].mode = mode & 0x7F;
    }
    pChannel[size_t(channels)].mode = kControlTrackMode;
    if (!LoadIns(file)) return false;
    for (auto& channel : pChannel) {
        if (!readU16(file, channel.events) || !readU32(file, channel.size)) return false;
        if (!ChAllocBuffer(file, channel)) return false;
    }
    return true;
}

}  // namespace

int ZTQHeaderRhythm() { return int16_t(u16At(&pHeader[54])) == 1; }
uint16_t ZTQHeaderTicksPerBeat() { return u16At(&pHeader[56]); }
uint16_t ZTQHeaderTempo() { return u16At(&pHeader[59]); }

void ZTQFree() {
    if (bStatus != ZTQ_STOPPED) ZTQStop();
    pChannel.clear();
    pIns.clear();
    for (auto* status : {&pCurNote, &pCurVol, &pCurPit, &pCurIns, &pCurPan, &pNoteHit, &pVolHit,
                         &pPitHit, &pInsHit, &pPanHit})
        status->clear();
    // Nothing is left to play: a later play must not find the freed song.
    mIsLoaded = 0;
}

int ZTQLoadFp(FILE* file) {
    if (bStatus != ZTQ_STOPPED) ZTQStop();
    if (mIsLoaded) ZTQFree();
    mIsLoaded = 0;
    bStatus = ZTQ_STOPPED;
    ZTQAllNoteOff();
    if (!_Load(file)) {
        ZTQFree();
        return 0;
    }
    mIsLoaded = 1;
    return 1;
}

int ZTQLoad(const char* name) {
    FILE* file = pc_fopen(name, "rb");
    if (!file) return 0;
    int result = ZTQLoadFp(file);
    std::fclose(file);
    return result;
}
