// The FM synthesiser driver. Every register write is two port accesses with status reads as the
// chip's settling delay; voices 11 to 19 live in the OPL3's second register bank, reached by
// raising the base port by 2 for the duration of the write.
#include "sound/fm_driver.h"

#include "platform/pc.h"

uint16_t uFMPort = 0x388;
uint8_t baVoiceNote[FM_VOICES];
uint8_t baKeyOn[FM_VOICES];
uint8_t baVoiceVolume[FM_VOICES];
uint8_t baVoiceInsMode[FM_VOICES];
uint8_t baSTFeedCon[FM_VOICES];
int8_t caHalfToneOff[FM_VOICES];
const uint16_t* upaNoteFnumP[FM_VOICES];
uint8_t baaKslTLev[2][FM_VOICES];
int iPercMode;
uint8_t bPercReg;
uint8_t bConnection;
uint16_t uPitchRangeStep;

namespace {

// Register offsets of each voice's carrier operator and of its channel, melodic and rhythm.
// Melodic voices 9 and 10 have no channel: their writes go to registers the chip ignores.
constexpr uint8_t baMelRegOff[FM_VOICES] = {3, 4, 5, 11, 12, 13, 19, 20, 21, 26, 26,
                                            3, 4, 5, 11, 12, 13, 19, 20, 21};
constexpr uint8_t baPercRegOff[FM_VOICES] = {3, 4, 5, 11, 12, 13, 19, 20, 18, 21, 17,
                                             3, 4, 5, 11, 12, 13, 19, 20, 21};
constexpr uint8_t baMelVoiceOff[FM_VOICES] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 15,
                                              0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr uint8_t baPercVoiceOff[FM_VOICES] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 7,
                                               0, 1, 2, 3, 4, 5, 6, 7, 8};
// Key bits in register BDh of the rhythm voices 6 (bass drum) to 10 (hi-hat).
constexpr uint8_t baPercMask[5] = {16, 8, 4, 2, 1};

const uint8_t* bpCarRegOff = baMelRegOff;
const uint8_t* bpVoiceOff = baMelVoiceOff;

constexpr auto makeNoteTable(bool div) {
    struct Table { uint8_t v[96]; } t{};
    for (int n = 0; n < 96; ++n) t.v[n] = uint8_t(div ? n / 12 : n % 12);
    return t;
}
constexpr auto baNoteDiv12 = makeNoteTable(true);
constexpr auto baNoteMod12 = makeNoteTable(false);

constexpr int kModulator = 0, kCarrier = 1;

// ---- Register access ----------------------------------------------------------------------

void FMOut(uint8_t reg, uint8_t value) {
    pc_outb(uFMPort, reg);
    for (int i = 0; i < 6; ++i) pc_inb(uFMPort);
    pc_outb(uint16_t(uFMPort + 1), value);
    for (int i = 0; i < 35; ++i) pc_inb(uFMPort);
}

// A register of either bank: 100h-1FFh are the second bank's.
void FMWrite(uint16_t reg, uint8_t value) {
    if (reg & 0x100) {
        uFMPort += 2;
        FMOut(uint8_t(reg), value);
        uFMPort -= 2;
    } else {
        FMOut(uint8_t(reg), value);
    }
}

uint16_t bankOf(uint8_t voice) { return voice > 10 ? 0x100 : 0; }
bool isRhythmVoice(uint8_t voice) { return iPercMode && voice >= 6 && voice <= 10; }
// Whether `voice` and voice + 3 both exist (four-operator pairing never leaves the voice table).
bool hasPartner(uint8_t voice) { return voice + 3 < FM_VOICES; }
bool isFourOpPair(uint8_t voice) { return baVoiceInsMode[voice] < 4 && hasPartner(voice); }

// The per-voice slot of the C0h value of the channel `voice` plays on: the rhythm voices 9 and
// 10 share channels 8 and 7 with voices 8 and 7.
uint8_t feedConSlot(uint8_t voice) {
    uint8_t channel = bpVoiceOff[voice];
    if (voice <= 10 && channel <= 8) return channel;
    return voice;
}

void writeFeedCon(uint8_t voice) {
    FMWrite(uint16_t(bankOf(voice) + 0xC0 + bpVoiceOff[voice]), baSTFeedCon[feedConSlot(voice)]);
}

void mergeFeedCon(uint8_t voice, uint8_t feedCon) {
    uint8_t& slot = baSTFeedCon[feedConSlot(voice)];
    slot = uint8_t((slot & 0xF0) | (feedCon & 0x0F));
    writeFeedCon(voice);
}

// ---- Operators ------------------------------------------------------------------------------

uint8_t modOff(uint8_t voice) { return uint8_t(bpCarRegOff[voice] - 3); }
uint8_t carOff(uint8_t voice) { return bpCarRegOff[voice]; }

// Writes one operator (registers 20h, 40h, 60h, 80h, E0h at offset r). A level that follows
// the volume is stored for the voice and written attenuated.
void writeOperator(uint8_t voice, uint8_t r, const uint8_t* op, int levelSlot) {
    uint16_t bank = bankOf(voice);
    FMWrite(uint16_t(bank + 0x20 + r), op[0]);
    if (levelSlot < 0) {
        FMWrite(uint16_t(bank + 0x40 + r), op[1]);
    } else {
        baaKslTLev[levelSlot][voice] = op[1];
        _FMSetKslTLevel(uint16_t(bank + 0x40 + r), op[1], baVoiceVolume[voice]);
    }
    FMWrite(uint16_t(bank + 0x60 + r), op[2]);
    FMWrite(uint16_t(bank + 0x80 + r), op[3]);
    FMWrite(uint16_t(bank + 0xE0 + r), op[4]);
}

void FMSetInsSlotMod(uint8_t voice, uint8_t r, const uint8_t* op) {
    writeOperator(voice, r, op, -1);
    mergeFeedCon(voice, op[5]);
}
void FMSetInsSlotMod_Car(uint8_t voice, uint8_t r, const uint8_t* op) {
    writeOperator(voice, r, op, kModulator);
    mergeFeedCon(voice, op[5]);
}
void FMSetInsSlotCar(uint8_t voice, uint8_t r, const uint8_t* op) {
    writeOperator(voice, r, op, kCarrier);
}
void FMSetInsSlotCar_Mod(uint8_t voice, uint8_t r, const uint8_t* op) {
    writeOperator(voice, r, op, -1);
}

// ---- Levels ---------------------------------------------------------------------------------

void setLevel(uint8_t voice, int slot, uint8_t volume) {
    uint8_t r = slot == kCarrier ? carOff(voice) : modOff(voice);
    _FMSetKslTLevel(uint16_t(bankOf(voice) + 0x40 + r), baaKslTLev[slot][voice], volume);
}

// The operators that reach the output follow the volume; which they are depends on how the
// voice's operators are connected (modes 0-3 four-operator, 4 FM, 5 additive).
void FMSetLevel4OP_0(uint8_t v) {
    setLevel(uint8_t(v + 3), kCarrier, baVoiceVolume[v + 3]);
}
void FMSetLevel4OP_1(uint8_t v) {
    setLevel(v, kCarrier, baVoiceVolume[v]);
    setLevel(uint8_t(v + 3), kCarrier, baVoiceVolume[v]);
}
void FMSetLevel4OP_2(uint8_t v) {
    setLevel(v, kModulator, baVoiceVolume[v]);
    setLevel(uint8_t(v + 3), kCarrier, baVoiceVolume[v]);
}
void FMSetLevel4OP_3(uint8_t v) {
    setLevel(v, kModulator, baVoiceVolume[v]);
    setLevel(uint8_t(v + 3), kModulator, baVoiceVolume[v]);
    setLevel(uint8_t(v + 3), kCarrier, baVoiceVolume[v]);
}
void FMSetLevel2OP_0(uint8_t v) {
    setLevel(v, kCarrier, baVoiceVolume[v]);
}
void FMSetLevel2OP_1(uint8_t v) {
    setLevel(v, kCarrier, baVoiceVolume[v]);
    setLevel(v, kModulator, baVoiceVolume[v]);
}

using LevelSetter = void (*)(uint8_t);
constexpr LevelSetter fpaFMSetLevel[6] = {FMSetLevel4OP_0, FMSetLevel4OP_1, FMSetLevel4OP_2,
                                          FMSetLevel4OP_3, FMSetLevel2OP_0, FMSetLevel2OP_1};

void FMSetKslTLevel(uint8_t voice) {
    uint8_t mode = baVoiceInsMode[voice];
    if (mode > 5 || (mode < 4 && !hasPartner(voice))) return;
    fpaFMSetLevel[mode](voice);
}

// ---- Instruments ----------------------------------------------------------------------------

void FMSetIns2OP_0(uint8_t voice, const uint8_t* ins) {
    FMSetInsSlotMod(voice, modOff(voice), ins + FM_INS_OP1);
    FMSetInsSlotCar(voice, carOff(voice), ins + FM_INS_OP2);
    baVoiceInsMode[voice] = 4;
}

void FMSetIns2OP_1(uint8_t voice, const uint8_t* ins) {
    FMSetInsSlotMod_Car(voice, modOff(voice), ins + FM_INS_OP1);
    FMSetInsSlotCar(voice, carOff(voice), ins + FM_INS_OP2);
    baVoiceInsMode[voice] = 5;
}

void FMSetIns2OP(uint8_t voice, const uint8_t* ins) {
    if (isRhythmVoice(voice) && voice >= 7) {
        // Snare, tom, cymbal and hi-hat are single operators; the tom and hi-hat operators are
        // the modulators of channels 8 and 7, whose feedback/connection they take.
        FMSetInsSlotCar(voice, carOff(voice), ins + FM_INS_OP1);
        if (voice == 8 || voice == 10) mergeFeedCon(voice, ins[FM_INS_OP1 + 5]);
        baVoiceInsMode[voice] = 4;
        return;
    }
    if (ins[FM_INS_OP1 + 5] & 1)
        FMSetIns2OP_1(voice, ins);
    else
        FMSetIns2OP_0(voice, ins);
}

// Four operators: 1 and 2 on the voice, 3 and 4 on voice + 3; the two connection bits decide
// which operators are carriers (their levels follow the volume).
void FMSetIns4OP(uint8_t voice, const uint8_t* ins) {
    if (!hasPartner(voice)) return;
    uint8_t pair = uint8_t(voice + 3);
    int n = 2 * (ins[FM_INS_OP1 + 5] & 1) + (ins[FM_INS_OP3 + 5] & 1);
    const uint8_t* op1 = ins + FM_INS_OP1;
    const uint8_t* op2 = ins + FM_INS_OP2;
    const uint8_t* op3 = ins + FM_INS_OP3;
    const uint8_t* op4 = ins + FM_INS_OP4;
    switch (n) {
    case 0:  // FMSetIns4OP_0
        FMSetInsSlotMod(voice, modOff(voice), op1);
        FMSetInsSlotCar_Mod(voice, carOff(voice), op2);
        FMSetInsSlotMod(pair, modOff(pair), op3);
        FMSetInsSlotCar(pair, carOff(pair), op4);
        break;
    case 1:  // FMSetIns4OP_1
        FMSetInsSlotMod(voice, modOff(voice), op1);
        FMSetInsSlotCar(voice, carOff(voice), op2);
        FMSetInsSlotMod(pair, modOff(pair), op3);
        FMSetInsSlotCar(pair, carOff(pair), op4);
        break;
    case 2:  // FMSetIns4OP_2
        FMSetInsSlotMod_Car(voice, modOff(voice), op1);
        FMSetInsSlotCar_Mod(voice, carOff(voice), op2);
        FMSetInsSlotMod(pair, modOff(pair), op3);
        FMSetInsSlotCar(pair, carOff(pair), op4);
        break;
    default:  // FMSetIns4OP_3
        FMSetInsSlotMod_Car(voice, modOff(voice), op1);
        FMSetInsSlotCar_Mod(voice, carOff(voice), op2);
        FMSetInsSlotMod_Car(pair, modOff(pair), op3);
        FMSetInsSlotCar(pair, carOff(pair), op4);
        break;
    }
    baVoiceInsMode[voice] = uint8_t(n);
    baVoiceInsMode[pair] = uint8_t(n);
}

void NullInsSet(uint8_t, const uint8_t*) {}

using InsSetter = void (*)(uint8_t, const uint8_t*);
constexpr InsSetter fpaSetIns[13] = {
    FMSetIns4OP, FMSetIns2OP, FMSetIns2OP, NullInsSet, NullInsSet, NullInsSet, FMSetIns2OP,
    FMSetIns2OP, FMSetIns2OP, FMSetIns2OP, FMSetIns2OP, NullInsSet, NullInsSet};

// ---- Frequency ------------------------------------------------------------------------------

void InitFnumVars() {
    for (int v = 0; v < FM_VOICES; ++v) {
        upaNoteFnumP[v] = uaaNoteFnum[0];
        caHalfToneOff[v] = 0;
    }
}

void SetFreq(uint8_t voice, uint8_t note, uint8_t keyOn) {
    baVoiceNote[voice] = note;
    int n = note + caHalfToneOff[voice];
    if (n < 0) n = 0;
    if (n > 95) n = 95;
    uint16_t f = upaNoteFnumP[voice][baNoteMod12.v[n]];
    uint8_t block = baNoteDiv12.v[n];
    uint16_t bank = bankOf(voice);
    uint8_t channel = baMelVoiceOff[voice];
    FMWrite(uint16_t(bank + 0xA0 + channel), uint8_t(f & 0xFF));
    FMWrite(uint16_t(bank + 0xB0 + channel), uint8_t(block * 4 + ((f >> 8) & 3) + keyOn));
}

// Pitch 0-200 in steps of 1/25 half-tone per 4 units: a row of the F-number table and a whole
// half-tone offset.
void ChangePitch2(uint8_t voice, uint8_t pitch) {
    int q = pitch / 4;
    int row = 0, offset = 0;
    if (q < 25) {
        offset = -1;
        row = q;
    } else if (q < 50) {
        row = q - 25;
    } else {
        offset = 1;
    }
    upaNoteFnumP[voice] = uaaNoteFnum[row];
    caHalfToneOff[voice] = int8_t(offset);
}

}  // namespace

// One row per 1/25 of a half-tone, one column per note of the octave from C.
const uint16_t uaaNoteFnum[25][12] = {
    {343, 364, 385, 408, 433, 459, 486, 515, 546, 579, 614, 650},
    {344, 365, 387, 410, 434, 460, 488, 517, 548, 581, 615, 652},
    {345, 366, 388, 411, 435, 461, 489, 518, 549, 582, 616, 654},
    {346, 367, 389, 412, 436, 462, 490, 519, 551, 584, 618, 655},
    {346, 367, 390, 413, 437, 463, 491, 521, 552, 585, 619, 657},
    {347, 368, 391, 414, 438, 464, 492, 522, 553, 586, 621, 658},
    {348, 369, 392, 415, 439, 465, 493, 523, 554, 588, 622, 660},
    {349, 370, 392, 415, 440, 467, 495, 524, 556, 589, 624, 661},
    {350, 371, 393, 416, 441, 468, 496, 525, 557, 591, 625, 663},
    {351, 372, 394, 417, 442, 469, 497, 526, 558, 592, 627, 664},
    {351, 372, 395, 418, 443, 470, 498, 528, 559, 593, 628, 666},
    {352, 373, 396, 419, 444, 471, 499, 529, 561, 595, 630, 667},
    {353, 374, 397, 420, 445, 472, 500, 530, 562, 596, 631, 669},
    {354, 375, 398, 421, 446, 473, 501, 531, 563, 597, 632, 671},
    {355, 376, 399, 422, 447, 474, 502, 532, 565, 599, 634, 672},
    {355, 377, 400, 423, 448, 475, 503, 534, 566, 600, 635, 674},
    {356, 378, 401, 424, 449, 476, 505, 535, 567, 601, 637, 675},
    {357, 379, 402, 425, 450, 477, 506, 536, 569, 603, 638, 677},
    {358, 379, 402, 426, 451, 478, 507, 537, 570, 604, 640, 678},
    {359, 380, 403, 427, 453, 480, 508, 539, 571, 605, 641, 680},
    {360, 381, 404, 428, 454, 481, 509, 540, 573, 607, 643, 682},
    {360, 382, 405, 429, 455, 482, 510, 541, 574, 608, 644, 683},
    {361, 383, 406, 430, 456, 483, 512, 542, 575, 609, 646, 685},
    {362, 384, 407, 431, 457, 484, 513, 544, 577, 611, 647, 686},
    {363, 385, 408, 432, 458, 485, 514, 545, 578, 612, 649, 688},
};

// Built-in rhythm instruments: type, two name fields, then operators 1 and 2.
const uint8_t sHihat1[39] = {
    FM_INS_HIHAT, 'H', 'I', 'H', 'A', 'T', '1', 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x01, 0x00, 0xF7, 0xB5, 0x00, 0x01,
    0xAE, 0x00, 0x10, 0x00, 0x00};
const uint8_t sTom1[39] = {
    FM_INS_TOM, 'T', 'O', 'M', '1', 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x04, 0x00, 0xF7, 0xB5, 0x00, 0x01,
    0x00, 0x00, 0xD6, 0x4F, 0x00};

void _FMSetKslTLevel(uint16_t reg, uint8_t kslTl, uint8_t volume) {
    int t = 63 - (kslTl & 0x3F);
    int s = (t * volume + 64) >> 7;
    FMWrite(reg, uint8_t((63 - s) | (kslTl & 0xC0)));
}

// The chip's timer 1 must raise its flags within a short wait: OPL2 and OPL3 both answer.
int FMDetect() {
    FMWrite(1, 0);
    FMWrite(4, 0x60);
    FMWrite(4, 0x80);
    if (pc_inb(uFMPort) & 0xE0) return 0;
    FMWrite(2, 0xFF);
    FMWrite(4, 0x21);
    for (int i = 0; i < 200; ++i) pc_inb(uFMPort);
    if ((pc_inb(uFMPort) & 0xE0) != 0xC0) return 0;
    FMWrite(4, 0x60);
    FMWrite(4, 0x80);
    return 1;
}

int FMInit(uint16_t port, int mode) {
    uFMPort = port;
    if (!FMDetect()) return 0;
    FMSetPitchRange(1);
    FMWarmInit(mode);
    return 1;
}

// Every register cleared, operator levels at full attenuation, in both banks; the second bank
// is entered with OPL3 mode switched on.
void FMReset() {
    auto clearBank = [](uint16_t bank) {
        for (uint16_t reg = 1; reg <= 245; ++reg) {
            if (bank && reg == 5) continue;
            FMWrite(uint16_t(bank + reg), reg >= 0x40 && reg <= 0x55 ? 0x3F : 0);
        }
    };
    clearBank(0);
    FMWrite(1, 0x20);
    FMWrite(4, 0x60);
    FMWrite(0x105, 1);
    clearBank(0x100);
}

void FMOff262() { FMWrite(0x105, 0); }

void FMQuit() {
    FMReset();
    FMOff262();
}

void FMWarmInit(int mode) {
    FMReset();
    InitFnumVars();
    for (int v = 0; v < FM_VOICES; ++v) {
        baSTFeedCon[v] = 0x30;
        baaKslTLev[kModulator][v] = 0x3F;
        baaKslTLev[kCarrier][v] = 0x3F;
        baVoiceNote[v] = 0;
        baVoiceVolume[v] = 0;
        baKeyOn[v] = 0;
        baVoiceInsMode[v] = 4;
    }
    bConnection = 0;
    FMSetMode(mode);
}

void FMSetMode(int mode) {
    if (mode == 1) {
        iPercMode = 1;
        bPercReg = 0x20;
        FMWrite(0xBD, bPercReg);
        bpCarRegOff = baPercRegOff;
        bpVoiceOff = baPercVoiceOff;
        FMSetTOM();
    } else {
        iPercMode = 0;
        bPercReg = 0;
        FMWrite(0xBD, 0);
        bpCarRegOff = baMelRegOff;
        bpVoiceOff = baMelVoiceOff;
    }
}

// The tom and hi-hat share channels 8 and 7 with the cymbal and snare, so they get fixed
// instruments and pitches of their own.
void FMSetTOM() {
    if (!iPercMode) return;
    FMSetIns(10, sHihat1);
    FMSetIns(8, sTom1);
    SetFreq(8, 24, 0);
    SetFreq(7, 31, 0);
}

void FMSetIns(uint8_t voice, const uint8_t* ins) {
    // Types beyond the table are data-only records: nothing to set.
    uint8_t type = ins[0];
    if (type < sizeof fpaSetIns / sizeof fpaSetIns[0]) fpaSetIns[type](voice, ins);
}

// Only voices 0-2 and 11-13 can pair with voice + 3 (bits 0-5 of register 104h).
static int connectionBit(uint8_t voice) {
    if (voice <= 2) return voice;
    if (voice >= 11 && voice <= 13) return voice - 8;
    return -1;
}

void FMSet4OP(uint8_t voice) {
    int bit = connectionBit(voice);
    if (bit < 0) return;
    bConnection = uint8_t(bConnection | (1 << bit));
    FMWrite(0x104, bConnection);
    baVoiceInsMode[voice] = 1;
    baVoiceInsMode[voice + 3] = 1;
}

void FMReset4OP(uint8_t voice) {
    int bit = connectionBit(voice);
    if (bit < 0) return;
    bConnection = uint8_t(bConnection & ~(1 << bit));
    FMWrite(0x104, bConnection);
    baVoiceInsMode[voice] = 4;
    baVoiceInsMode[voice + 3] = 4;
}

void FMSetStereo(uint8_t voice, uint8_t bits) {
    auto apply = [bits](uint8_t v) {
        uint8_t& slot = baSTFeedCon[feedConSlot(v)];
        slot = uint8_t((slot & 0x0F) | (bits & 0xF0));
        writeFeedCon(v);
    };
    apply(voice);
    if (isFourOpPair(voice)) apply(uint8_t(voice + 3));
}

void FMNoteOn(uint8_t voice, uint8_t note) {
    uint8_t n = note > 12 ? uint8_t(note - 12) : 0;
    baKeyOn[voice] = 0x20;
    if (!isRhythmVoice(voice)) {
        SetFreq(voice, n, 0x20);
        return;
    }
    switch (voice) {
    case 6: SetFreq(6, n, 0); break;
    case 8:
        // The tom's channel 8 and the snare's channel 7 move together.
        SetFreq(8, n, 0);
        SetFreq(7, uint8_t(n + 7), 0);
        break;
    case 7: break;
    default: baVoiceNote[voice] = n; break;
    }
    bPercReg = uint8_t(bPercReg | baPercMask[voice - 6]);
    FMWrite(0xBD, bPercReg);
}

void FMNoteOff(uint8_t voice) {
    baKeyOn[voice] = 0;
    if (!isRhythmVoice(voice)) {
        SetFreq(voice, baVoiceNote[voice], 0);
        return;
    }
    bPercReg = uint8_t(bPercReg & ~baPercMask[voice - 6]);
    FMWrite(0xBD, bPercReg);
}

void FMSetVolume(uint8_t voice, uint8_t volume) {
    volume &= 0x7F;
    baVoiceVolume[voice] = volume;
    if (isFourOpPair(voice)) baVoiceVolume[voice + 3] = volume;
    FMSetKslTLevel(voice);
}

void FMSetPitchRange(int range) {
    if (range < 1) range = 1;
    if (range > 12) range = 12;
    uPitchRangeStep = uint16_t(range * 25);
}

void FMSetPitch(uint8_t voice, uint8_t pitch) {
    if (isRhythmVoice(voice) && voice >= 7) return;
    if (pitch > 200) pitch = 200;
    ChangePitch2(voice, pitch);
    SetFreq(voice, baVoiceNote[voice], baKeyOn[voice]);
}
