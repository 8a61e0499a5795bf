// Reading and decoding FLI animations: every chunk kind against the frames the writer encoded,
// the packet rules of each kind, the frame walk, and files that are damaged or not FLI at all.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/files/fli.h"
#include "engine/video/palettes.h"
#include "tests/engine/cutscene_harness.h"
#include "tests/fixtures/images/fli_writer.h"

namespace {

using cutscenetest::CutsceneTest;
using fixtures::Bytes;
using fixtures::FliChunk;
using fixtures::FliFrame;

class FliTest : public CutsceneTest {
protected:
    void TearDown() override
    {
        if (FilePTR)
            std::fclose(FilePTR);
        FilePTR = nullptr;
        CutsceneTest::TearDown();
    }

    void open(const Bytes& file, FLI_PLAYINFO& info)
    {
        writeData("ANIM.FLI", file);
        loadFLI("ANIM.FLI", info);
    }

    // Plays the whole file, returning what playFLI answered for each frame.
    std::vector<int> playAll(const Bytes& file, std::vector<uint8_t>& frame)
    {
        FLI_PLAYINFO info;
        open(file, info);
        std::vector<int> results;
        for (int guard = 0; guard < 10000; ++guard) {
            results.push_back(playFLI(frame.data(), info));
            if (!results.back())
                break;
        }
        return results;
    }

    std::vector<uint8_t> frame = std::vector<uint8_t>(FLI_FRAME_BYTES, 0);
};

// One LC line: {column skip, size, bytes...} packets.
Bytes line(std::initializer_list<int> packets, int count)
{
    Bytes b{static_cast<uint8_t>(count)};
    for (int v : packets)
        b.push_back(static_cast<uint8_t>(v));
    return b;
}

Bytes u16le(int v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(FliTest, EveryChunkKindDecodesToTheEncodedFrames)
{
    fixtures::FliDemo demo = fixtures::fli_demo(24, 3);
    FLI_PLAYINFO info;
    open(demo.file, info);
    EXPECT_EQ(info.frames, 24);
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 200);
    EXPECT_EQ(info.speed, 5);
    for (size_t n = 0; n < demo.frames.size(); ++n) {
        char more = playFLI(frame.data(), info);
        EXPECT_EQ(more, n + 1 < demo.frames.size() ? 1 : 0);
        EXPECT_EQ(info.played, static_cast<int>(n + 1));
        ASSERT_EQ(frame, demo.frames[n]) << "frame " << n + 1;
        ASSERT_EQ(0, std::memcmp(Palette, demo.palettes[n].data(), 768)) << "palette after frame " << n + 1;
    }
}

TEST_F(FliTest, ColourChunkWritesOnlyThePaletteAndCountZeroMeansAll)
{
    std::memset(Palette, 63, sizeof Palette);
    Bytes all;
    for (int i = 0; i < 768; ++i)
        all.push_back(static_cast<uint8_t>(i % 64));
    Bytes data = concat({u16le(1), {0, 0}, all});
    chunk_COLOR(data.data(), static_cast<long>(data.size()));
    for (int i = 0; i < 768; ++i)
        ASSERT_EQ(Palette[i], i % 64);

    // Skips count from where the previous packet ended; a packet past colour 255 is cut there.
    Bytes two = concat({u16le(2), {2, 1, 10, 11, 12}, {250, 5, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5}});
    chunk_COLOR(two.data(), static_cast<long>(two.size()));
    EXPECT_EQ(Palette[6], 10);
    EXPECT_EQ(Palette[8], 12);
    EXPECT_EQ(Palette[9], 9);   // colour 3 untouched
    EXPECT_EQ(Palette[253 * 3], 1);
    EXPECT_EQ(Palette[255 * 3 + 2], 3);
}

TEST_F(FliTest, PacketRulesOfLineDeltaAndByteRun)
{
    struct Case {
        const char* what;
        int type;
        Bytes data;
        int firstPixel;                 // where the expected pixels start
        std::vector<int> expect;        // -1 = untouched (0xEE)
    };
    Bytes brun = line({3, 7, static_cast<uint8_t>(-2), 1, 2}, 2);   // repeat 7 three times, copy 1 2
    brun.push_back(0);   // line 1: no packets
    const std::vector<Case> cases = {
        {"delta copy", 12, concat({u16le(10), u16le(1), line({5, 3, 1, 2, 3}, 1)}), 10 * 320, {-1, -1, -1, -1, -1, 1, 2, 3, -1}},
        {"delta repeat -3", 12, concat({u16le(0), u16le(1), line({1, 0xFD, 9}, 1)}), 0, {-1, 9, 9, 9, -1}},
        {"delta skips add up", 12, concat({u16le(0), u16le(1), line({1, 1, 4, 2, 1, 5}, 2)}), 0, {-1, 4, -1, -1, 5, -1}},
        {"delta second line", 12, concat({u16le(198), u16le(2), line({}, 0), line({0, 1, 8}, 1)}), 199 * 320, {8, -1}},
        {"delta past the last line", 12, concat({u16le(199), u16le(5), line({0, 1, 8}, 1), line({0, 1, 9}, 1)}), 199 * 320, {8, -1}},
        {"delta past the last column", 12, concat({u16le(0), u16le(1), line({255, 0, 61, 0xFA, 6}, 2)}), 316, {6, 6, 6, 6, -1, -1}},
        {"byte run signs", 15, brun, 0, {7, 7, 7, 1, 2, -1}},
    };
    for (const Case& c : cases) {
        std::fill(frame.begin(), frame.end(), 0xEE);
        if (c.type == 12)
            chunk_LC(frame.data(), c.data.data(), static_cast<long>(c.data.size()));
        else
            chunk_BRUN(frame.data(), c.data.data(), static_cast<long>(c.data.size()));
        for (size_t i = 0; i < c.expect.size() && c.firstPixel + i < frame.size(); ++i)
            EXPECT_EQ(frame[c.firstPixel + i], c.expect[i] < 0 ? 0xEE : c.expect[i]) << c.what << " pixel " << i;
    }
}

TEST_F(FliTest, BlackAndCopyFillTheFrame)
{
    std::fill(frame.begin(), frame.end(), 0xEE);
    chunk_BLACK(frame.data());
    EXPECT_EQ(std::count(frame.begin(), frame.end(), 0), FLI_FRAME_BYTES);
    Bytes pixels(FLI_FRAME_BYTES + 100, 0x42);
    chunk_COPY(frame.data(), pixels.data(), static_cast<long>(pixels.size()));
    EXPECT_EQ(std::count(frame.begin(), frame.end(), 0x42), FLI_FRAME_BYTES);
    // A short copy chunk fills what it holds.
    chunk_COPY(frame.data(), Bytes(10, 1).data(), 10);
    EXPECT_EQ(frame[9], 1);
    EXPECT_EQ(frame[10], 0x42);
}

TEST_F(FliTest, FrameWalk)
{
    // Three frames: one with no chunks but spare bytes after its header, one that is not a
    // frame (another magic, with a chunk the player does not know), and a copy frame. The player
    // answers 1, 1, 0 and keeps its place in the file.
    Bytes pixels(FLI_FRAME_BYTES, 5);
    Bytes file = fixtures::fli_file({FliFrame{}, FliFrame{{{14, {1, 2, 3}}}, 0x1234}, FliFrame{{fixtures::fli_copy(pixels.data())}}});
    // Give the empty frame 4 bytes of padding.
    Bytes padded = file;
    padded[128] = 20;
    padded.insert(padded.begin() + 128 + 16, 4, 0xCC);
    EXPECT_EQ(playAll(padded, frame), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(frame, pixels);

    // A trailing frame past the count is not read; a file that ends early ends the animation.
    Bytes cut(file.begin(), file.end() - 1000);
    EXPECT_EQ(playAll(cut, frame), (std::vector<int>{1, 1, 0}));
    Bytes headerOnly(file.begin(), file.begin() + 128 + 10);
    EXPECT_EQ(playAll(headerOnly, frame), (std::vector<int>{0}));
}

TEST_F(FliTest, FilesThatAreNotFliStopTheProgram)
{
    FLI_PLAYINFO info;
    EXPECT_EXIT(loadFLI("NOFILE.FLI", info), ::testing::ExitedWithCode(1), "\nCannot Find NOFILE.FLI File!");
    // There, but not a file to read: the reason is told, not a missing file.
    std::filesystem::create_directories(dataPath("DIR.FLI"));
    EXPECT_EXIT(loadFLI("DIR.FLI", info), ::testing::ExitedWithCode(1), "^\nDIR.FLI cannot be read: Is a directory!$");

    Bytes good = fixtures::fli_file({FliFrame{{fixtures::fli_black()}}});
    Bytes badMagic = good;
    badMagic[4] = 0x12;
    Bytes wide = fixtures::fli_file({FliFrame{{fixtures::fli_black()}}}, 640, 200);
    Bytes shortHeader(good.begin(), good.begin() + 100);
    for (const Bytes& file : {badMagic, wide, shortHeader}) {
        writeData("BAD.FLI", file);
        EXPECT_EXIT(loadFLI("BAD.FLI", info), ::testing::ExitedWithCode(1), "\nThis is not FLI file!");
    }
}

TEST_F(FliTest, DamagedFramesStopTheProgramWithTheReadersMessage)
{
    struct Case {
        const char* what;
        Bytes file;
        const char* message;
    };
    auto withFrameSize = [](int32_t size) {
        Bytes f = fixtures::fli_file({FliFrame{{fixtures::fli_black()}}});
        std::memcpy(&f[128], &size, 4);
        return f;
    };
    auto withChunkSize = [](int32_t size) {
        Bytes f = fixtures::fli_file({FliFrame{{fixtures::fli_black(), fixtures::fli_black()}}});
        std::memcpy(&f[128 + 16], &size, 4);
        return f;
    };
    const std::vector<Case> cases = {
        {"unknown chunk", fixtures::fli_file({FliFrame{{fixtures::fli_raw(14, {1, 2})}}}), "\nIt is not a defined Chunk!"},
        {"frame smaller than its header", withFrameSize(8), "\nThis is not FLI file!"},
        {"negative frame size", withFrameSize(-100), "\nThis is not FLI file!"},
        {"chunk size 0", withChunkSize(0), "\nThis is not FLI file!"},
        {"chunk past its frame", withChunkSize(200), "\nThis is not FLI file!"},
        {"more chunks than the frame holds",
         [] {
             Bytes f = fixtures::fli_file({FliFrame{{fixtures::fli_black()}}});
             f[128 + 6] = 2;
             return f;
         }(),
         "\nThis is not FLI file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(playAll(c.file, frame), ::testing::ExitedWithCode(1), c.message);
    }
}

TEST_F(FliTest, MangledChunkDataStaysInsideTheFrameAndThePalette)
{
    // Random bytes and random cuts of real chunks: the decoders clip, they never read or write
    // outside their buffers (the sanitizers watch), and never loop without end.
    fixtures::FliDemo demo = fixtures::fli_demo(6, 1);
    std::vector<std::pair<int, Bytes>> chunks;
    chunks.push_back({11, fixtures::fli_colour({{0, demo.palettes[0]}}).data});
    chunks.push_back({15, fixtures::fli_brun(demo.frames[0].data()).data});
    chunks.push_back({12, fixtures::fli_delta(demo.frames[0].data(), demo.frames[1].data()).data});
    std::mt19937 rng(1234);
    for (int round = 0; round < 300; ++round) {
        for (auto [type, data] : chunks) {
            int flips = 1 + static_cast<int>(rng() % 8);
            for (int i = 0; i < flips; ++i)
                data[rng() % data.size()] = static_cast<uint8_t>(rng());
            data.resize(rng() % (data.size() + 1));
            // A copy on the heap of exactly its size, so that a read past it is caught.
            std::vector<uint8_t> exact(data.begin(), data.end());
            const uint8_t* p = exact.empty() ? nullptr : exact.data();
            long n = static_cast<long>(exact.size());
            if (type == 11)
                chunk_COLOR(p, n);
            else if (type == 12)
                chunk_LC(frame.data(), p, n);
            else
                chunk_BRUN(frame.data(), p, n);
        }
    }
    SUCCEED();
}

}  // namespace
