// Start-up and shutdown of the setup program: what it sets up is undone, on the way out and on
// the fatal path.
#include "setup/driver.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "setup/keyboard.h"
#include "setup/timer.h"
#include "setup_fixture.h"

using namespace setup_test;

namespace {

PCHandler SavedKey, SavedTick;
volatile int BiosTicks;

void countBiosTick()
{
    BiosTicks = BiosTicks + 1;
}

// Ticks of interrupt 1Ch over one second of machine time.
int ticksPerSecond()
{
    BiosTicks = 0;
    uint64_t start = pc_time_us();
    while (pc_time_us() - start < 1'000'000)
        pc_idle();
    return BiosTicks;
}

bool restored()
{
    return pc::video_frame().mode == 3 && pc_getvect(9) == SavedKey && pc_getvect(0x1C) == SavedTick &&
           !keyInstalled() && !timerInstalled();
}

void reportRestored()
{
    std::fprintf(stderr, restored() ? "[machine restored]" : "[machine NOT restored]");
}

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine(nullptr);
        SavedKey = pc_getvect(9);
        SavedTick = pc_getvect(0x1C);
        dir_ = tempDir("driver");
        ::setenv("ZINDLE_DATA", dir_.c_str(), 1);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
        ::unsetenv("ZINDLE_DATA");
    }
    std::string dir_;
};

TEST_F(DriverTest, ShutdownUndoesTheStartUp)
{
    ASSERT_TRUE(fixtures::write_bytes(dir_ + "/VZSETUP.DAT", fixtures::make_vzsetup_dat()));
    SBInitParam param;
    std::memset(&param, 0xAB, sizeof param);
    InitialSetSound(&param);
    EXPECT_EQ(param.Dma, 1);
    EXPECT_EQ(param.Port, 0);
    EXPECT_EQ(param.Version, 0);
    pc::VideoFrame f = pc::video_frame();
    EXPECT_EQ(f.mode, 0x13);
    EXPECT_EQ(f.border, 40);
    EXPECT_EQ(f.dac[3 * 100], 0) << "the palette stays black until the loop starts";
    EXPECT_NE(pc_getvect(9), SavedKey);
    CurTimeCount = 0;
    uint64_t start = pc_time_us();
    while (pc_time_us() - start < 1'000'000)
        pc_idle();
    EXPECT_NEAR(CurTimeCount, 70, 1);

    DestroySetSound();
    EXPECT_TRUE(restored());
    pc_setvect(0x1C, countBiosTick);
    EXPECT_NEAR(ticksPerSecond(), 18, 1);
    pc_setvect(0x1C, SavedTick);
    EXPECT_EQ(VirtualVideo, nullptr);
    EXPECT_EQ(MaxSpriteNum, 0);
}

// The resource file is missing: the first reader ends the program before the timer is
// installed, and what was set up until then is undone.
TEST_F(DriverTest, FatalErrorDuringStartUpRestoresTheMachine)
{
    EXPECT_EXIT(
        {
            std::atexit(reportRestored);
            std::fflush(stdout);
            ::dup2(2, 1);
            SBInitParam param{};
            InitialSetSound(&param);
        },
        ::testing::ExitedWithCode(1), "Cannot find PCX VZSETUP.DAT file.\n\\[machine restored\\]");
}

}  // namespace
