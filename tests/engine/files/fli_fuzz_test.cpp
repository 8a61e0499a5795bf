// Fuzzing the FLI reader: a well-formed animation with every chunk kind, mutated many times over
// with a fixed seed (mostly in its frame and chunk headers and packet bytes), is played to its end
// in a child process. Each run must end normally or with one of the reader's fatal messages
// (exit status 1) within a few seconds: never a crash, a sanitizer report or an endless loop.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <vector>

#include "engine/files/fli.h"
#include "tests/engine/cutscene_harness.h"
#include "tests/fixtures/images/fli_writer.h"

namespace {

using fixtures::Bytes;

constexpr int kRuns = 200;

// The offsets worth mutating: every frame and chunk header and the first bytes of each chunk.
std::vector<size_t> structuralOffsets(const Bytes& file)
{
    std::vector<size_t> out;
    auto le32 = [&](size_t at) {
        return static_cast<size_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<size_t>(file[at + 3]) << 24);
    };
    for (size_t i = 4; i < 18; ++i)
        out.push_back(i);
    size_t frame = 128;
    while (frame + 16 <= file.size()) {
        size_t size = le32(frame);
        int chunks = file[frame + 6] | file[frame + 7] << 8;
        for (size_t i = 0; i < 8; ++i)
            out.push_back(frame + i);
        size_t chunk = frame + 16;
        for (int c = 0; c < chunks && chunk + 6 <= frame + size; ++c) {
            for (size_t i = 0; i < 6 + 64 && chunk + i < frame + size; ++i)
                out.push_back(chunk + i);
            chunk += le32(chunk);
        }
        frame += size;
    }
    return out;
}

Bytes mutate(Bytes file, const std::vector<size_t>& offsets, std::mt19937& rng)
{
    static constexpr uint8_t kInteresting[] = {0, 1, 5, 6, 0x10, 0x7F, 0x80, 0xC8, 0xFF};
    int steps = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < steps; ++i) {
        size_t at = rng() % 2 ? offsets[rng() % offsets.size()] : rng() % file.size();
        switch (rng() % 4) {
        case 0: file[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
        case 1: file[at] = kInteresting[rng() % sizeof kInteresting]; break;
        case 2: file[at] = static_cast<uint8_t>(rng()); break;
        default: file.resize(at + 1); break;   // cut the file short
        }
    }
    return file;
}

class FliFuzzTest : public cutscenetest::CutsceneTest {};

TEST_F(FliFuzzTest, MutatedFilesEndCleanly)
{
    const Bytes base = fixtures::fli_demo(8, 21).file;
    const std::vector<size_t> offsets = structuralOffsets(base);
    std::mt19937 rng(20240611);
    int refused = 0;
    for (int run = 0; run < kRuns; ++run) {
        Bytes file = mutate(base, offsets, rng);
        writeData("FUZZ.FLI", file);
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            std::freopen("/dev/null", "w", stderr);
            std::vector<unsigned char> frame(FLI_FRAME_BYTES);
            FLI_PLAYINFO info;
            loadFLI("FUZZ.FLI", info);
            while (playFLI(frame.data(), info)) {
            }
            std::fclose(FilePTR);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "run " << run << " ended by signal " << WTERMSIG(status);
        ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1)
            << "run " << run << " exit status " << WEXITSTATUS(status);
        refused += WEXITSTATUS(status) == 1;
    }
    // The mutations reach the checks: some files are refused, most still play.
    EXPECT_GT(refused, kRuns / 20);
    EXPECT_LT(refused, kRuns);
}

}  // namespace
