// The data kept beside a test program: written by the first caller, copied for the others, the
// same bytes each time; a failed write keeps nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fixtures/files/data_cache.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened yields an empty string, so a missing copy shows up as a failed
// comparison in the caller.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both tests run under the same process id and so share these names; TearDown clears them so that
// neither starts with the other's copies.
class DataCache : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Passing ec keeps a missing directory from throwing: the iterator then equals the end and
        // the loop is skipped.
        std::error_code ec;
        fs::remove_all(work_, ec);
        // This process's kinds, kept beside the program, go with it.
        for (const fs::directory_entry& build : fs::directory_iterator(fs::read_symlink("/proc/self/exe").parent_path() / "data-cache", ec))
            for (const std::string& kind : {kind_, kind_ + "-failed"})
                fs::remove_all(build.path() / kind, ec);
    }
    // Must stay declared above work_, whose initializer uses it, because members are initialized
    // in declaration order.
    const std::string kind_ = "cache-test-" + std::to_string(::getpid());
    const fs::path work_ = fs::temp_directory_path() / kind_;
};

TEST_F(DataCache, TheFirstCallWritesAndTheNextOnesCopyTheSameFiles)
{
    int writes = 0;
    // The writer fills the directory it is given and returns the main file's path relative to it;
    // copy_cached returns that path under the destination. The counter goes into the sheet's text,
    // so a second run would be visible as "sheet 2".
    const auto write = [&writes](const std::string& into) {
        ++writes;
        fs::create_directories(fs::path(into) / "music");
        std::ofstream(fs::path(into) / "DISC.cue") << "sheet " << writes;
        std::ofstream(fs::path(into) / "music" / "TRACK02.flac") << "tune";
        return std::string("DISC.cue");
    };
    const std::string first = fixtures::copy_cached(kind_, (work_ / "a").string(), write);
    const std::string second = fixtures::copy_cached(kind_, (work_ / "b").string(), write);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(first, (work_ / "a" / "DISC.cue").string());
    EXPECT_EQ(second, (work_ / "b" / "DISC.cue").string());
    EXPECT_EQ(slurp(second), "sheet 1");
    EXPECT_EQ(slurp(work_ / "b" / "music" / "TRACK02.flac"), "tune");
    // Only the written files: the cache's own mark stays in the cache.
    int entries = 0;
    // The iterator doesn't descend, so DISC.cue and the music directory make 2, and the track
    // inside isn't counted.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(work_ / "b"))
        ++entries;
    EXPECT_EQ(entries, 2);
}

TEST_F(DataCache, AFailedWriteKeepsNothingAndIsTriedAgain)
{
    // TearDown removes this exact suffix; a test using another one needs it added there.
    const std::string kind = kind_ + "-failed";
    int writes = 0;
    // An empty return value signals failure, and copy_cached passes it on as an empty path.
    EXPECT_EQ(fixtures::copy_cached(kind, (work_ / "a").string(), [&writes](const std::string&) {
                  ++writes;
                  return std::string();
              }),
              "");
    // Same kind, new writer: had the failure been remembered, this one would not run and writes
    // would stay at 1.
    const std::string made = fixtures::copy_cached(kind, (work_ / "b").string(), [&writes](const std::string& into) {
        ++writes;
        // No directory is created here, so the one passed in must already exist.
        std::ofstream(fs::path(into) / "X") << "x";
        return std::string("X");
    });
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(slurp(made), "x");
}

}  // namespace
