// The sound a headless run records: one WAV file at the window's rate, in which the card's output
// sounds at its pitch whatever format the card played it in, the FM chip sounds beside it, and
// time lies where the machine spent it.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/devices/opl3.h"
#include "tests/sound/card_fixture.h"
#include "tests/sound/tone_measure.h"

namespace soundtest {
namespace {

namespace fs = std::filesystem;

// A stretch of the recording, in machine time.
struct Span {
    uint64_t from_ns, to_ns;
};

Span span(uint64_t from_ns) { return {from_ns, pc::now_ns()}; }

// The samples (interleaved index) of a span, less `margin_ms` at either end.
std::pair<size_t, size_t> samples(Span s, int margin_ms)
{
    auto at = [](uint64_t ns) { return size_t(double(ns) * pc::kAudioRate / 1e9) * 2; };
    const uint64_t margin = uint64_t(margin_ms) * 1'000'000;
    return {at(s.from_ns + margin), at(s.to_ns - margin)};
}

// Channel 0 of the chip: a sine (a silent modulator under a sustained carrier) at an F-number.
void fmNoteOn(uint16_t fnumber, int block)
{
    auto reg = [](uint8_t index, uint8_t value) {
        pc_outb(0x388, index);
        pc_outb(0x389, value);
    };
    for (auto [index, value] : std::vector<std::pair<uint8_t, uint8_t>>{
             {0x20, 0x01}, {0x40, 0x3F}, {0x60, 0xF0}, {0x80, 0x0F},
             {0x23, 0x21}, {0x43, 0x00}, {0x63, 0xF0}, {0x83, 0x0F}, {0xC0, 0x00}})
        reg(index, value);
    reg(0xA0, uint8_t(fnumber));
    reg(0xB0, uint8_t(0x20 | block << 2 | fnumber >> 8));
}

TEST_F(CardTest, TheRecordingHoldsEachFormatAtItsPitchWithTheFmChipInMachineTime)
{
    const fs::path path = fs::temp_directory_path() / ("zindle-recording-" + std::to_string(::getpid()) + ".wav");
    record(path.string());
    pc::opl3_install();
    struct ChipGoes {
        ~ChipGoes() { pc::opl3_remove(); }
    } chip_goes;
    // One second of a 441 Hz sine at 11025 Hz: heard at 441 Hz at its own period, 882 Hz at half.
    std::vector<uint8_t> sine(11025);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = uint8_t(128 + 120 * std::sin(2 * M_PI * 441 * double(i) / 11025));
    struct Stretch {
        uint16_t version, rate;
        bool stereo;
        uint16_t period;
        double hz;
    };
    // The exact rate of a 16-class card in mono; an SB Pro's time constant (21739 Hz a side) in
    // stereo.
    const Stretch stretches[] = {{0x400, 11025, false, 1712, 441}, {0x300, 22050, true, 856, 882}};
    std::vector<Span> tones, gaps;
    uint64_t gap_from = pc::now_ns();
    for (const Stretch& s : stretches) {
        pc_delay(100);
        SBInitParam p = cardParam(s.version, s.rate, s.stereo);
        ASSERT_EQ(SBInit(&p), 1);
        TempFile wav(fixtures::wav_bytes(sine, 11025));
        ASSERT_EQ(SBLoadSampleFp(wav.file), 0);
        gaps.push_back(span(gap_from));
        SBPlay();
        SBChPlay(0, 0, s.period);
        // The card hears the mixer's first bytes after a pass of the ring: 4096 bytes.
        pump(400);
        const uint64_t from = pc::now_ns();
        pump(200);
        SBClose();
        tones.push_back(span(from));
        gap_from = pc::now_ns();
    }
    pc_delay(100);
    gaps.push_back(span(gap_from));
    uint64_t from = pc::now_ns();
    fmNoteOn(433, 5);
    pc_delay(300);
    tones.push_back(span(from));
    const double fm_hz = 433 * double(pc::Opl3::kNativeRate) / (1 << 15);
    finishRecording();
    const uint64_t end_ns = pc::now_ns();

    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, pc::kAudioRate);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // A frame for every 1 / 44100 s of machine time.
    EXPECT_EQ(info.frames, sf_count_t(std::ceil(double(end_ns) * pc::kAudioRate / 1e9)));
    std::vector<int16_t> sound(size_t(info.frames) * 2);
    ASSERT_EQ(sf_readf_short(file, sound.data(), info.frames), info.frames);
    sf_close(file);
    fs::remove(path);

    const double hz[] = {stretches[0].hz, stretches[1].hz, fm_hz};
    for (size_t i = 0; i < tones.size(); ++i) {
        SCOPED_TRACE(i);
        const auto [first, last] = samples(tones[i], 30);
        EXPECT_GT(rms(sound, first, last), 2000.0);
        EXPECT_NEAR(fundamental(sound, pc::kAudioRate, first, last), hz[i], hz[i] * 0.01);
    }
    for (const Span& gap : gaps) {
        const auto [first, last] = samples(gap, 5);
        EXPECT_EQ(rms(sound, first, last), 0.0) << "sound " << double(gap.from_ns) / 1e9 << " s into the recording";
    }
}

}  // namespace
}  // namespace soundtest
