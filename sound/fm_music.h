// The FM music player: loads one song file ("tavrune" signature: header, channel modes,
// instrument bank, one event track per channel plus a control track) and plays its channels on
// the FM driver's voices from a tick routine that a timer calls. The song loops until stopped.
// Plain functions over one module-level state; results 1 for success and 0 for failure.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

constexpr int ZTQ_HEADER_SIZE = 76;
constexpr int ZTQ_MAX_CHANNELS = 20;
// Song time of a track that has ended, and of a note-off that is not pending.
constexpr uint16_t ZTQ_NEVER = 0xFFFF;

// Player states.
enum : uint8_t { ZTQ_STOPPED = 0, ZTQ_PLAYING = 1, ZTQ_PAUSED = 2 };

// One event track. Channel i plays on FM voice i; the last track steers tempo and song volume.
struct ZTQChannel {
    uint8_t mode = 0;              // 0 not played, 1 four-operator voice, 15 the control track
    uint16_t events = 0;           // E
    uint16_t played = 0;           // events carried out so far
    uint32_t size = 0;             // S, bytes of event data
    uint16_t startPlayed = 0;
    std::vector<uint8_t> buffer;
    uint32_t pos = 0;              // read position in buffer
    uint8_t active = 0;
    uint16_t nextTime = ZTQ_NEVER;     // song time of the next event (or note-off)
    uint16_t noteOffTime = ZTQ_NEVER;
    uint16_t savedTime = ZTQ_NEVER;    // the next event's time while a note-off comes first
};

extern std::array<uint8_t, ZTQ_HEADER_SIZE> pHeader;
extern int chnum;
extern std::vector<ZTQChannel> pChannel;
extern std::vector<std::array<uint8_t, 50>> pIns;
// The channels' current note, volume, pitch, instrument and pan, and flags set when the matching
// event was played, for a host's display. One entry per track, the control track included.
extern std::vector<uint8_t> pCurNote, pCurVol, pCurPit, pCurIns, pCurPan;
extern std::vector<uint8_t> pNoteHit, pVolHit, pPitHit, pInsHit, pPanHit;
extern int mIsLoaded;
extern uint8_t bStatus;
extern uint16_t GlobalVolume;
extern uint16_t GlobalTempo;
extern uint8_t CurrentTempo;
extern uint8_t CurrentGVolume;
extern uint16_t TimerNow;
extern uint8_t WillChannel;
extern int WillDelay;
extern int EventDelay;
extern uint16_t CurrentTick;

// The host's timer hooks: switch the tick on (1) or off (0); set the tick period in timer clocks
// (1193182 Hz). The timer service's SetTimerProcState and SetTimerRate fit.
using ZTQToggleTimer = void (*)(int);
using ZTQSetTimerSpeed = void (*)(uint32_t);

int ZTQInit(uint16_t port, ZTQToggleTimer toggleTimer, ZTQSetTimerSpeed setTimerSpeed);
void ZTQClose();
int ZTQLoad(const char* name);
int ZTQLoadFp(FILE* file);
int ZTQPlay();
void ZTQReplay();
void ZTQStop();
void ZTQSetStatus(uint8_t status);
uint8_t ZTQGetStatus();
void ZTQSetGlobalVolume(uint16_t volume);
uint16_t ZTQGetGlobalVolume();
void ZTQSetGlobalTempo(uint16_t tempo);
uint16_t ZTQGetGlobalTempo();
void ZTQAllVolOff();
void ZTQAllVolOn();
void ZTQAllNoteOff();
void ZTQFree();
void ZTQTimerProc();
uint16_t GetCurrentTick();

// Header fields the player reads.
int ZTQHeaderRhythm();
uint16_t ZTQHeaderTicksPerBeat();
uint16_t ZTQHeaderTempo();
