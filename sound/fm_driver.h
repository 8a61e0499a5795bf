// The FM synthesiser driver: register-level control of an OPL3 (or the OPL2 core of a Sound
// Blaster-family card). Twenty voices in two register banks, two- and four-operator instruments,
// the OPL rhythm mode, notes, per-voice volume, stereo and pitch bend. Plain functions over one
// module-level state; voices and notes are unsigned bytes, results 1 for success and 0 for failure.
#pragma once

#include <cstdint>

constexpr int FM_VOICES = 20;
// Bytes of one instrument slot (a four-operator record; two-operator records use the first 39).
constexpr int FM_INS_SIZE = 50;

// Instrument types (byte 0 of a record).
enum : uint8_t {
    FM_INS_4OP = 0,
    FM_INS_TOM = 9,
    FM_INS_HIHAT = 10,
};

// Offsets inside an instrument record: operator 1 (with the channel's feedback/connection byte),
// operator 2, and for four-operator instruments operators 3 (with the second channel's byte) and 4.
constexpr int FM_INS_OP1 = 28;
constexpr int FM_INS_OP2 = 34;
constexpr int FM_INS_OP3 = 39;
constexpr int FM_INS_OP4 = 45;

extern uint16_t uFMPort;
extern uint8_t baVoiceNote[FM_VOICES];
extern uint8_t baKeyOn[FM_VOICES];
extern uint8_t baVoiceVolume[FM_VOICES];
extern uint8_t baVoiceInsMode[FM_VOICES];
extern uint8_t baSTFeedCon[FM_VOICES];
extern int8_t caHalfToneOff[FM_VOICES];
extern const uint16_t* upaNoteFnumP[FM_VOICES];
extern uint8_t baaKslTLev[2][FM_VOICES];
extern int iPercMode;
extern uint8_t bPercReg;
extern uint8_t bConnection;
extern uint16_t uPitchRangeStep;

extern const uint16_t uaaNoteFnum[25][12];
extern const uint8_t sHihat1[39];
extern const uint8_t sTom1[39];

int FMInit(uint16_t port, int mode);
int FMDetect();
void FMReset();
void FMQuit();
void FMOff262();
void FMWarmInit(int mode);
void FMSetMode(int mode);
void FMSetTOM();
void FMSetIns(uint8_t voice, const uint8_t* ins);
void FMSet4OP(uint8_t voice);
void FMReset4OP(uint8_t voice);
void FMSetStereo(uint8_t voice, uint8_t bits);
void FMNoteOn(uint8_t voice, uint8_t note);
void FMNoteOff(uint8_t voice);
void FMSetVolume(uint8_t voice, uint8_t volume);
void FMSetPitchRange(int range);
void FMSetPitch(uint8_t voice, uint8_t pitch);

// The level writer (exposed for tests of the volume law): writes register `reg` with the
// instrument's KSL/TL byte attenuated for `volume` (0-127).
void _FMSetKslTLevel(uint16_t reg, uint8_t kslTl, uint8_t volume);
