/*
 * Plays the disc's audio tracks by laying out driver requests in conventional memory and sending
 * them through DPMI. A request is filled byte by byte in a DosBlock, sendRequest issues it, and
 * the driver's status word lands in CdData.Status, where startCDAudio looks for failure. The order
 * matters: cdCheckInstall finds the drive, cdGetDiskInfo allocates the track table, and
 * cdGetTrackInfo then fills one entry at a time. Seeking, playing and timing work from that table
 * and refuse a track it does not hold.
 */
#include "engine/audio/cd_audio.h"

#include <algorithm>
#include <cstring>

#include "engine/system/fatal.h"
#include "engine/system/run_settings.h"
#include "platform/pc.h"

CDROMDISKINFO CdData = {};

namespace {

constexpr uint8_t kMultiplex = 0x2F;
constexpr uint8_t kDpmi = 0x31;

// Driver commands and IOCTL control codes.
constexpr uint8_t kIoctlInput = 3;
constexpr uint8_t kIoctlOutput = 12;
constexpr uint8_t kSeek = 131;
constexpr uint8_t kPlayAudio = 132;
constexpr uint8_t kStopAudio = 133;
constexpr uint8_t kHeadLocation = 1;
constexpr uint8_t kAudioDiskInfo = 10;
constexpr uint8_t kAudioTrackInfo = 11;
constexpr uint8_t kEject = 0;
constexpr uint8_t kLockDoor = 1;
constexpr uint8_t kAudioChannelControl = 3;
constexpr uint8_t kCloseTray = 5;

// A block of conventional memory, from DPMI 0100h, given back on scope exit.
class DosBlock {
public:
    explicit DosBlock(int bytes)
    {
        PCRegs regs;
        regs.eax = 0x0100;
        // DPMI hands out 16-byte paragraphs, so the size is rounded up: 26 bytes ask for (26 + 15)
        // / 16 = 2.
        regs.ebx = static_cast<uint32_t>((bytes + 15) / 16);
        pc_int86(kDpmi, regs);
        // On failure segment_ stays 0, which ok() reports and the destructor takes as nothing to
        // free.
        if (regs.cflag)
            return;
        segment_ = static_cast<uint16_t>(regs.eax);
        selector_ = static_cast<uint16_t>(regs.edx);
        size_ = bytes;
        // Zeroed so that request bytes nobody writes, the status word among them, start as 0.
        std::memset(data(), 0, size_);
    }
    ~DosBlock()
    {
        if (!segment_)
            return;
        PCRegs regs;
        regs.eax = 0x0101;
        // DPMI frees the block by its selector, not by its segment.
        regs.edx = selector_;
        pc_int86(kDpmi, regs);
    }
    DosBlock(const DosBlock&) = delete;
    DosBlock& operator=(const DosBlock&) = delete;

    bool ok() const { return segment_ != 0; }
    uint16_t segment() const { return segment_; }
    // A real-mode segment times 16 is the linear address: segment 1234h starts at 12340h.
    uint8_t* data() const { return pc_mem(static_cast<uint32_t>(segment_) << 4, size_); }

private:
    uint16_t segment_ = 0, selector_ = 0;
    int size_ = 0;
};

void put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t get32(const uint8_t* p)
{
    // The top byte is made unsigned before the shift, since 80h or more moved up by 24 would reach
    // an int's sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Sends the request in `header` to the first drive and keeps its status word.
void sendRequest(const DosBlock& header)
{
    // The driver expects the request at a real-mode ES:BX, so interrupt 2Fh is simulated in real
    // mode through DPMI 0300h, with the header at offset 0 of its segment.
    PCRealModeCall call = {};
    call.eax = 0x1510;
    call.ecx = CdData.FirstDrive;
    call.es = header.segment();
    call.ebx = 0;
    PCRegs regs;
    regs.eax = 0x0300;
    regs.ebx = kMultiplex;
    regs.pm_pointer = &call;
    pc_int86(kDpmi, regs);
    const uint8_t* h = header.data();
    // The status word sits at offset 3, low byte first: bytes 02h 81h make 8102h,
    // CD_STATUS_NOT_READY.
    CdData.Status = static_cast<uint16_t>(h[3] | h[4] << 8);
}

// An IOCTL request (input or output) with a control block of `length` bytes; `fill` writes the
// block before the request and `read` sees the driver's answer.
template <typename Fill, typename Read>
void ioctl(uint8_t command, int length, Fill fill, Read read)
{
    const int headerLength = command == kIoctlInput ? 26 : 20;
    DosBlock header(headerLength);
    DosBlock control(length);
    // Without both blocks nothing is sent and neither callback runs, so the caller learns of it
    // only from Status.
    if (!header.ok() || !control.ok()) {
        CdData.Status = CD_STATUS_ERROR;
        return;
    }
    uint8_t* h = header.data();
    uint8_t* c = control.data();
    fill(c);
    h[0] = static_cast<uint8_t>(headerLength);
    h[1] = 0;
    h[2] = command;
    h[13] = 0;
    // A far pointer to the control block, offset word before segment word; the block starts its
    // own segment, so the offset is 0.
    put16(h + 14, 0);
    put16(h + 16, control.segment());
    put16(h + 18, static_cast<uint16_t>(length));
    sendRequest(header);
    // Runs whatever the status says; after an error the block may still hold just what fill wrote.
    read(static_cast<const uint8_t*>(c));
}

void ioctlOutput(int length, const uint8_t* block)
{
    ioctl(
        kIoctlOutput, length, [&](uint8_t* c) { std::memcpy(c, block, length); }, [](const uint8_t*) {});
}

// Seek and play share their layout up to the start sector.
void audioRequest(uint8_t command, int length, uint32_t start, uint32_t count)
{
    DosBlock header(length);
    if (!header.ok()) {
        CdData.Status = CD_STATUS_ERROR;
        return;
    }
    uint8_t* h = header.data();
    h[0] = static_cast<uint8_t>(length);
    h[1] = 0;
    h[2] = command;
    // A seek carries its start sector at offset 20, a play at 14 with the sector count at 18; a
    // stop is the bare 13-byte header.
    if (command == kSeek) {
        h[13] = 0;
        put32(h + 14, 0);
        put16(h + 18, 0);
        put32(h + 20, start);
    } else if (command == kPlayAudio) {
        h[13] = 0;
        put32(h + 14, start);
        put32(h + 18, count);
    }
    sendRequest(header);
}

}  // namespace

unsigned int hsg(unsigned int rb)
{
    // The low three bytes are frame, second and minute. With 75 frames to the second and sector 0
    // at 00:02:00, the address 01:00:00 gives 4500 - 150 = 4350. Anything before two seconds wraps
    // around and becomes negative when a caller casts it to int32_t.
    const unsigned int frame = rb & 0xFF, second = (rb >> 8) & 0xFF, minute = (rb >> 16) & 0xFF;
    return minute * 4500 + second * 75 + frame - 150;
}

void cdHsgRedBook(unsigned int rb)
{
    CdData.LeadOutFrame = static_cast<uint8_t>(rb);
    CdData.LeadOutSec = static_cast<uint8_t>(rb >> 8);
    CdData.LeadOutMin = static_cast<uint8_t>(rb >> 16);
    CdData.LeadOutSector = static_cast<int32_t>(hsg(rb));
}

char cdCheckInstall()
{
    PCRegs regs;
    regs.eax = 0x1500;
    regs.ebx = 0;
    pc_int86(kMultiplex, regs);
    if ((regs.ebx & 0xFFFF) == 0)
        return 0;
    CdData.DriveCount = static_cast<uint8_t>(regs.ebx);
    CdData.FirstDrive = static_cast<uint8_t>(regs.ecx);
    cdRelease();
    return 1;
}

void cdRelease()
{
    delete[] CdData.Track;
    // The null pointer makes cdHasTrack refuse every track until a table is read again.
    CdData.Track = nullptr;
    CdData.LowestTrack = CdData.HighestTrack = 0;
}

void cdGetDiskInfo()
{
    ioctl(
        kIoctlInput, 7, [](uint8_t* c) { c[0] = kAudioDiskInfo; },
        [](const uint8_t* c) {
            // Must come first, because cdRelease also zeroes the track numbers that are set next.
            cdRelease();
            CdData.LowestTrack = c[1];
            CdData.HighestTrack = c[2];
            cdHsgRedBook(get32(c + 3));
            // One extra entry lets track numbers index the table directly: a disc ending at track
            // 12 gets entries 0 to 12, all zero until cdGetTrackInfo fills them.
            CdData.Track = new CDROMTRACK[CdData.HighestTrack + 1]();
        });
}

void cdGetTrackInfo(unsigned short t)
{
    if (!CdData.Track || t > CdData.HighestTrack)
        return;
    ioctl(
        kIoctlInput, 7,
        [t](uint8_t* c) {
            c[0] = kAudioTrackInfo;
            c[1] = static_cast<uint8_t>(t);
        },
        [t](const uint8_t* c) {
            CdData.Track[t].StartSector = static_cast<int32_t>(hsg(get32(c + 2)));
            CdData.Track[t].Control = c[6] & 0xD0;
        });
}

bool cdHasTrack(int t)
{
    return CdData.Track && t >= CdData.LowestTrack && t <= CdData.HighestTrack;
}

int32_t trackEndSector(int t)
{
    if (!cdHasTrack(t))
        return 0;
    return t == CdData.HighestTrack ? CdData.LeadOutSector : CdData.Track[t + 1].StartSector;
}

int cdTrackTicks(int t)
{
    if (!cdHasTrack(t))
        return 0;
    // The division drops the part of a second left over: 1000 sectors count as 13 seconds, so 13 *
    // FrameCount ticks.
    return FrameCount * ((trackEndSector(t) - CdData.Track[t].StartSector) / 75);
}

void cdSeek(unsigned short t)
{
    if (cdHasTrack(t))
        audioRequest(kSeek, 24, static_cast<uint32_t>(CdData.Track[t].StartSector), 0);
}

void cdPlay(unsigned short t)
{
    if (!cdHasTrack(t))
        return;
    const int32_t start = CdData.Track[t].StartSector;
    // The driver takes a length in sectors, not an end position.
    audioRequest(kPlayAudio, 22, static_cast<uint32_t>(start), static_cast<uint32_t>(trackEndSector(t) - start));
}

void cdStopPlay()
{
    audioRequest(kStopAudio, 13, 0, 0);
}

void cdSetVolume(unsigned char v)
{
    // Output channels 0-3 take input channels 0-3 at volume v.
    const uint8_t block[9] = {kAudioChannelControl, 0, v, 1, v, 2, v, 3, v};
    ioctlOutput(sizeof block, block);
}

void cdCloseTray()
{
    const uint8_t block[1] = {kCloseTray};
    ioctlOutput(sizeof block, block);
}

void cdEjectDisk()
{
    const uint8_t block[1] = {kEject};
    ioctlOutput(sizeof block, block);
}

void cdLockDoor(unsigned char lock)
{
    const uint8_t block[2] = {kLockDoor, lock};
    ioctlOutput(sizeof block, block);
}

char cdCheckFinishPlay(unsigned short t)
{
    // A track that is not in the table counts as finished, so nobody waits for it.
    if (!cdHasTrack(t))
        return 1;
    uint32_t head = 0;
    ioctl(
        kIoctlInput, 6,
        [](uint8_t* c) {
            c[0] = kHeadLocation;
            // Mode 0 asks for a plain sector number, which compares with the table without going
            // through hsg.
            c[1] = 0;
        },
        [&head](const uint8_t* c) { head = get32(c + 2); });
    // The last 10 sectors already count as the end: a track ending at 4500 is finished from 4490
    // on.
    return static_cast<int32_t>(head) >= trackEndSector(t) - 10 ? 1 : 0;
}

namespace {
// How often a drive that says "not ready" is asked again before start-up gives up.
constexpr int kNotReadyAttempts = 1000;
}  // namespace

void startCDAudio()
{
    CDMusicFlag = 0;
    if (!cdCheckInstall())
        fatalError("\nCD-Rom Drive is not installed!");
    for (int attempts = 1;; ++attempts) {
        cdGetDiskInfo();
        // Only this exact status is retried; another error leaves the loop and ends in silence
        // below, not in a fatal stop.
        if (CdData.Status != CD_STATUS_NOT_READY)
            break;
        if (attempts >= kNotReadyAttempts)
            fatalError("\nDrive Not Ready!");
    }
    DriveLetter = static_cast<char>('A' + CdData.FirstDrive);

    // Music needs a table the drive really answered; a disc without one plays silent.
    bool tableRead = !(CdData.Status & CD_STATUS_ERROR) && CdData.Track &&
                     CdData.LowestTrack <= CdData.HighestTrack;
    // An int counter can pass a HighestTrack of 255 and end the loop. The first failed track ends
    // it too and turns music off for the whole disc.
    for (int t = CdData.LowestTrack; tableRead && t <= CdData.HighestTrack; ++t) {
        cdGetTrackInfo(static_cast<unsigned short>(t));
        tableRead = !(CdData.Status & CD_STATUS_ERROR);
    }
    CDMusicFlag = tableRead ? 1 : 0;
    // The options screen allows up to 192, which would be 256 here: full volume, not silence.
    cdSetVolume(static_cast<unsigned char>(std::min(255, MusicVolume / 3 * 4)));
}
