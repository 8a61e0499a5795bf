// The game's FLI decoder against libavcodec's FLIC decoder on the same files: every frame and the
// palette after it must agree.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/files/fli.h"
#include "engine/video/palettes.h"
#include "tests/engine/cutscene_harness.h"
#include "tests/fixtures/images/fli_writer.h"
#include "tests/oracle/flic_reference.h"

namespace {

using fixtures::Bytes;
using fixtures::FliFrame;

// compare() steps both decoders together through one file, so a mismatch is reported at the first
// frame that differs, before later deltas can spread it.
class FlicOracleTest : public cutscenetest::CutsceneTest {
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves compare() early; a stream still held in FilePTR is closed here,
        // before the base class cleans up.
        if (FilePTR)
            std::fclose(FilePTR);
        FilePTR = nullptr;
        CutsceneTest::TearDown();
    }

    void compare(const Bytes& file)
    {
        writeData("ORACLE.FLI", file);
        FLI_PLAYINFO info;
        loadFLI("ORACLE.FLI", info);
        oracle::FlicReference reference(file);
        // Both buffers live across the loop, because a delta frame changes only some pixels and
        // the others must remain from the frame before.
        std::vector<uint8_t> ours(FLI_FRAME_BYTES, 0), theirs(FLI_FRAME_BYTES, 0);
        for (int n = 1; n <= info.frames; ++n) {
            playFLI(ours.data(), info);
            ASSERT_TRUE(reference.next()) << "frame " << n;
            reference.pixels(theirs.data());
            ASSERT_EQ(ours, theirs) << "frame " << n;
            std::vector<uint8_t> palette(Palette, Palette + 768);
            ASSERT_EQ(palette, reference.palette6()) << "palette after frame " << n;
        }
    }
};

TEST_F(FlicOracleTest, DemoAnimationsDecodeAlike)
{
    for (uint8_t seed : {0, 7, 200})
        compare(fixtures::fli_demo(40, seed).file);
}

TEST_F(FlicOracleTest, SparseChangesWithLongSkipsDecodeAlike)
{
    // A still picture with a few pixels changing far apart on a line (skips past 255 columns) and
    // a palette set in several packets.
    Bytes first(FLI_FRAME_BYTES);
    for (int i = 0; i < FLI_FRAME_BYTES; ++i)
        first[static_cast<size_t>(i)] = static_cast<uint8_t>((i / 320) ^ (i % 320 / 40));
    std::vector<FliFrame> frames;
    Bytes rgb(768);
    // Modulo 64 keeps every component within the 6 bits that the palettes are compared in.
    for (int i = 0; i < 768; ++i)
        rgb[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 % 64);
    frames.push_back({{fixtures::fli_colour({{0, rgb}}), fixtures::fli_brun(first.data())}});
    Bytes previous = first;
    for (int n = 1; n < 12; ++n) {
        Bytes next = previous;
        // Between columns 3 and 290 lie 286 unchanged pixels, more than a one-byte skip can hold.
        // The row runs from 13 to 143 as n goes from 1 to 11, so it never meets row 150, changed
        // below.
        for (int x : {3, 290, 319})
            next[static_cast<size_t>((n * 13) % 200 * 320 + x)] = static_cast<uint8_t>(n * 11);
        for (int x = 100; x < 110; ++x)
            next[static_cast<size_t>(150 * 320 + x)] = static_cast<uint8_t>(n);
        frames.push_back({{fixtures::fli_colour({{static_cast<uint8_t>(n), Bytes{1, 2, 3}}, {200, Bytes{4, 5, 6}}}),
                           fixtures::fli_delta(previous.data(), next.data())}});
        // The next delta has to start from the picture the decoders now hold.
        previous = next;
    }
    frames.push_back({{fixtures::fli_black()}});
    // A full copy after the black frame must bring back the whole picture without help from
    // earlier pixels.
    frames.push_back({{fixtures::fli_copy(first.data())}});
    compare(fixtures::fli_file(frames));
}

}  // namespace
