// The 640 x 480 screens: mode set-up, bank switching as drawing crosses 64 KB, the drawing calls
// and the pictures, checked against the whole picture the video card holds.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "engine/video/palettes.h"
#include "engine/files/sprites.h"
#include "engine/video/vesa.h"
#include "tests/engine/cutscene_harness.h"
#include "tests/fixtures/images/pcx_writer.h"
#include "tests/fixtures/images/sprite_writer.h"

namespace {

using cutscenetest::CutsceneTest;

constexpr int W = VESA_WIDTH;
constexpr int H = VESA_HEIGHT;

class VesaTest : public CutsceneTest {
protected:
    void SetUp() override
    {
        CutsceneTest::SetUp();
        initVESAMode(0x101);
        setVESAMode(0x101);
        clearVESAScreen(0);
    }

    static uint8_t at(const std::vector<uint8_t>& s, int x, int y) { return s[static_cast<size_t>(y) * W + x]; }
};

TEST(VesaBankShift, ShiftTurnsGranularityIntoSixtyFourKilobytes)
{
    struct Case {
        unsigned granularity;
        int shift;
    };
    for (Case c : {Case{64, 0}, Case{32, 1}, Case{16, 2}, Case{4, 4}, Case{1, 6}, Case{0, -1}, Case{3, -1},
                   Case{128, -1}, Case{48, -1}})
        EXPECT_EQ(vesaBankShift(c.granularity), c.shift) << "granularity " << c.granularity;
}

TEST_F(VesaTest, ModeOfTheCardSetsBanking)
{
    EXPECT_EQ(BankShift, 0);
    EXPECT_EQ(isDualBank(), 1);
    EXPECT_EQ(isVESA(), 1);
    VESAINFO info;
    ASSERT_EQ(getVesaInfo(&info), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(info.data), 4), "VESA");
    VESAMODEINFO mode;
    ASSERT_EQ(getModeInfo(0x101, &mode), 1);
    EXPECT_EQ(mode.XResolution, 640);
    EXPECT_EQ(mode.YResolution, 480);
    EXPECT_EQ(mode.BitsPerPixel, 8);
    EXPECT_EQ(getModeInfo(0x103, &mode), 0);
    EXPECT_EQ(pc::video_frame().mode, 0x101);
}

TEST_F(VesaTest, ModeTheCardLacksStopsTheProgram)
{
    EXPECT_EXIT(initVESAMode(0x103), ::testing::ExitedWithCode(1), "\nThis mode is not supported! in initVESAMode");
}

TEST_F(VesaTest, RowAcrossAWindowBoundaryIsSplitBetweenBanks)
{
    // Offset 65400 (row 102, column 120): 136 bytes in bank 0 and 184 in bank 1.
    std::vector<uint8_t> row(320);
    std::iota(row.begin(), row.end(), 0);
    drawImageBoxVESA(120, 102, 320, 1, row.data());
    EXPECT_EQ(CurBank, 1);
    std::vector<uint8_t> s = screen();
    for (int i = 0; i < 320; ++i)
        ASSERT_EQ(at(s, 120 + i, 102), row[static_cast<size_t>(i)]) << "column " << 120 + i;
    EXPECT_EQ(at(s, 119, 102), 0);
    EXPECT_EQ(at(s, 440, 102), 0);
}

TEST_F(VesaTest, BlitCopiesARectangleOfAWiderBuffer)
{
    // A 300 x 250 buffer whose pixel (x, y) is x + y; its rectangle at (10, 20) goes to (500, 100),
    // a place whose rows cross banks 0 to 2.
    constexpr int stride = 300;
    std::vector<uint8_t> buffer(stride * 250);
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < stride; ++x)
            buffer[static_cast<size_t>(y * stride + x)] = static_cast<uint8_t>(x + y);
    bltImageBoxVESA(500, 100, 10, 20, 140, 200, stride, buffer.data());
    std::vector<uint8_t> s = screen();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 140; ++x)
            ASSERT_EQ(at(s, 500 + x, 100 + y), static_cast<uint8_t>(10 + x + 20 + y)) << x << "," << y;
    EXPECT_EQ(at(s, 499, 100), 0);
    EXPECT_EQ(at(s, 500, 99), 0);
    EXPECT_EQ(at(s, 500, 300), 0);
}

TEST_F(VesaTest, LinesBoxesAndPixels)
{
    drawBoxVESA(100, 100, 50, 30, 7);
    drawHLineVESA(0, 479, 640, 9);
    drawVLineVESA(600, 10, 0, 5);   // length 0: nothing
    drawVLineVESA(601, 10, -4, 5);
    putPixelVESA(639, 0, 11);
    std::vector<uint8_t> s = screen();
    int box = 0;
    for (int y = 95; y < 135; ++y)
        for (int x = 95; x < 155; ++x) {
            bool edge = (y == 100 || y == 129) && x >= 100 && x < 150;
            edge = edge || ((x == 100 || x == 149) && y >= 100 && y < 130);
            ASSERT_EQ(at(s, x, y), edge ? 7 : 0) << x << "," << y;
            box += edge;
        }
    EXPECT_EQ(box, 2 * 50 + 2 * 28);
    for (int x = 0; x < 640; ++x)
        ASSERT_EQ(at(s, x, 479), 9);
    EXPECT_EQ(at(s, 600, 10), 0);
    EXPECT_EQ(at(s, 601, 10), 0);
    EXPECT_EQ(at(s, 639, 0), 11);
}

TEST_F(VesaTest, DrawingOffTheScreenIsDropped)
{
    // A line that would run past the last pixel stops there; one starting before the first
    // pixel starts at it.
    drawHLineVESA(600, 479, 200, 3);
    drawHLineVESA(-50, 0, 60, 4);
    std::vector<uint8_t> s = screen();
    EXPECT_EQ(at(s, 639, 479), 3);
    EXPECT_EQ(at(s, 599, 479), 0);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(at(s, x, 0), 4);
    EXPECT_EQ(at(s, 10, 0), 0);
}

TEST_F(VesaTest, ClearFillsTheWholeScreenAndLeavesTheLastBank)
{
    clearVESAScreen(0x5A);
    EXPECT_EQ(CurBank, 4);
    std::vector<uint8_t> s = screen();
    EXPECT_EQ(std::count(s.begin(), s.end(), 0x5A), W * H);
    // A draw into bank 4 after the clear must not be lost to a skipped bank switch, nor one into
    // bank 0.
    putPixelVESA(0, 479, 1);
    putPixelVESA(0, 0, 2);
    s = screen();
    EXPECT_EQ(at(s, 0, 479), 1);
    EXPECT_EQ(at(s, 0, 0), 2);
}

TEST_F(VesaTest, BankNumbersAreShiftedForAFinerGranularity)
{
    // With a 16 KB granularity bank 1 is window position 4; the card here counts 64 KB, so the
    // shifted number lands four banks on, which shows that the shift was applied.
    BankShift = 2;
    setVESABank(1);
    BankShift = 0;
    pc_video()[0] = 0x77;
    setVESABank(0);
    std::vector<uint8_t> s = screen();
    EXPECT_EQ(s[4 * 65536], 0x77);
    EXPECT_EQ(s[65536], 0);
}

TEST_F(VesaTest, SpriteIsComposedOverTheBackgroundAndRestored)
{
    // A 4 x 3 sprite with a transparent hole, drawn over a background of horizontal stripes at a
    // place that crosses the bank 0/1 boundary (row 102).
    fixtures::Picture sprite{4, 3, {9, 9, 9, 9, 9, fixtures::kClear, fixtures::kClear, 9, 9, 9, 9, 9}};
    archive(4, {fixtures::sprite_set({fixtures::sprite_entry(sprite)})});
    loadSprite(0, 6);
    std::vector<uint8_t> background(W * H);
    for (int y = 0; y < H; ++y)
        std::fill_n(background.begin() + y * W, W, static_cast<uint8_t>(y));
    drawImageBoxVESA(0, 0, W, H, background.data());

    putSpriteBufferToScreenVESA(318, 101, 6, 0, background.data());
    std::vector<uint8_t> s = screen();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            int want = sprite.at(x, y) == fixtures::kClear ? static_cast<uint8_t>(101 + y) : 9;
            EXPECT_EQ(at(s, 318 + x, 101 + y), want) << x << "," << y;
        }
    EXPECT_EQ(at(s, 322, 101), 101);

    restoreBufferToScreenVESA(318, 101, 6, 0, background.data());
    EXPECT_EQ(screen(), background);

    // At the screen's corner only the part on the screen is drawn.
    putSpriteBufferToScreenVESA(638, 478, 6, 0, background.data());
    s = screen();
    EXPECT_EQ(at(s, 638, 478), 9);
    EXPECT_EQ(at(s, 639, 479), at(background, 639, 479));   // the hole
    restoreBufferToScreenVESA(638, 478, 6, 0, background.data());
    EXPECT_EQ(screen(), background);
    freeSprite(6);
}

TEST_F(VesaTest, PictureEntryWithItsPalette)
{
    std::vector<uint8_t> pixels(W * H);
    for (int i = 0; i < W * H; ++i)
        pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 251);
    fixtures::PcxPalette rgb;
    for (int i = 0; i < 768; ++i)
        rgb[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    archive(1, {fixtures::pcx_file(W, H, pixels, rgb), fixtures::Bytes(100, 0)});

    std::vector<uint8_t> picture(W * H, 0xEE);
    std::array<uint8_t, 768> palette{};
    loadVESAScreenPCX(0, picture.data(), palette.data(), picture.size());
    EXPECT_EQ(picture, pixels);
    for (int i = 0; i < 768; ++i)
        ASSERT_EQ(palette[static_cast<size_t>(i)], (i & 0xFF) >> 2) << i;

    // Without a palette buffer only the pixels are read; an entry too short to hold a palette
    // is refused.
    std::fill(picture.begin(), picture.end(), 0);
    loadVESAScreenPCX(0, picture.data(), nullptr, picture.size());
    EXPECT_EQ(picture, pixels);
    EXPECT_EXIT(loadVESAScreenPCX(1, picture.data(), palette.data(), picture.size()), ::testing::ExitedWithCode(1),
                "\nZINDLE.DA1: Picture of entry 1 is damaged!");
}

// The picture's own size is what is written, whatever a full screen would take; a buffer smaller
// than the picture is refused before anything is written.
TEST_F(VesaTest, SmallPictureFillsABufferOfExactlyItsSize)
{
    std::vector<uint8_t> pixels(16 * 16);
    std::iota(pixels.begin(), pixels.end(), uint8_t{0});
    archive(1, {fixtures::pcx_file(16, 16, pixels), fixtures::pcx_raw(0, 0, 15, 15, {0xFF, 7})});

    std::vector<uint8_t> picture(pixels.size(), 0xEE);
    std::array<uint8_t, 768> palette{};
    loadVESAScreenPCX(0, picture.data(), palette.data(), picture.size());
    EXPECT_EQ(picture, pixels);
    // Data that ends early blacks out the rest of the picture, and only the picture.
    loadVESAScreenPCX(1, picture.data(), nullptr, picture.size());
    EXPECT_EQ(picture[62], 7);
    EXPECT_EQ(picture[63], 0);
    EXPECT_EQ(picture[255], 0);

    std::vector<uint8_t> tooSmall(pixels.size() - 1);
    EXPECT_EXIT(loadVESAScreenPCX(0, tooSmall.data(), nullptr, tooSmall.size()), ::testing::ExitedWithCode(1),
                "\nZINDLE.DA1: Picture of entry 0 does not fit!");
}

}  // namespace
