// The game as built, headless, with each DMA channel the setup program offers: the title's first
// Enter plays the confirm sound and waits for it, and that wait must end whatever the card does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fixtures/files/config_writer.h"
#include "tests/fixtures/files/program_run.h"

namespace {

namespace fs = std::filesystem;

struct CardCase {
    const char* name;
    uint8_t cfgDma;
    const char* blaster;   // the card's jumpers
    bool strict;
    bool heard;            // whether the card plays: else the game says so and plays on silent
};

class SoundCardChoice : public ::testing::TestWithParam<CardCase> {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("zindle-dma-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "capture");
        for (const auto& entry : fs::directory_iterator(fs::path(ZINDLE_BUILD_DIR) / "data"))
            fs::copy(entry.path(), dir_ / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Virtual times (ms) of the pictures logged after `from`.
    std::vector<double> picturesAfter(double from) const
    {
        std::vector<double> times;
        std::ifstream log(dir_ / "capture" / "frames.log");
        long long n = 0;
        double ms = 0;
        std::string mode, hash;
        while (log >> n >> ms >> mode >> hash)
            if (ms > from)
                times.push_back(ms);
        return times;
    }

    fs::path dir_;
};

TEST_P(SoundCardChoice, TheTitlesConfirmSoundEndsAndTheNextScreenComes)
{
    const CardCase& c = GetParam();
    fixtures::ConfigRecord config;
    config.dma = c.cfgDma;
    std::ofstream(dir_ / "zindle.cfg", std::ios::binary).write(
        reinterpret_cast<const char*>(fixtures::config_bytes(config).data()), 34);
    // The title's menu is up by 20 s; a frozen game logs no picture after the Enter.
    std::ofstream(dir_ / "input") << "20000 press Enter\n20040 release Enter\n23000 quit\n";
    fixtures::ProgramSettings settings;
    settings.set = {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + dir_.string(),
                    "ZINDLE_INPUT=" + (dir_ / "input").string(), "ZINDLE_CAPTURE=" + (dir_ / "capture").string(),
                    std::string("ZINDLE_BLASTER=") + c.blaster, c.strict ? "ZINDLE_BLASTER_STRICT=1" : "ZINDLE_BLASTER_STRICT=0"};
    settings.seconds = 90;
    const fixtures::ProgramRun run = fixtures::run_program(std::string(ZINDLE_BUILD_DIR) + "/zindle", dir_.string(), settings);

    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(picturesAfter(21000).empty()) << "no new screen after the title's Enter";
    const bool toldSilent = run.errors.find("playing on without sound") != std::string::npos;
    EXPECT_EQ(toldSilent, !c.heard) << run.errors;
    if (!c.heard) {
        EXPECT_NE(run.errors.find("DMA channel " + std::to_string(c.cfgDma)), std::string::npos) << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Channels, SoundCardChoice,
    ::testing::Values(CardCase{"dma5", 5, "A220 I5 D1", false, true}, CardCase{"dma6", 6, "A220 I5 D1", false, true},
                      CardCase{"dma7", 7, "A220 I5 D1", false, true},
                      CardCase{"strict3", 1, "A220 I5 D3", true, false}),
    [](const ::testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

}  // namespace
