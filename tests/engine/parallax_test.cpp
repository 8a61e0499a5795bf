// Parallax backgrounds: the layer strips copied within the background picture and the layer
// sprites drawn into it, at two camera positions, and nothing written outside the picture.
#include <gtest/gtest.h>

#include <vector>

#include "engine/files/frames.h"
#include "engine/video/parallax.h"
#include "engine/files/pictures.h"
#include "engine/files/sprites.h"
#include "engine/video/tile_renderer.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/images/frame_writer.h"
#include "tests/fixtures/images/sprite_writer.h"

namespace {

constexpr int kRows = 480;
using graphics_test::kBackBank;

unsigned char original(int x, int y) { return static_cast<unsigned char>(x * 7 + y * 13); }

class Parallax : public graphics_test::GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        freeBackGround();
        _BackGround = new unsigned char[656 * kRows];
        BackGroundSize = 656 * kRows;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < 656; ++x)
                _BackGround[y * 656 + x] = original(x, y);
        // Background-object sprites 0..111: sprite n is a 2 x 2 block of colour n.
        std::vector<fixtures::SpriteEntry> sprites;
        for (int n = 0; n < 112; ++n)
            sprites.push_back(fixtures::sprite_entry({2, 2, std::vector<int>(4, n)}));
        archive(4, {fixtures::sprite_set(sprites)});
        loadSprite(0, kBackBank);
    }
    void TearDown() override
    {
        freeBackFrames();
        freeSprite(kBackBank);
        freeBackGround();
        GraphicsTest::TearDown();
    }
    unsigned char at(int x, int y) { return _BackGround[y * 656 + x]; }
};

TEST_F(Parallax, DriftingLayersFollowTheFrameCounter)
{
    _BackX = 50;
    for (int t : {0, 1000}) {
        makeBackScroll3(t);
        struct Layer {
            int rows, sourceX, sourceY, destY;
        } layers[] = {{44, t % 320, 322, 16}, {34, (t / 2) % 320, 367, 60}, {28, (t / 4) % 320, 402, 94}};
        for (const Layer& l : layers)
            for (int r = 0; r < l.rows; r += 3)
                for (int c = 0; c < 320; c += 7)
                    ASSERT_EQ(at(50 + c, l.destY + r), original(l.sourceX + c, l.sourceY + r)) << "t " << t;
        EXPECT_EQ(at(49, 16), original(49, 16));
        EXPECT_EQ(at(370, 16), original(370, 16));
    }
}

TEST_F(Parallax, StageOneLayersAndSpritesAtTheCamera)
{
    _BackX = 200;
    ViewX = 400;
    ViewY = 900;
    makeBackScroll1(102);
    // Whole rows 0-18 to 76-94 and 298-325 to 146-173 where nothing later covers them.
    EXPECT_EQ(at(0, 76), original(0, 0));
    EXPECT_EQ(at(655, 94), original(655, 18));
    EXPECT_EQ(at(10, 146), original(10, 298));
    // k = (1010 - 900) / 41 = 2: 53 rows from (0, 364) to (200, 93).
    EXPECT_EQ(at(300, 100), original(100, 371));
    // m = (1010 - 900) / 29 = 3: 32 rows from (200, 302) to (200, 150).
    EXPECT_EQ(at(210, 160), original(210, 312));
    // Near sprites from phase (200 mod 320) / 64 = 3 at x = 192, 256, 320 ...
    EXPECT_EQ(at(192, 128), 105);
    EXPECT_EQ(at(256, 136), 106);
    EXPECT_EQ(at(320, 136), 102);
    // ... far sprites from s = 216: phase 3, x = 176, 240, 304, rows m + 163 + sprY2.
    EXPECT_EQ(at(176, 151), 110);
    EXPECT_EQ(at(240, 154), 111);
    EXPECT_EQ(at(304, 166), 107);
}

TEST_F(Parallax, FrameLayersPlaceTheFirstPartOnly)
{
    std::vector<fixtures::Frame> frames(78, fixtures::Frame{{{100, 0, 0}}, 0, 0});
    frames[73] = {{{101, 3, 4}, {102, 0, 0}}, 0, 0};
    archive(3, {fixtures::nfs_frame_set(frames)});
    loadNFSFrames(0, &BackFrameInfo, &BackFrame);
    putBackSpriteFrame(10, 20, 73);
    EXPECT_EQ(at(13, 24), 101);
    EXPECT_EQ(at(10, 20), original(10, 20));

    _BackX = 100;
    ViewX = 800;  // c = 200: strips from (100, 267) to row 143, from (200, 323) to row 199
    makeBackScroll6();
    EXPECT_EQ(at(105, 150), original(105, 274));
    EXPECT_EQ(at(105, 210), original(205, 334));
}

TEST_F(Parallax, NothingIsWrittenOutsideThePicture)
{
    for (int backX : {0, 400, 655}) {
        for (int view : {-20000, 0, 5000}) {
            _BackX = backX;
            ViewX = view;
            ViewY = view;
            makeBackScroll1(102);
            makeBackScroll2(102);
            makeBackScroll3(view);
            makeBackScroll6();
            makeBackScroll7();
        }
    }
    putBackSprite(-1, -1, 5);
    putBackSprite(655, 479, 5);
    EXPECT_EQ(at(0, 0), 5);
    EXPECT_EQ(at(655, 479), 5);
}

}  // namespace
