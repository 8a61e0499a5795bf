// Checks against files and measurements of a tool no one here wrote: sox makes WAV files for the
// reader and measures what the card played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sound/wav_reader.h"
#include "tests/sound/card_fixture.h"

namespace soundtest {
namespace {

namespace fs = std::filesystem;

bool haveSox() { return std::system("sox --version > /dev/null 2>&1") == 0; }

fs::path scratch(const std::string& name)
{
    return fs::temp_directory_path() / ("zindle-sox-" + std::to_string(::getpid()) + "-" + name);
}

// The text sox prints for a command (its statistics go to stderr).
std::string run(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    return text;
}

double statistic(const std::string& stats, const std::string& name)
{
    const size_t at = stats.find(name);
    if (at == std::string::npos)
        return -1;
    return std::atof(stats.c_str() + stats.find(':', at) + 1);
}

TEST(SoxFiles, TheReaderTakesSoxsPlainFormAndRefusesTheOthers)
{
    if (!haveSox())
        GTEST_SKIP() << "sox is not installed";
    struct Case {
        const char* options;
        bool accepted;
    };
    const Case cases[] = {
        {"-c 1 -b 8 -e unsigned-integer", true},
        {"-c 2 -b 8 -e unsigned-integer", false},
        {"-c 1 -b 16", false},
        {"-c 1 -e u-law", false},
    };
    const fs::path path = scratch("made.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ASSERT_EQ(std::system(("sox -n -r 11025 " + std::string(c.options) + " '" + path.string() +
                               "' synth 0.1 sine 440 2>/dev/null").c_str()), 0);
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        Sample* sample = LoadWav(file);
        EXPECT_EQ(sample != nullptr, c.accepted);
        if (sample) {
            EXPECT_EQ(sample->rate, 11025);
            EXPECT_EQ(sample->length, 1103u);   // 0.1 s, as sox rounds it
            FreeSample(sample);
        }
        std::fclose(file);
    }
    fs::remove(path);
}

// A 440 Hz tone played through the whole road, recorded headless and measured by sox: the tone
// is on the side its pan asks for, at the mixer's gain.
TEST_F(CardTest, ACapturedToneSoundsRight)
{
    if (!haveSox())
        GTEST_SKIP() << "sox is not installed";
    const fs::path path = scratch("capture.wav");
    record(path.string());
    SBInitParam p = cardParam(0x400, 22050, true);
    ASSERT_EQ(SBInit(&p), 1);
    std::vector<uint8_t> tone(22050);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<uint8_t>(128 + 120 * std::sin(2 * M_PI * 440 * double(i) / 22050));
    TempFile wav(fixtures::wav_bytes(tone, 22050));
    ASSERT_EQ(SBLoadSampleFp(wav.file), 0);
    SBPlay();
    pump(200);
    SBChSetPan(0, 128);   // the first byte of each frame: the left output
    SBChPlay(0, 0, 1712);
    const double start = double(pc::now_ns()) / 1e9;
    pump(1000);
    finishRecording();
    // The second of the tone.
    const std::string tone_part = "' -n trim " + std::to_string(start) + " 1 remix ";
    const std::string left = run("sox '" + path.string() + tone_part + "1 stat");
    const std::string right = run("sox '" + path.string() + tone_part + "2 stat");
    fs::remove(path);
    EXPECT_NEAR(statistic(left, "Rough   frequency"), 440, 15) << left;
    // 120 of 128 at the 0.375 gain of the mixer's conversion, as a sine's RMS.
    EXPECT_NEAR(statistic(left, "RMS     amplitude"), 120.0 / 128 * 0.375 / std::sqrt(2.0), 0.03) << left;
    EXPECT_LT(statistic(right, "Maximum delta"), 0.02) << right;
}

}  // namespace
}  // namespace soundtest
