// PCX pictures: the run-length stream, pictures that do not fit their buffer, and pictures
// written by a tool of another hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/files/pictures.h"
#include "platform/pc.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/images/pcx_writer.h"

namespace {

using fixtures::Bytes;

// Each test stores its PCX bytes as entries of archive 1 and loads them by index. The result is
// read back from the globals _BackGround and BackGroundSize, or from a buffer the loader hands
// out.
class Pictures : public graphics_test::GraphicsTest {
protected:
    // The last loadPCX leaves its picture in a global, so it is freed here before the base fixture
    // takes down its own state.
    void TearDown() override
    {
        freeBackGround();
        GraphicsTest::TearDown();
    }
    // Copies exactly BackGroundSize bytes, so comparing with the expected vector checks the
    // picture's size as well as its pixels.
    std::vector<unsigned char> background() { return {_BackGround, _BackGround + BackGroundSize}; }
};

TEST_F(Pictures, DecodesLiteralsAndRunsAcrossRows)
{
    struct Case {
        const char* what;
        int w, h;
        // A byte with its top two bits set is a run count in the low six bits, and the next byte
        // is the value: 0xC3, 0xC7 gives three pixels of 0xC7. 0xBF is therefore the highest value
        // that can stand as a literal.
        Bytes stream;
        std::vector<unsigned char> pixels;
    } cases[] = {
        {"literals", 4, 1, {1, 2, 3, 0xBF}, {1, 2, 3, 0xBF}},
        {"run", 4, 1, {0xC3, 0xC7, 9}, {0xC7, 0xC7, 0xC7, 9}},
        {"empty run consumes its value", 2, 1, {0xC0, 9, 5, 6}, {5, 6}},
        {"run across rows", 3, 2, {0xC4, 1, 2, 3}, {1, 1, 1, 1, 2, 3}},
        {"last run cut at the picture's end", 2, 1, {0xC5, 8}, {8, 8}},
        {"data ending early leaves black", 3, 1, {1}, {1, 0, 0}},
        {"data ending inside a run", 3, 1, {1, 0xC2}, {1, 0, 0}},
    };
    std::vector<Bytes> entries;
    // The corners are inclusive: width 4 from column 10 ends at 13. Starting at (10, 20) makes the
    // decoder subtract the origin instead of taking the far corner as the size.
    for (const Case& c : cases)
        entries.push_back(fixtures::pcx_raw(10, 20, static_cast<int16_t>(10 + c.w - 1), static_cast<int16_t>(20 + c.h - 1), c.stream));
    archive(1, entries);
    // No free between loads, so each load has to replace both the previous picture and its size.
    for (size_t i = 0; i < std::size(cases); ++i) {
        loadPCX(static_cast<int>(i));
        EXPECT_EQ(background(), cases[i].pixels) << cases[i].what;
    }
}

TEST_F(Pictures, WidePicturesDecodeRowsBackToBack)
{
    // Neighbouring pixels always differ, and those from 0xC0 up can only be stored as runs of one.
    std::vector<uint8_t> pixels(656 * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 / 5);
    archive(1, {fixtures::pcx_file(656, 3, pixels)});
    loadPCX(0);
    EXPECT_EQ(BackGroundSize, 656u * 3);
    EXPECT_EQ(background(), pixels);
}

TEST_F(Pictures, ScreenPicturesFillTheirBuffers)
{
    std::vector<uint8_t> screenPixels(320 * 200), warpPixels(640 * 400);
    // Every row is a single value, and since a run holds at most 63 pixels, 640 of them need at
    // least eleven runs.
    for (size_t i = 0; i < screenPixels.size(); ++i)
        screenPixels[i] = static_cast<uint8_t>(i / 320 + i % 7);
    for (size_t i = 0; i < warpPixels.size(); ++i)
        warpPixels[i] = static_cast<uint8_t>(i / 640);
    archive(1, {fixtures::pcx_file(320, 200, screenPixels), fixtures::pcx_file(640, 400, warpPixels),
                fixtures::pcx_file(100, 10, std::vector<uint8_t>(1000, 4))});

    unsigned char* picture = nullptr;
    loadPCX2Buffer(0, &picture);
    EXPECT_TRUE(std::equal(screenPixels.begin(), screenPixels.end(), picture));
    delete[] picture;
    loadWarpPCX(1, &picture);
    EXPECT_TRUE(std::equal(warpPixels.begin(), warpPixels.end(), picture));
    delete[] picture;
    // A smaller picture fills the front of the buffer, the rest is black.
    loadPCX2Buffer(2, &picture);
    // The 100 x 10 picture is packed at its own width, not spread over 320-byte rows, so pixel 999
    // is its last.
    EXPECT_EQ(picture[999], 4);
    EXPECT_EQ(picture[1000], 0);
    EXPECT_EQ(picture[63999], 0);
    delete[] picture;

    showLoadingScreenPCX(0);
    const unsigned char* video = pc_mem(PC_VIDEO, 64000);
    EXPECT_TRUE(std::equal(screenPixels.begin(), screenPixels.end(), video));

    // The kept logo picture goes to the screen the same way; none kept leaves the screen alone.
    setLogoEnding();
    EXPECT_TRUE(std::equal(screenPixels.begin(), screenPixels.end(), video));
    loadPCX2Buffer(2, &LogoEnding);
    setLogoEnding();
    EXPECT_EQ(video[999], 4);
    EXPECT_EQ(video[1000], 0);
    // setLogoEnding leaves the picture with its owner; the global is cleared after the delete so
    // no later call shows freed memory.
    delete[] LogoEnding;
    LogoEnding = nullptr;
}

TEST_F(Pictures, PicturesThatDoNotFitAreRefused)
{
    // In order: 640 x 480; 641 x 401, one column and row more than the warp buffer; a right edge
    // left of the left edge, giving width 0; and 100 bytes, less than the 128-byte PCX header.
    archive(1, {fixtures::pcx_raw(0, 0, 639, 479, {0xC1, 0}), fixtures::pcx_raw(0, 0, 640, 400, {}),
                fixtures::pcx_raw(5, 0, 4, 10, {}), Bytes(100, 0)});
    // EXPECT_EXIT runs each load in a child process, so this pointer stays null here and needs no
    // delete.
    unsigned char* picture = nullptr;
    EXPECT_EXIT(loadPCX2Buffer(0, &picture), ::testing::ExitedWithCode(1), "Picture of entry 0 does not fit");
    EXPECT_EXIT(loadWarpPCX(1, &picture), ::testing::ExitedWithCode(1), "Picture of entry 1 does not fit");
    EXPECT_EXIT(loadPCX(2), ::testing::ExitedWithCode(1), "Picture of entry 2 is damaged");
    EXPECT_EXIT(loadPCX(3), ::testing::ExitedWithCode(1), "Picture of entry 3 is damaged");
}

// ImageMagick writes the picture; its own reading of the file is what the decoder must match.
TEST_F(Pictures, DecodesPicturesWrittenByImageMagick)
{
    if (std::system("convert -version 2>/dev/null | grep -q ImageMagick") != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    const int w = 64, h = 20;
    // The size in this header is written out by hand and must change together with w and h.
    std::string ppm = "P6\n64 20\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // At x = 8, y = 5 the band is 2, giving the colour 80, 195, 194.
            int band = (x / 8 + y / 5) % 6;  // six colours in blocks, so runs and literals both occur
            ppm += static_cast<char>(band * 40);
            ppm += static_cast<char>(255 - band * 30);
            ppm += static_cast<char>((band * 97) & 0xFF);
        }
    std::string in = (dir / "in.ppm").string(), out = (dir / "out.pcx").string();
    FILE* f = std::fopen(in.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(ppm.data(), 1, ppm.size(), f);
    std::fclose(f);
    ASSERT_EQ(std::system(("convert " + in + " -type Palette " + out).c_str()), 0);

    std::string expected;
    // Raw RGB output has three bytes per pixel and no header.
    FILE* p = ::popen(("convert " + out + " rgb:-").c_str(), "r");
    ASSERT_TRUE(p);
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        expected.append(buf, n);
    ::pclose(p);
    ASSERT_EQ(expected.size(), static_cast<size_t>(w * h * 3));

    FILE* pcx = std::fopen(out.c_str(), "rb");
    ASSERT_TRUE(pcx);
    Bytes file;
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pcx)) > 0;)
        file.insert(file.end(), buf, buf + n);
    std::fclose(pcx);
    // Byte 65 of the header is the plane count; with more planes the pixels would not be palette
    // indices.
    ASSERT_EQ(file[65], 1) << "expected a single-plane 8-bit picture";
    archive(1, {file});
    loadPCX(0);
    ASSERT_EQ(BackGroundSize, static_cast<size_t>(w * h));
    // The file ends with 256 RGB triples. Colours are compared rather than indices, because the
    // encoder may order its palette freely.
    const unsigned char* palette = file.data() + file.size() - 768;
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(palette[_BackGround[i] * 3 + c], static_cast<unsigned char>(expected[static_cast<size_t>(i * 3 + c)]))
                << "pixel " << i;
}

}  // namespace
