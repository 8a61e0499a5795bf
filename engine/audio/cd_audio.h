// Music from the game disc's audio tracks, through the CD-ROM driver's device requests
// (int 2Fh, AX=1510h in real mode). Looping is the callers' business: they start a track, time it
// with the tick counter (cdTrackTicks) and start it again.
#pragma once

#include <cstdint>

// Kept in memory only (requests are laid out byte by byte), so the fields keep their natural
// alignment.
struct CDROMTRACK {
    int32_t StartSector;
    uint8_t Control;   // the track's control byte & D0h
};

struct CDROMDISKINFO {
    uint8_t DriveCount;
    uint8_t FirstDrive;      // 0 = A
    CDROMTRACK* Track;       // HighestTrack + 1 entries, indexed by track number
    uint8_t LowestTrack;
    uint8_t HighestTrack;
    uint8_t LeadOutMin, LeadOutSec, LeadOutFrame;
    int32_t LeadOutSector;
    uint16_t Status;         // of the last request: bit 15 error, bit 8 done, low byte error code
};

extern CDROMDISKINFO CdData;

constexpr uint16_t CD_STATUS_ERROR = 0x8000;
constexpr uint16_t CD_STATUS_NOT_READY = 0x8102;

char cdCheckInstall();
void cdGetDiskInfo();
void cdGetTrackInfo(unsigned short t);
// Requests for a track the disc does not have are not sent.
void cdSeek(unsigned short t);
void cdPlay(unsigned short t);
void cdStopPlay();
void cdSetVolume(unsigned char v);
void cdCloseTray();
void cdEjectDisk();
void cdLockDoor(unsigned char lock);
char cdCheckFinishPlay(unsigned short t);
void cdHsgRedBook(unsigned int rb);
unsigned int hsg(unsigned int rb);

// True when track t is in the table read from the disc.
bool cdHasTrack(int t);
// The first sector after track t: the next track's start, or the lead-out for the last track.
int32_t trackEndSector(int t);
// A track's length in ticks at FrameCount ticks per second (0 for a track the disc lacks).
int cdTrackTicks(int t);
// Frees the track table.
void cdRelease();

// Finds the CD-ROM drive and reads the disc's track table; stops the program when there is no
// driver or the drive never becomes ready. Music is enabled only when the table was read.
void startCDAudio();
