// FLI reader and decoder.
//
// The files come from the disc or from whatever a user copied, so every size and packet is
// checked against the frame, the chunk and the palette: a malformed file ends the program with
// the reader's own message or is clipped, never read or written past a buffer. A frame is always
// left at its start plus its declared size, so one odd frame cannot make the stream lose its
// place.
#include "engine/files/fli.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/files/archives.h"
#include "engine/files/byte_runs.h"
#include "engine/files/open_failure.h"
#include "engine/audio/cd_audio.h"
#include "engine/system/fatal.h"
#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "engine/video/vesa.h"
#include "platform/pc.h"
#include "sound/sound.h"


FILE* FilePTR = nullptr;
unsigned char* _FliData = nullptr;
unsigned char* _FliPalet = nullptr;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint16_t kFileMagic = 0xAF11;
constexpr uint16_t kFrameMagic = 0xF1FA;
constexpr long kFrameHeader = 16;
constexpr long kChunkHeader = 6;

long FileEnd = 0;   // the stream's length, against which frame sizes are checked
long FilePos = 0;   // where the stream stands, kept here rather than asked of the library
// The frame being decoded. One buffer serves the whole animation, grown to the largest frame.
std::vector<unsigned char> FrameBody;

uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int32_t i32(const unsigned char* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

[[noreturn]] void notFli() { fatalError("\nThis is not FLI file!"); }

// One packet body at column `x` of `row`, read from `p`: `copy` literal bytes follow, otherwise
// one byte repeated `count` times (1..128). The two run-length chunks use opposite signs for the
// two kinds. Writes only what lies on the line; false, writing nothing, when the chunk's data
// ends inside the packet.
inline bool putPacket(const unsigned char*& p, const unsigned char* end, unsigned char* row, int& x, int count, bool copy)
{
    const int shown = std::min(count, kWidth - x);   // x is never negative
    if (copy) {
        if (end - p < count)
            return false;
        if (shown > 0)
            byteruns::copy(row + x, p, shown);
        p += count;
    } else {
        if (p == end)
            return false;
        if (shown > 0)
            byteruns::fill(row + x, *p, shown);
        ++p;
    }
    x += count;
    return true;
}

}  // namespace

void chunk_COLOR(const unsigned char* data, long length)
{
    const unsigned char* p = data;
    const unsigned char* end = data + length;
    if (length < 2)
        return;
    int packets = u16(p);
    p += 2;
    int index = 0;
    for (int k = 0; k < packets && end - p >= 2; ++k) {
        index += p[0];
        int count = p[1] ? p[1] : 256;
        p += 2;
        // The colours the data still holds, of which those below 256 are set.
        const int present = static_cast<int>(std::min<long>(count, (end - p) / 3));
        const int kept = std::min(present, 256 - index);
        if (kept > 0)
            std::memcpy(&Palette[index * 3], p, static_cast<size_t>(kept) * 3);
        index += present;
        p += present * 3;
    }
}

void chunk_LC(unsigned char* frame, const unsigned char* data, long length)
{
    const unsigned char* p = data;
    const unsigned char* end = data + length;
    if (length < 4)
        return;
    const int first = u16(p);
    const int last = std::min(first + u16(p + 2), kHeight);
    p += 4;
    for (int y = first; y < last; ++y) {
        if (p == end)
            return;
        int packets = *p++;
        unsigned char* row = frame + y * kWidth;
        int x = 0;
        for (; packets > 0; --packets) {
            if (end - p < 2)
                return;
            x += p[0];
            const int n = static_cast<int8_t>(p[1]);
            p += 2;
            // Line delta: a positive size copies, a negative one repeats.
            if (n != 0 && !putPacket(p, end, row, x, n > 0 ? n : -n, n > 0))
                return;
        }
    }
}

void chunk_BLACK(unsigned char* frame)
{
    std::memset(frame, 0, FLI_FRAME_BYTES);
}

void chunk_BRUN(unsigned char* frame, const unsigned char* data, long length)
{
    const unsigned char* p = data;
    const unsigned char* end = data + length;
    for (int y = 0; y < kHeight; ++y) {
        if (p == end)
            return;
        int packets = *p++;
        unsigned char* row = frame + y * kWidth;
        int x = 0;
        for (; packets > 0; --packets) {
            if (p == end)
                return;
            // Byte run: a positive size repeats, a negative one copies.
            const int n = static_cast<int8_t>(*p++);
            if (n != 0 && !putPacket(p, end, row, x, n > 0 ? n : -n, n < 0))
                return;
        }
    }
}

void chunk_COPY(unsigned char* frame, const unsigned char* data, long length)
{
    std::memcpy(frame, data, static_cast<size_t>(length < FLI_FRAME_BYTES ? length : FLI_FRAME_BYTES));
}

void chunk_256COLOR(char*) {}

void loadFLI(const char* name, FLI_PLAYINFO& info)
{
    FilePTR = pc_fopen(name, "rb");
    if (!FilePTR)
        cannotOpen(name, "\nCannot Find %s File!", "!");
    unsigned char header[128];
    if (std::fread(header, 1, sizeof header, FilePTR) != sizeof header || u16(header + 4) != kFileMagic)
        notFli();
    info.frames = u16(header + 6);
    info.width = u16(header + 8);
    info.height = u16(header + 10);
    info.speed = u16(header + 16);
    info.played = 0;
    // The decoder works on 320-byte lines of a 64000-byte frame; anything else would be drawn as
    // garbage, so it is refused like a foreign file.
    if (info.width != kWidth || info.height != kHeight)
        notFli();
    long here = std::ftell(FilePTR);
    std::fseek(FilePTR, 0, SEEK_END);
    FileEnd = std::ftell(FilePTR);
    std::fseek(FilePTR, here, SEEK_SET);
    FilePos = here;
}

char playFLI(unsigned char* frame, FLI_PLAYINFO& info)
{
    const long start = FilePos;
    unsigned char header[kFrameHeader];
    long size = 0;
    if (std::fread(header, 1, sizeof header, FilePTR) != sizeof header || (size = i32(header)) > FileEnd - start) {
        // The file ends before its frame count: the animation ends with what there was.
        info.played = info.frames;
        return 0;
    }
    FilePos = start + kFrameHeader;
    SBUPDATE();
    int chunks = u16(header + 6);
    if (size < kFrameHeader)
        notFli();
    ++info.played;
    if (chunks > 0 && u16(header + 4) == kFrameMagic) {
        const long end = size - kFrameHeader;
        if (FrameBody.size() < static_cast<size_t>(end))
            FrameBody.resize(static_cast<size_t>(end));
        unsigned char* body = FrameBody.data();
        if (std::fread(body, 1, static_cast<size_t>(end), FilePTR) != static_cast<size_t>(end))
            notFli();
        FilePos = start + size;
        long pos = 0;
        for (int k = 0; k < chunks; ++k) {
            SBUPDATE();
            if (end - pos < kChunkHeader)
                notFli();
            const unsigned char* chunk = body + pos;
            long chunkSize = i32(chunk);
            if (chunkSize < kChunkHeader || chunkSize > end - pos)
                notFli();
            const unsigned char* data = chunk + kChunkHeader;
            long length = chunkSize - kChunkHeader;
            switch (u16(chunk + 4)) {
            case 11: chunk_COLOR(data, length); break;
            case 12: chunk_LC(frame, data, length); break;
            case 13: chunk_BLACK(frame); break;
            case 15: chunk_BRUN(frame, data, length); break;
            case 16: chunk_COPY(frame, data, length); break;
            default: fatalError("\nIt is not a defined Chunk!");
            }
            pos += chunkSize;
        }
    }
    // Frames that were not read to their end (no chunks, another magic) are skipped to it; a seek
    // to where the stream already is would only cost its buffer.
    if (FilePos != start + size) {
        std::fseek(FilePTR, start + size, SEEK_SET);
        FilePos = start + size;
    }
    return info.played < info.frames ? 1 : 0;
}

namespace {

constexpr int kFrameTicks = 6;   // 13.3 frames a second at the 80 Hz menu rate
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr uint16_t kInputStatus = 0x3DA;
constexpr uint8_t kRetrace = 0x08;
// A display without a retrace signal must not stop the animation.
constexpr int kRetracePolls = 100000;
constexpr uint8_t kEnterKey = 0x1C;
// Where the intro and the ending stand on the 640 x 480 screen.
constexpr int kVesaX = 160;
constexpr int kVesaY = 140;

void waitRetrace(bool inRetrace)
{
    for (int i = 0; i < kRetracePolls; ++i)
        if (((pc_inb(kInputStatus) & kRetrace) != 0) == inRetrace)
            return;
}

unsigned char* newFrameBuffer()
{
    unsigned char* frame = new (std::nothrow) unsigned char[FLI_FRAME_BYTES]();
    if (!frame)
        fatalError("\nNot enough memory!");
    return frame;
}

void closeFLI(unsigned char* frame)
{
    if (FilePTR)
        std::fclose(FilePTR);
    FilePTR = nullptr;
    if (_FliData == frame)
        _FliData = nullptr;
    delete[] frame;
    std::vector<unsigned char>().swap(FrameBody);
}

// An archive-2 sample for a cue. The players keep the slot the library gives back (-1 when the
// sample did not load) and play or free only what really loaded.
short loadCueSample(int entry)
{
    FILE* stream = FMerg2.getFP(entry);
    short slot = SBLoadSampleFp(stream);
    FMerg2.fileClose();
    return slot;
}

void unloadCueSample(short slot)
{
    if (slot >= 0)
        SBUnloadSample(slot);
}

void playCue(short slot)
{
    if (slot >= 0)
        playSoundDirect(slot);
}

// The menu codes of the stick's buttons end the skippable animations.
bool joystickButtonDown()
{
    if (JoystickEnable)
        joystickControlMenu();
    return KeyCode[JOY_A] || KeyCode[JOY_B];
}

// The intro's palette changes, after the given frames: black, then the palette entry.
struct PaletteCue {
    int frame;
    int palette;
};
constexpr PaletteCue kIntroPalettes[] = {{159, 13}, {247, 14}, {397, 15}, {486, 16}, {677, 17}};

constexpr int kLogoSampleA = 52;
constexpr int kLogoSampleB = 53;
constexpr int kEndingSampleA = 0;
constexpr int kEndingLoop = 104;
constexpr int kEndingSwitchFrame = 210;
constexpr int kEndingPalette = 104;
constexpr int kEndingSampleFrame = 225;
constexpr int kEndingLoopAfter = 235;

}  // namespace

void bltFLIVGA(unsigned char* frame)
{
    waitRetrace(false);
    waitRetrace(true);
    pc_outb(kDacWriteIndex, 0);
    for (unsigned char v : Palette)
        pc_outb(kDacData, v);
    bltFLIVGA2(frame);
}

void bltFLIVGA2(unsigned char* frame)
{
    std::memcpy(pc_mem(PC_VIDEO, FLI_FRAME_BYTES), frame, FLI_FRAME_BYTES);
}

void bltFLIVESA()
{
    // Through the bank routine, so that the bank the window shows and CurBank stay the same
    // whatever the card's window granularity.
    if (_FliData)
        bltImageBoxVESA(kVesaX, kVesaY, 0, 0, kWidth, kHeight, kWidth, _FliData);
}

void playLogoFLI(const char* name)
{
    unsigned char* frame = newFrameBuffer();
    FLI_PLAYINFO info;
    loadFLI(name, info);
    short sampleA = -1;
    short sampleB = -1;
    if (SoundFlag) {
        sampleA = loadCueSample(kLogoSampleA);
        sampleB = loadCueSample(kLogoSampleB);
    }
    SBPLAY();
    setBorderColor(0);

    char more = 1;
    while (more) {
        keycontrol();
        if (joystickButtonDown())
            break;
        more = playFLI(frame, info);
        bltFLIVGA2(frame);
        if (info.played == 5 || info.played == 17)
            playCue(sampleA);
        if (info.played == 30)
            playCue(sampleB);
        DELAY(kFrameTicks);
    }

    closeFLI(frame);
    SBSTOP();
    if (SoundFlag) {
        unloadCueSample(sampleB);
        unloadCueSample(sampleA);
    }
}

void playVisualFLI(const char* name)
{
    // The intro's music comes from the disc, unless the disc is busy being read for the intro.
    bool music = CDMusicFlag && !VisualInCD;
    if (music) {
        cdSeek(2);
        cdPlay(2);
        CurTimeCount = OldTimeCount = 0;
    }
    unsigned char* frame = newFrameBuffer();
    FLI_PLAYINFO info;
    loadFLI(name, info);
    SBPLAY();
    clearVESAScreen(0);
    setBorderColor(0);
    _FliData = frame;
    _FliPalet = Palette;
    setKey(kEnterKey, 0);
    DELAY(140);

    char more = 1;
    while (more && !KeyCode[kEnterKey]) {
        keycontrol();
        if (joystickButtonDown())
            break;
        more = playFLI(frame, info);
        bltFLIVESA();
        SBUPDATE();
        for (const PaletteCue& cue : kIntroPalettes) {
            if (info.played == cue.frame) {
                fadeInOutBlack(0);
                loadPal(cue.palette);
                setPalette();
            }
        }
        DELAY(kFrameTicks);
    }

    setKey(kEnterKey, 0);
    closeFLI(frame);
    if (music)
        cdStopPlay();
    SBSTOP();
}

void playEndVisualFLI(const char* name)
{
    short sampleA = -1;
    short loop = -1;
    if (SoundFlag) {
        sampleA = loadCueSample(kEndingSampleA);
        loop = loadCueSample(kEndingLoop);
    }
    unsigned char* frame = newFrameBuffer();
    FLI_PLAYINFO info;
    loadFLI(name, info);
    SBPLAY();
    clearVESAScreen(255);
    setBorderColor(255);
    _FliData = frame;
    _FliPalet = Palette;

    char more = 1;
    while (more) {
        more = playFLI(frame, info);
        bltFLIVESA();
        SBUPDATE();
        if (info.played == kEndingSwitchFrame) {
            fadeInOutBlack(0);
            clearVESAScreen(0);
            loadPal(kEndingPalette);
            setPalette();
            setBorderColor(0);
        }
        if (info.played == kEndingSampleFrame)
            playCue(sampleA);
        if (info.played > kEndingLoopAfter && loop >= 0 && SBCHISPLAYING(0) == 0)
            playChSoundDirect(loop, 0);
        DELAY(kFrameTicks);
    }

    closeFLI(frame);
    SBSTOP();
    if (SoundFlag) {
        unloadCueSample(loop);
        unloadCueSample(sampleA);
    }
}
