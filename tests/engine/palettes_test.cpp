/*
 * Checks the engine's palette routines by what they leave in the virtual PC's DAC, which holds
 * three components for each of 256 colours. SetUp fills the master copy, Palette, with a known
 * pattern; a test then calls a routine and compares the DAC with values worked out from Palette or
 * from the routine's own formula. The DAC keeps its contents between calls within a test, so the
 * tests of partial changes first lay down a known background.
 */
#include "engine/video/palettes.h"

#include <gtest/gtest.h>

#include "engine/files/archives.h"
#include "tests/engine/machine_fixture.h"

namespace {

class Palettes : public enginetest::MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        // Steps of 5 modulo 64 stay within 0..63 and, as 5 is odd, pass through all 64 levels
        // before repeating: 0, 5 ... 60, 1.
        for (int i = 0; i < 768; ++i)
            Palette[i] = static_cast<unsigned char>((i * 5) % 64);
    }
    // Colour i as the DAC holds it.
    std::array<int, 3> dac(int i)
    {
        const uint8_t* d = pc::video_frame().dac;
        return {d[i * 3], d[i * 3 + 1], d[i * 3 + 2]};
    }
    std::array<int, 3> master(int i) { return {Palette[i * 3], Palette[i * 3 + 1], Palette[i * 3 + 2]}; }
};

// The cases share one machine and nothing restores the DAC between them. A fade working from the
// colours already shown would fail: after black at 0 the DAC is all zero, yet black at 50 must
// give half of Palette.
TEST_F(Palettes, FadesScaleTheMasterCopy)
{
    struct Case {
        void (*fade)(int);
        int pct;
        // Maps a master component to the expected one, rounding down: v = 10 at 30 percent white
        // gives 10 + 53 * 30 / 100 = 25.
        int (*expect)(int v);
    };
    const Case cases[] = {
        {fadeInOutBlack, 0, [](int) { return 0; }},
        {fadeInOutBlack, 50, [](int v) { return v * 50 / 100; }},
        {fadeInOutBlack, 100, [](int v) { return v; }},
        {fadeInOutWhite, 0, [](int v) { return v; }},
        {fadeInOutWhite, 30, [](int v) { return v + (63 - v) * 30 / 100; }},
        {fadeInOutWhite, 100, [](int) { return 63; }},
        {fadeOutWhite, 50, [](int) { return 31; }},
        {fadeOutWhite, 100, [](int) { return 63; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pct);
        c.fade(c.pct);
        const uint8_t* d = pc::video_frame().dac;
        for (int i = 0; i < 768; ++i)
            ASSERT_EQ(d[i], c.expect(Palette[i])) << "component " << i;
    }
}

TEST_F(Palettes, WholePaletteTransfers)
{
    setPalette();
    setBlackPalette();
    EXPECT_EQ(dac(77), (std::array<int, 3>{0, 0, 0}));
    setPalette();
    unsigned char saved[768];
    std::copy(Palette, Palette + 768, saved);
    // With the master zeroed, only a read back from the DAC can bring the saved values back.
    std::fill(Palette, Palette + 768, 0);
    getPalette();
    EXPECT_TRUE(std::equal(Palette, Palette + 768, saved));
}

TEST_F(Palettes, PartialFadesLeaveTheOtherColoursAlone)
{
    fadeOutWhite(100);   // every colour 63
    setThunderPalette(0);
    for (int i = 0; i < 256; ++i) {
        bool kept = (i >= 44 && i <= 63) || (i >= 196 && i <= 205);
        ASSERT_EQ(dac(i)[0], kept ? 63 : 0) << i;
    }
    fadeOutWhite(100);
    setSpecialRoomPalette(50);
    for (int i = 0; i < 256; ++i) {
        // A halved component is at most 31, so a changed colour cannot pass for the white laid
        // down before.
        bool touched = i >= 226 && i <= 254;
        ASSERT_EQ(dac(i)[1], touched ? Palette[i * 3 + 1] / 2 : 63) << i;
    }
}

TEST_F(Palettes, HeatColoursFollowTheHeatAndStayInRange)
{
    // Spot values from the formulas at a = heat - 50 clamped to 0..54.
    changeCPUBodyPalette1(77);   // a = 27
    // Each division drops its fraction before the sum: 5 + 19 = 24, 19 - 3 = 16, 19 - 2 = 17.
    EXPECT_EQ(dac(44), (std::array<int, 3>{27 / 5 + 19, 19 - 27 / 8, 19 - 27 / 11}));
    EXPECT_EQ(dac(57), (std::array<int, 3>{27 / 3 + 45, 45 - 27 / 3, 45 - 27 / 4}));
    changeCPUBodyPalette2(98);   // a = 48
    EXPECT_EQ(dac(47), (std::array<int, 3>{48 / 2 + 13, 13 - 48 / 28, 48 / 18 + 13}));
    changeFANBodyPalette2(10);   // a = 0
    EXPECT_EQ(dac(196), (std::array<int, 3>{3, 3, 8}));
    changeFANBodyPalette1(104);   // a = 54: the hottest red would be 64
    EXPECT_EQ(dac(205), (std::array<int, 3>{63, 46 - 18, 52 - 13}));

    void (*const heats[])(int) = {changeCPUBodyPalette1, changeCPUBodyPalette2, changeFANBodyPalette1,
                                   changeFANBodyPalette2};
    for (auto heatFn : heats) {
        for (int heat : {0, 50, 77, 98, 104, 108}) {
            heatFn(heat);
            const uint8_t* d = pc::video_frame().dac;
            for (int i = 0; i < 768; ++i)
                ASSERT_LE(d[i], 63);
        }
        // Heat at or below 50 looks like 0, at or above 104 like 54.
        heatFn(0);
        // Copied out, so that the next call cannot alter the colours it is compared with.
        std::vector<uint8_t> cold(pc::video_frame().dac, pc::video_frame().dac + 768);
        heatFn(50);
        EXPECT_EQ(std::vector<uint8_t>(pc::video_frame().dac, pc::video_frame().dac + 768), cold);
        heatFn(104);
        std::vector<uint8_t> hot(pc::video_frame().dac, pc::video_frame().dac + 768);
        heatFn(108);
        EXPECT_EQ(std::vector<uint8_t>(pc::video_frame().dac, pc::video_frame().dac + 768), hot);
    }
}

TEST_F(Palettes, Stage1WaveIsSymmetricAndColourCyclesRotate)
{
    // Pairs 0 with 175 up to 87 with 88, so each t from 0 to 175 meets its mirror image.
    for (int t = 0; t <= 87; ++t) {
        changePaletteStage1(t);
        auto first = dac(235), last = dac(241);
        changePaletteStage1(175 - t);
        ASSERT_EQ(dac(235), first) << t;
        ASSERT_EQ(dac(241), last) << t;
    }
    changePaletteStage1(0);   // b = 0, c = 13
    EXPECT_EQ(dac(235), (std::array<int, 3>{41, 8, 12}));
    EXPECT_EQ(dac(255), (std::array<int, 3>{13 / 5 + 44, 13 / 3 + 7, 13 / 4 + 13}));

    changeFanPalette2(0);
    EXPECT_EQ(dac(59), (std::array<int, 3>{42, 23, 21}));
    EXPECT_EQ(dac(63), (std::array<int, 3>{63, 58, 46}));
    changeFanPalette2(3);   // t / 2 = 1: one step on
    EXPECT_EQ(dac(59), (std::array<int, 3>{54, 37, 27}));
    // Colour 63 now shows what 59 showed at t = 0: the cycle wraps round.
    EXPECT_EQ(dac(63), (std::array<int, 3>{42, 23, 21}));
    changeFanPalette1(2);
    EXPECT_EQ(dac(59), (std::array<int, 3>{30, 30, 30}));
    changeOckPalette(12);   // t / 2 = 6
    EXPECT_EQ(dac(242), (std::array<int, 3>{42, 0, 18}));
    EXPECT_EQ(dac(243), (std::array<int, 3>{22, 5, 17}));
}

TEST_F(Palettes, PalettesLoadFromArchiveOne)
{
    fixtures::Bytes palette(768);
    // Differs from SetUp's pattern in every component, so a load that did nothing would be
    // noticed.
    for (int i = 0; i < 768; ++i)
        palette[i] = static_cast<uint8_t>(63 - i % 64);
    // Entry 1 is a full palette; entry 2 is 68 bytes short of the 768 that one needs.
    writeData("ZINDLE.DA1", fixtures::archive_file({fixtures::Bytes(10, 1), palette, fixtures::Bytes(700, 0)}));
    FMerg1.loadFile("ZINDLE.DA1");
    loadPal(1);
    EXPECT_TRUE(std::equal(Palette, Palette + 768, palette.begin()));
    // The caller owns the returned array and must free it with delete[].
    unsigned char* copy = loadPal2(1);
    EXPECT_TRUE(std::equal(copy, copy + 768, palette.begin()));
    delete[] copy;
    // The load ends the process, so it runs in a child, whose exit status and error output are
    // checked.
    EXPECT_EXIT(loadPal(2), ::testing::ExitedWithCode(1), "Palette 2 is damaged");
}

}  // namespace
