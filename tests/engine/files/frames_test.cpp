// Animation frame sets: loading both layouts, drawing plain, mirrored, fixed and into buffers
// with per-part culling, and refusing sets whose parts or sprites do not exist.
#include <gtest/gtest.h>

#include <vector>

#include "engine/files/frames.h"
#include "engine/files/sprites.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/images/frame_writer.h"
#include "tests/fixtures/images/sprite_writer.h"

namespace {

using graphics_test::kMarker;
using fixtures::Frame;
using fixtures::FramePart;

using graphics_test::M;
constexpr int kBossBank = 16;
constexpr int kItemBank = 4;
using graphics_test::kBackBank;

class Frames : public graphics_test::GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Sprites: 0 a 4 x 2 block of 1s, 1 a 2 x 2 block of 2s; 2 a 3 x 1 row 5, 6, 7.
        fixtures::Picture row{3, 1, {5, 6, 7}};
        fixtures::Bytes sprites = fixtures::sprite_set({fixtures::sprite_entry(fixtures::solid_picture(4, 2, 1)),
                                                        fixtures::sprite_entry(fixtures::solid_picture(2, 2, 2)), fixtures::sprite_entry(row)});
        archive(4, {sprites});
        for (int bank : {kBossBank, kItemBank, kBackBank, 6})
            loadSprite(0, bank);
        // Frame 0: two overlapping parts; 1: no parts; 2: one part far to the left; 3: a part
        // naming a sprite the bank does not have, then a good part.
        std::vector<Frame> frames = {
            {{{0, 0, 0}, {1, 3, 1}}, 0, 0},
            {{}, 0, 0},
            {{{0, -40, 0}, {2, 0, 0}}, 0, 0},
            {{{9, 0, 0}, {2, 0, 0}}, 0, 0},
        };
        archive(3, {fixtures::mfm_frame_set(frames), fixtures::nfs_frame_set(frames)});
    }
    void TearDown() override
    {
        freeBossFrames();
        freeItemFrames();
        freeBackFrames();
        freeEnemy1Frames();
        for (int bank : {kBossBank, kItemBank, kBackBank, 6})
            freeSprite(bank);
        GraphicsTest::TearDown();
    }
    bool untouched()
    {
        for (unsigned char p : screen)
            if (p != kMarker)
                return false;
        return true;
    }
};

TEST_F(Frames, LaterPartsDrawOverEarlierOnesPlainAndMirrored)
{
    loadMFMFrames(0, &BossFrameInfo, &BossFrame);
    ASSERT_EQ(frameCount(BossFrameInfo), 4);
    showBossFrame(100, 50, 0);
    EXPECT_EQ(region(100, 50, 6, 3), (std::vector<std::vector<int>>{{1, 1, 1, 1, M, M}, {1, 1, 1, 2, 2, M}, {M, M, M, 2, 2, M}}));

    // Mirrored about column 100: each part's right edge at 100 - dx.
    showFlipBossFrame(100, 60, 0);
    EXPECT_EQ(region(95, 60, 6, 3), (std::vector<std::vector<int>>{{M, M, 1, 1, 1, 1}, {M, 2, 2, 1, 1, 1}, {M, 2, 2, M, M, M}}));
}

TEST_F(Frames, EachPartIsCulledOnItsOwn)
{
    loadMFMFrames(0, &BossFrameInfo, &BossFrame);
    ViewX = 500;
    // Part 0 of frame 2 lies wholly left of the view (x - 40 + 4 < ViewX), part 1 is drawn.
    showBossFrame(510, 0, 2);
    EXPECT_EQ(px(-30, 0), kMarker);
    EXPECT_EQ(region(10, 0, 3, 1), (std::vector<std::vector<int>>{{5, 6, 7}}));
}

TEST_F(Frames, FramesWithoutDrawablePartsDrawNothing)
{
    loadMFMFrames(0, &BossFrameInfo, &BossFrame);
    loadNFSFrames(1, &ItemFrameInfo, &ItemFrame);
    loadNFSFrames(1, &BackFrameInfo, &BackFrame);
    std::vector<unsigned char> buffer(64, kMarker);
    for (int f : {1, 4, -1, 1000}) {  // no parts, then frames the sets do not have
        showBossFrame(100, 50, f);
        showFlipBossFrame(100, 50, f);
        showItemFrame(100, 50, f);
        showFixedItemFrame(100, 50, f);
        showBackFrameMist(100, 50, f);
        showBackFrameBuffer(buffer.data(), 8, 0, 0, f, 8);
    }
    EXPECT_TRUE(untouched());
    EXPECT_EQ(buffer, std::vector<unsigned char>(64, kMarker));

    // A sprite number the bank does not have is passed over; the next part still draws.
    showItemFrame(10, 10, 3);
    EXPECT_EQ(region(10, 10, 3, 1), (std::vector<std::vector<int>>{{5, 6, 7}}));
    showBackFrameBuffer(buffer.data(), 8, 1, 1, 0, 8);
    EXPECT_EQ(buffer[8 + 1], 1);
    EXPECT_EQ(buffer[2 * 8 + 4], 2);
}

TEST_F(Frames, SmallPartsKeepTheSignedLowByteAndMoveBytes)
{
    std::vector<Frame> frames = {{{{0, -3, 200}, {0, 127, -128}}, -2, 5}};
    archive(3, {fixtures::mfm_frame_set(frames)});
    loadMFMFrames2(0, &Enemy1FrameInfo, &Enemy1Frame);
    EXPECT_EQ(Enemy1FrameInfo[0].parts, 2);
    EXPECT_EQ(Enemy1FrameInfo[0].moveX, -2);
    EXPECT_EQ(Enemy1FrameInfo[0].moveY, 5);
    EXPECT_EQ(Enemy1Frame[0].dx, -3);
    EXPECT_EQ(Enemy1Frame[0].dy, -56);
    EXPECT_EQ(Enemy1Frame[1].dx, 127);
    EXPECT_EQ(Enemy1Frame[1].dy, -128);
    showEnemy1Frame(50, 100, 0);
    EXPECT_EQ(px(47, 44), 1);
}

TEST_F(Frames, FreeingTwiceAndReloadingAreSafe)
{
    loadNFSFrames(1, &BackFrameInfo, &BackFrame);
    loadNFSFrames(1, &BackFrameInfo, &BackFrame);
    freeBackFrames();
    EXPECT_EQ(BackFrameInfo, nullptr);
    EXPECT_EQ(BackFrame, nullptr);
    freeBackFrames();
    showBackFrame(0, 0, 0);
    EXPECT_TRUE(untouched());
}

TEST_F(Frames, HeroSetsFillTheirPoolsAndRefuseWhatDoesNotFit)
{
    std::vector<FRAMEHEADER> info(4);
    std::vector<FRAME2> parts(6);
    graphics_test::Borrowed<FRAMEHEADER*> frameInfo(Player1FrameInfo, info.data());
    graphics_test::Borrowed<FRAME2*> frameParts(Player1Frame, parts.data());
    loadMFMFramesPlayer(0, info.data(), parts.data(), 4, 6);
    EXPECT_EQ(info[0].parts, 2);
    EXPECT_EQ(parts[1].dx, 3);
    {
        graphics_test::Borrowed<SPRITEDATA*> bank(Sprite[0], Sprite[kBossBank]);
        graphics_test::Borrowed<int> count(MaxSpriteNum[0], MaxSpriteNum[kBossBank]);
        showPlayer1Frame(100, 50, 0);
        EXPECT_EQ(px(103, 51), 2);
    }

    EXPECT_EXIT(loadMFMFramesPlayer(0, info.data(), parts.data(), 3, 6), ::testing::ExitedWithCode(1), "does not fit its pool");
    EXPECT_EXIT(loadMFMFramesPlayer(0, info.data(), parts.data(), 4, 5), ::testing::ExitedWithCode(1), "does not fit its pool");
}

TEST_F(Frames, DamagedSetsAreRefused)
{
    using fixtures::FrameRecordRaw;
    fixtures::Bytes truncated = fixtures::mfm_frame_set({{{{0, 0, 0}}, 0, 0}});
    truncated.pop_back();
    std::vector<fixtures::Bytes> bad = {
        fixtures::frame_set_raw(true, {{3, 0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}),  // parts past the array
        fixtures::frame_set_raw(true, {{1, -1, 0, 0}}, {{0, 0, 0}}),
        fixtures::frame_set_raw(false, {{1, 0x7FFFFFFF, 0, 0}}, {{0, 0, 0}}),
        truncated,
    };
    archive(3, bad);
    for (int entry = 0; entry < static_cast<int>(bad.size()); ++entry)
        EXPECT_EXIT(loadMFMFrames(entry, &BossFrameInfo, &BossFrame), ::testing::ExitedWithCode(1),
                    "Frame data of entry .* is damaged")
            << "entry " << entry;
}

}  // namespace
