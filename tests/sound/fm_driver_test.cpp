/*
 * Runs the FM driver's calls on an emulated OPL3 and compares the chip's registers, its log of
 * writes and the driver's voice tables with expected values. Each test begins with FMInit, because
 * the fixture installs a new chip for it. Small helpers split a channel's A0h and B0h registers
 * into frequency number, block and key bit. Some tests that expect a call to change nothing empty
 * the log with writes() first and then require it to stay empty.
 */
#include "sound/fm_driver.h"

#include "platform/pc.h"
#include "tests/sound/fm_test_machine.h"

namespace {

using FmDriver = FmMachine;

// The ten-bit frequency number has its low eight bits in A0h and its top two in B0h: 579 is 243h,
// so 43h and 2. channelReg includes 100h for a second-bank channel.
uint16_t fnumber(pc::Opl3& chip, uint16_t channelReg) {
    return uint16_t(chip.reg(uint16_t(0xA0 + channelReg)) | (chip.reg(uint16_t(0xB0 + channelReg)) & 3) << 8);
}
int block(pc::Opl3& chip, uint16_t channelReg) { return (chip.reg(uint16_t(0xB0 + channelReg)) >> 2) & 7; }
bool keyed(pc::Opl3& chip, uint16_t channelReg) { return chip.reg(uint16_t(0xB0 + channelReg)) & 0x20; }

TEST_F(FmDriver, DetectsTheChipAndResetsBothBanks) {
    ASSERT_EQ(FMInit(0x388, 0), 1);
    EXPECT_EQ(chip->reg(0x105), 1) << "OPL3 mode on";
    EXPECT_EQ(chip->reg(0x01), 0x20);
    for (uint16_t reg : {0x040, 0x055, 0x140, 0x155}) EXPECT_EQ(chip->reg(reg), 0x3F) << reg;
    EXPECT_EQ(chip->reg(0xBD), 0) << "melodic mode";

    FMQuit();
    EXPECT_EQ(chip->reg(0x105), 0) << "OPL3 mode off";
}

TEST_F(FmDriver, APortWithoutAChipIsNotDetectedAndGetsOnlyTheDetectionWrites) {
    // A second chip whose timers never start: only the detection sequence may reach it.
    pc::Opl3 deaf(0x220);
    struct Ignore : pc::Device {
        pc::Opl3* inner;
        explicit Ignore(pc::Opl3* i) : inner(i) {}
        // A status of 0 hides the timer flags, so detection must fail, while out() still passes
        // the writes to the logged chip.
        uint8_t in(uint16_t) override { return 0x00; }
        void out(uint16_t port, uint8_t value) override { inner->out(port, value); }
    } silent(&deaf);
    deaf.log_writes(true);
    pc::bus_map(0x220, 0x223, &silent);

    EXPECT_EQ(FMInit(0x220, 0), 0);
    std::vector<std::pair<uint16_t, uint8_t>> seen;
    for (const auto& w : deaf.take_writes()) seen.emplace_back(w.reg, w.value);
    std::vector<std::pair<uint16_t, uint8_t>> detection = {
        {1, 0}, {4, 0x60}, {4, 0x80}, {2, 0xFF}, {4, 0x21}};
    EXPECT_EQ(seen, detection);
    EXPECT_TRUE(writes().empty()) << "nothing reached the chip at 388h";

    EXPECT_EQ(FMInit(0x330, 0), 0) << "no device at all";
    // The bus was given the address of a local object, so the mapping must go before the object
    // does. The checks above are EXPECTs, which let the test run on to this line after a failure.
    pc::bus_unmap(&silent);
}

TEST_F(FmDriver, NotesPitchBendsAndClamping) {
    ASSERT_EQ(FMInit(0x388, 0), 1);
    // The expected values follow from the note less 12, clamped to 0-95: 57 is 4 × 12 + 9, so
    // block 4 and the tenth note of the octave. Pitch 100 is the centre and 4 pitch steps make one
    // of 25 rows per half-tone: 148 is 48 / 4 = row 12 upwards, while 4 is 24 rows down, which is
    // row 1 of the half-tone below.
    struct Case {
        uint8_t voice, note, pitch;
        uint16_t reg;   // channel register offset, 100h for the second bank
        uint16_t fnum;
        int block;
    } cases[] = {
        {0, 5, 100, 0x000, 343, 0},      // below the lowest C plays that C
        {0, 12, 100, 0x000, 343, 0},
        {1, 12 + 57, 100, 0x001, 579, 4},    // A of block 4
        {2, 12 + 95 + 20, 100, 0x002, 650, 7},   // clamped to note 95
        {12, 12 + 49, 100, 0x101, 364, 4},   // a second-bank voice
        {3, 12 + 49, 0, 0x003, 343, 4},      // a half-tone down
        {4, 12 + 49, 200, 0x004, 385, 4},    // a half-tone up
        {5, 12 + 49, 255, 0x005, 385, 4},    // beyond 200 bends like 200
        {6, 12 + 49, 148, 0x006, 374, 4},    // row 12
        {7, 12 + 49, 196, 0x007, 385, 4},    // row 24
        {8, 12 + 49, 4, 0x008, 344, 4},      // row 1, a half-tone down
        {13, 12 + 95, 200, 0x102, 650, 7},   // bend up at the top stays at 95
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "voice " << int(c.voice) << " note " << int(c.note)
                                        << " pitch " << int(c.pitch));
        // The bend is set before the key goes down, so FMNoteOn has to apply a stored pitch.
        FMSetPitch(c.voice, c.pitch);
        FMNoteOn(c.voice, c.note);
        EXPECT_EQ(fnumber(*chip, c.reg), c.fnum);
        EXPECT_EQ(block(*chip, c.reg), c.block);
        EXPECT_TRUE(keyed(*chip, c.reg));
        FMNoteOff(c.voice);
        EXPECT_FALSE(keyed(*chip, c.reg));
        EXPECT_EQ(fnumber(*chip, c.reg), c.fnum) << "the note keeps its pitch while it fades";
    }
}

TEST_F(FmDriver, PitchBendResoundsTheHeldNote) {
    ASSERT_EQ(FMInit(0x388, 0), 1);
    FMNoteOn(0, 12 + 49);
    // Note 49 bent up a half-tone must sound as note 50, so 364 becomes 385 with the key bit still
    // set; pitch 100 brings 364 back.
    FMSetPitch(0, 200);
    EXPECT_EQ(fnumber(*chip, 0), 385);
    EXPECT_TRUE(keyed(*chip, 0));
    FMSetPitch(0, 100);
    EXPECT_EQ(fnumber(*chip, 0), 364);
}

TEST_F(FmDriver, RhythmModeDrums) {
    ASSERT_EQ(FMInit(0x388, 1), 1);
    EXPECT_EQ(chip->reg(0xBD), 0x20);
    // The tom and hi-hat got their built-in instruments.
    EXPECT_EQ(chip->reg(0x20 + 18), 0x04) << "tom operator";
    EXPECT_EQ(chip->reg(0x20 + 17), 0x01) << "hi-hat operator";

    // BDh has one key bit per drum, from bit 4 for voice 6 down to bit 0 for voice 10; 20h is the
    // rhythm mode bit and must survive each change.
    const uint8_t masks[] = {16, 8, 4, 2, 1};
    for (uint8_t voice = 6; voice <= 10; ++voice) {
        SCOPED_TRACE(int(voice));
        FMNoteOn(voice, 12 + 40);
        EXPECT_EQ(chip->reg(0xBD), 0x20 | masks[voice - 6]);
        EXPECT_FALSE(keyed(*chip, 6)) << "drums are keyed in BDh only";
        FMNoteOff(voice);
        EXPECT_EQ(chip->reg(0xBD), 0x20);
    }

    // The tom retunes channel 7 (snare and hi-hat) a fifth above it.
    FMNoteOn(8, 12 + 40);
    // Row 0 of the table is the unbent pitch. Note 40 is block 3, entry 4; a fifth above is 7
    // half-tones, so 47 is block 3, entry 11.
    EXPECT_EQ(fnumber(*chip, 8), uaaNoteFnum[0][40 % 12]);
    EXPECT_EQ(block(*chip, 8), 40 / 12);
    EXPECT_EQ(fnumber(*chip, 7), uaaNoteFnum[0][47 % 12]);
    EXPECT_EQ(block(*chip, 7), 47 / 12);

    // Drum voices 7-10 take no pitch bend; a melodic voice in rhythm mode plays as usual.
    writes();
    FMSetPitch(9, 0);
    EXPECT_TRUE(writes().empty());
    FMNoteOn(2, 12 + 40);
    EXPECT_TRUE(keyed(*chip, 2));
}

TEST_F(FmDriver, LevelFollowsTheVolume) {
    ASSERT_EQ(FMInit(0x388, 0), 1);
    // The top two bits (key scaling) pass through; the low six are an attenuation, so the loudness
    // 63 - TL is what gets scaled. For 90h at volume 64: TL is 16, 47 × 64 / 128 rounds to 24, 63
    // - 24 is 27h, and with 80h put back the result is A7h.
    struct Case {
        uint8_t kslTl, volume, expected;
    } cases[] = {
        {0x00, 127, 0x00}, {0x00, 0, 0x3F}, {0x90, 64, 0xA7}, {0x3F, 127, 0x3F}, {0x4A, 100, 0x56},
    };
    for (const Case& c : cases) {
        _FMSetKslTLevel(0x40, c.kslTl, c.volume);
        EXPECT_EQ(chip->reg(0x40), c.expected) << std::hex << int(c.kslTl) << " at " << std::dec << int(c.volume);
    }
    // Volumes keep seven bits and are not clamped: 200 - 128 = 72.
    FMSetVolume(0, 200);
    EXPECT_EQ(baVoiceVolume[0], 72);
}

TEST_F(FmDriver, TwoOperatorInstrumentsScaleTheirOutputOperators) {
    ASSERT_EQ(FMInit(0x388, 0), 1);
    // Voice 0: modulator at 40h, carrier at 43h.
    for (uint8_t connection : {0, 1}) {
        SCOPED_TRACE(int(connection));
        // Five bytes describe an operator, with the feedback and connection byte between the two:
        // byte 1 goes to 40h, byte 5 to C0h and byte 7 to 43h.
        auto ins = fixtures::fm_instrument(1, {0x21, 0x10, 0xF0, 0x05, 0x00, uint8_t(0x0E | connection),
                                               0x22, 0x20, 0xF1, 0x06, 0x01});
        FMSetVolume(0, 127);
        FMSetIns(0, ins.data());
        EXPECT_EQ(chip->reg(0x20), 0x21);
        EXPECT_EQ(chip->reg(0x23), 0x22);
        EXPECT_EQ(chip->reg(0xE3), 0x01);
        EXPECT_EQ(chip->reg(0xC0), 0x30 | 0x0E | connection) << "stereo kept, feedback merged";
        EXPECT_EQ(chip->reg(0x43), 0x20);
        EXPECT_EQ(baVoiceInsMode[0], connection ? 5 : 4);

        // With connection 0 the modulator only shapes the carrier's tone, so its level has to stay
        // at 10h or a quieter note would also change timbre.
        FMSetVolume(0, 0);
        EXPECT_EQ(chip->reg(0x43), 0x3F) << "carrier silent";
        EXPECT_EQ(chip->reg(0x40), connection ? 0x3F : 0x10) << "additive: the modulator is heard too";
    }
}

TEST_F(FmDriver, FourOperatorInstrumentsScaleTheOperatorsThatReachTheOutput) {
    ASSERT_EQ(FMInit(0x388, 0), 1);
    // Voice 0 with voice 3: operators 1-4 have their levels at 40h, 43h, 48h, 4Bh.
    const uint16_t levels[4] = {0x40, 0x43, 0x48, 0x4B};
    // The two connection bits choose which operators are heard. With 0 and 0 they form one chain
    // ending in operator 4; with 1 and 1, operator 1, the pair 2-3 and operator 4 are added
    // together.
    struct Case {
        int c1, c2;
        bool follows[4];
    } cases[] = {
        {0, 0, {false, false, false, true}},
        {0, 1, {false, true, false, true}},
        {1, 0, {true, false, false, true}},
        {1, 1, {true, false, true, true}},
    };
    FMSet4OP(0);
    EXPECT_EQ(chip->reg(0x104), 0x01);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "connection " << c.c1 << c.c2);
        auto ins = fixtures::fm_instrument(0, {0x01, 0x01, 0, 0, 0, uint8_t(c.c1),
                                               0x02, 0x02, 0, 0, 0,
                                               0x03, 0x03, 0, 0, 0, uint8_t(c.c2),
                                               0x04, 0x04, 0, 0, 0});
        FMSetVolume(0, 127);
        FMSetIns(0, ins.data());
        EXPECT_EQ(baVoiceInsMode[0], 2 * c.c1 + c.c2);
        EXPECT_EQ(baVoiceInsMode[3], 2 * c.c1 + c.c2);
        FMSetVolume(0, 0);
        // The instrument gives the operators levels 1 to 4, so one left unscaled still shows its
        // own number.
        for (int op = 0; op < 4; ++op)
            EXPECT_EQ(chip->reg(levels[op]), c.follows[op] ? 0x3F : op + 1) << "operator " << op + 1;
    }
    // Splitting the pair also has to reset the voice's mode to 4, plain two-operator FM, or later
    // volume changes would scale the wrong operators.
    FMReset4OP(0);
    EXPECT_EQ(chip->reg(0x104), 0x00);
    EXPECT_EQ(baVoiceInsMode[0], 4);
}

TEST_F(FmDriver, PairingStaysInsideTheVoiceTable) {
    ASSERT_EQ(FMInit(0x388, 0), 1);
    // Only voices 0-2 and 11-13 can pair; others leave register 104h alone.
    FMSet4OP(12);
    // Voices 0-2 use bits 0-2 of register 104h and voices 11-13 use bits 3-5, so voice 12 is bit
    // 4.
    EXPECT_EQ(chip->reg(0x104), 0x10);
    FMSet4OP(5);
    FMSet4OP(18);
    EXPECT_EQ(chip->reg(0x104), 0x10);

    // A four-operator instrument on a voice without a partner, and record types the setter
    // table does not know, change nothing.
    auto four = fixtures::fm_instrument(0, {0x01, 0x01});
    writes();
    // A partner lies three voices up, so voice 18 would reach for voice 21.
    FMSetIns(18, four.data());
    uint8_t unknown[50] = {13};
    FMSetIns(0, unknown);
    unknown[0] = 255;
    FMSetIns(0, unknown);
    EXPECT_TRUE(writes().empty());
}

TEST_F(FmDriver, StereoBitsReplaceTheHighNibble) {
    ASSERT_EQ(FMInit(0x388, 0), 1);
    auto ins = fixtures::fm_instrument(1, {0, 0, 0, 0, 0, 0x07});
    FMSetIns(14, ins.data());
    // Voice 14 is the fourth channel of the second bank, hence 1C3h. The low nibble, 7, comes from
    // the instrument and must outlive both stereo changes.
    FMSetStereo(14, 0x10);
    EXPECT_EQ(chip->reg(0x1C3), 0x17);
    FMSetStereo(14, 0x20);
    EXPECT_EQ(chip->reg(0x1C3), 0x27);
    // A four-operator pair carries the bits to both halves.
    FMSet4OP(1);
    // Voice 1 is paired with voice 4, so C4h must change along with C1h.
    FMSetStereo(1, 0x10);
    EXPECT_EQ(chip->reg(0xC1) & 0xF0, 0x10);
    EXPECT_EQ(chip->reg(0xC4) & 0xF0, 0x10);
}

}  // namespace
