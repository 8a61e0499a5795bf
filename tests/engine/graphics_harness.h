// Shared ground for the graphics tests: a data directory whose archives the test writes, and a
// drawing buffer filled with a marker colour so that untouched pixels show.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/archives.h"
#include "engine/video/screen.h"
#include "tests/fixtures/files/archive_writer.h"

namespace graphics_test {

constexpr unsigned char kMarker = 0xEE;
// The marker in the pixel tables, and the bank of the stage's back layer.
constexpr int M = kMarker, kBackBank = 14;

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::testing::FLAGS_gtest_death_test_style = "threadsafe";
        dir = std::filesystem::temp_directory_path() /
              ("zindle-gfx-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        ::setenv("ZINDLE_DATA", dir.c_str(), 1);
        screen.assign(SCREEN_BUFFER_SIZE, kMarker);
        VirtualBuffer = screen.data() + VIRTUAL_BUFFER_OFFSET;
        ViewX = 0;
        ViewY = 0;
        SCRHeight = 200;
    }

    void TearDown() override
    {
        VirtualBuffer = nullptr;
        ::unsetenv("ZINDLE_DATA");
        std::filesystem::remove_all(dir);
    }

    // Writes ZINDLE.DAn with these entries and opens it as FMergn.
    void archive(int n, const std::vector<fixtures::Bytes>& entries)
    {
        std::string name = "ZINDLE.DA" + std::to_string(n);
        ASSERT_TRUE(fixtures::archive_save((dir / name).string(), fixtures::archive_file(entries)));
        FileMerg* archives[] = {&FMerg1, &FMerg2, &FMerg3, &FMerg4, &FMerg5};
        archives[n - 1]->loadFile(name.c_str());
    }

    // A pixel of the drawing buffer in window coordinates (margins are negative or past 320/200).
    unsigned char& px(int x, int y) { return VirtualBuffer[y * SCREEN_STRIDE + x]; }

    // The rows of a window rectangle as lists of pixel values, for comparing against pictures.
    std::vector<std::vector<int>> region(int x, int y, int w, int h)
    {
        std::vector<std::vector<int>> rows(static_cast<size_t>(h));
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                rows[static_cast<size_t>(r)].push_back(px(x + c, y + r));
        return rows;
    }

    std::filesystem::path dir;
    std::vector<unsigned char> screen;
};

// Points one of the game's globals (a hero bank, a hero frame set) at a test's own data for one
// scope and puts the game's value back however the test ends, so that pools start-up allocated
// are neither lost nor left pointing at freed test data.
template <class T>
class Borrowed {
public:
    Borrowed(T& global, T value) : global_(global), saved_(global) { global_ = value; }
    ~Borrowed() { global_ = saved_; }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

private:
    T& global_;
    T saved_;
};

}  // namespace graphics_test
