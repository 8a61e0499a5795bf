// The chip heard: a song written by the fixture kit plays through the player, driven by the
// timer service on the machine's timer, and the captured sound has the pitch the notes ask for.
#include <cmath>

#include "sound/fm_driver.h"
#include "sound/fm_music.h"
#include "sound/timer_service.h"
#include "platform/pc.h"
#include "tests/sound/fm_test_machine.h"
#include "tests/sound/tone_measure.h"

namespace {

using fixtures::FmTrack;
using soundtest::fundamental;
using soundtest::rms;

// A sine: a silent modulator and a sustained carrier at full level.
std::vector<uint8_t> sineInstrument() {
    return fixtures::fm_instrument(1, {0x01, 0x3F, 0xF0, 0x00, 0x00, 0x00,
                                       0x21, 0x00, 0xF0, 0x00, 0x00});
}

class FmAudio : public FmMachine {
protected:
    void SetUp() override {
        FmMachine::SetUp();
        chip->log_writes(false);
        SetTimerInt(ZTQTimerProc, nullptr);
        ASSERT_EQ(ZTQInit(0x388, SetTimerProcState, SetTimerRate), 1);
    }
    void TearDown() override {
        ZTQClose();
        RetTimerInt();
        FmMachine::TearDown();
    }
};

TEST_F(FmAudio, AHeldNoteSoundsAtItsFNumbersPitch) {
    constexpr int kRate = pc::Opl3::kNativeRate;
    struct Case {
        uint8_t note;   // 12 = the lowest C
        double hz;
    } cases[] = {
        {12 + 45, 579 * 49716.0 / (1 << 17)},   // A, block 3
        {12 + 57, 579 * 49716.0 / (1 << 16)},   // A, block 4
        {12 + 64, 433 * 49716.0 / (1 << 15)},   // E, block 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.note));
        fixtures::FmSong song;
        song.modes = {2};
        song.instruments = {sineInstrument()};
        song.tracks = {FmTrack(0).instrument(0).volume(127).note(c.note, 60000), FmTrack(0)};
        std::vector<uint8_t> bytes = fixtures::fm_song_bytes(song);
        FILE* f = memory_stream(bytes);
        ASSERT_EQ(ZTQLoadFp(f), 1);
        std::fclose(f);

        chip->start_capture(kRate);
        ASSERT_EQ(ZTQPlay(), 1);
        pc_delay(400);
        std::vector<int16_t> sound = chip->take_capture();
        ZTQStop();
        chip->stop_capture();

        ASSERT_GE(sound.size(), size_t(kRate * 2 * 39 / 100));
        size_t settled = size_t(kRate / 10) * 2;   // past the first tick and the attack
        EXPECT_GT(rms(sound, settled), 1000.0) << "not silent";
        EXPECT_NEAR(fundamental(sound, kRate, settled), c.hz, c.hz * 0.005);
    }
}

TEST_F(FmAudio, StoppedSongIsSilent) {
    fixtures::FmSong song;
    song.modes = {2};
    song.instruments = {sineInstrument()};
    song.tracks = {FmTrack(0).instrument(0).volume(127).note(60, 20), FmTrack(0)};
    std::vector<uint8_t> bytes = fixtures::fm_song_bytes(song);
    FILE* f = memory_stream(bytes);
    ASSERT_EQ(ZTQLoadFp(f), 1);
    std::fclose(f);
    ASSERT_EQ(ZTQPlay(), 1);
    pc_delay(100);
    ZTQStop();
    pc_delay(300);   // the release ends
    chip->start_capture(22050);
    pc_delay(200);
    std::vector<int16_t> sound = chip->take_capture();
    EXPECT_LT(rms(sound, 0), 50.0);
}

}  // namespace

// A recording's share of the chip is made on a thread of the chip's own: it must be the sound the
// chip makes at once, each frame after the writes before it was asked for and before those after,
// across a change of rate, and all of it even when the chip goes before the frames are taken.
TEST(FmRenderedLater, IsTheSoundRenderedAtOnceWithTheWritesWhereTheyWere) {
    struct Step {
        int frames;                                   // 0: a register write
        int rate;
        uint16_t reg;
        uint8_t value;
    } steps[] = {
        {0, 0, 0x20, 0x01}, {0, 0, 0x40, 0x3F}, {0, 0, 0x60, 0xF0}, {0, 0, 0x80, 0x0F},
        {0, 0, 0x23, 0x21}, {0, 0, 0x43, 0x00}, {0, 0, 0x63, 0xF0}, {0, 0, 0x83, 0x0F},
        {0, 0, 0xC0, 0x00}, {0, 0, 0xA0, 0x41},
        {300, 44100, 0, 0},                            // silence before the key goes on
        {0, 0, 0xB0, 0x32},                            // key on: 321 in block 4
        {7, 44100, 0, 0}, {2000, 44100, 0, 0},
        {0, 0, 0xA0, 0x81},                            // a new pitch mid-note
        {1, 44100, 0, 0}, {900, 44100, 0, 0},
        {600, 22050, 0, 0},                            // another rate: the synthesiser resets
        {0, 0, 0x143, 0x10},                           // a second-bank register
        {0, 0, 0xB0, 0x12},                            // key off
        {1500, 22050, 0, 0},
    };
    for (const bool goesFirst : {false, true}) {
        SCOPED_TRACE(goesFirst ? "the chip goes before its frames are taken" : "the chip stays");
        pc::Opl3 atOnce(0x388);
        auto later = std::make_unique<pc::Opl3>(0x388);
        std::vector<int16_t> expected, got;
        std::shared_ptr<pc::Opl3Output> output;
        // The recording takes the frames in runs of its own: the first while the program goes
        // on, the rest at its end.
        auto take = [&] {
            const size_t at = got.size();
            got.resize(expected.size());
            output->add_into(got.data() + at, (got.size() - at) / 2);
        };
        for (const Step& s : steps) {
            if (s.frames == 0) {
                for (pc::Opl3* chip : {&atOnce, later.get()}) {
                    chip->out(s.reg & 0x100 ? 0x38A : 0x388, uint8_t(s.reg));
                    chip->out(s.reg & 0x100 ? 0x38B : 0x389, s.value);
                }
                continue;
            }
            const size_t at = expected.size();
            expected.resize(at + size_t(s.frames) * 2);
            atOnce.render(expected.data() + at, s.frames, s.rate);
            output = later->render_later(s.frames, s.rate);
            if (s.frames == 2000)
                take();
        }
        if (goesFirst)
            later.reset();
        take();
        EXPECT_GT(rms(expected, 0), 1000.0) << "not silent";
        EXPECT_TRUE(expected == got);
    }
}
