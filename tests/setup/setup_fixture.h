// Shared arrangements of the setup program's tests: a glyph set of solid boxes installed in
// memory, the virtual screen, and a temporary data directory.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "setup/glyphs.h"
#include "setup/light.h"
#include "setup/resources.h"
#include "setup/video.h"
#include "tests/fixtures/art/vzsetup_data.h"

// A fatal error of the program: exit status 1 with `message` printed (on standard output, which
// the death test sends to standard error where it can be matched).
#define EXPECT_FATAL(statement, message)                                                        \
    EXPECT_EXIT(                                                                                \
        {                                                                                       \
            std::fflush(stdout);                                                                \
            ::dup2(2, 1);                                                                       \
            statement;                                                                          \
        },                                                                                      \
        ::testing::ExitedWithCode(1), message)

namespace setup_test {

// The colour glyph n is drawn with in the box set.
inline uint8_t boxColour(int n)
{
    return static_cast<uint8_t>(n % 200 + 1);
}

inline fixtures::Bitmap box(int w, int h, uint8_t colour)
{
    return fixtures::Bitmap{w, h, fixtures::Bytes(static_cast<size_t>(w) * h, colour)};
}

// Installs glyphs 0..count-1, each a 4 x 3 box of its own colour, as the loader would.
inline void installBoxGlyphs(int count = GLYPH_COUNT)
{
    freeSprite();
    Sprite = static_cast<SPRITEDATA*>(std::calloc(count, sizeof(SPRITEDATA)));
    MaxSpriteNum = count;
    for (int n = 0; n < count; ++n) {
        fixtures::Bytes rows = fixtures::encode_glyph_rows(box(4, 3, boxColour(n)));
        Sprite[n] = {4, 3, static_cast<uint8_t*>(std::malloc(rows.size())), static_cast<uint32_t>(rows.size())};
        std::memcpy(Sprite[n].data, rows.data(), rows.size());
    }
}

inline void installGlyph(int n, const fixtures::Bytes& rows, int w, int h)
{
    std::free(Sprite[n].data);
    Sprite[n] = {w, h, static_cast<uint8_t*>(std::malloc(rows.size() ? rows.size() : 1)),
                 static_cast<uint32_t>(rows.size())};
    if (!rows.empty())
        std::memcpy(Sprite[n].data, rows.data(), rows.size());
}

inline uint8_t at(int x, int y)
{
    return VirtualVideo[y * VIRTUAL_WIDTH + x];
}

// Clears the virtual screen; counts its non-zero pixels.
inline void clearScreen()
{
    std::memset(VirtualVideo, 0, VIRTUAL_SIZE);
}

inline int inkCount()
{
    int n = 0;
    for (int i = 0; i < VIRTUAL_SIZE; ++i)
        n += VirtualVideo[i] != 0;
    return n;
}

// A fresh empty directory under the system's temporary directory.
inline std::string tempDir(const char* name)
{
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("zindle_setup_") + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace setup_test
