/*
 * Checks how FileMerg finds entries by number and how it reacts to bad archives. The fixtures
 * build an archive's bytes, writeData stores them under a data file name, and loadFile must run
 * before entries are asked for by number. Fatal paths run under EXPECT_EXIT in a child process, so
 * the exit does not end the test and the parent's archive object keeps its state. The last test
 * goes through the global archives FMerg1 to FMerg5, because the sprite, frame, picture and map
 * loaders take no archive argument.
 */
#include "engine/files/archives.h"

#include <gtest/gtest.h>

#include "engine/files/frames.h"
#include "engine/files/pictures.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "tests/engine/machine_fixture.h"

namespace {

using fixtures::ArchiveRecord;
using fixtures::Bytes;

class Archives : public enginetest::MachineTest {};

// Byte i is seed + 7i modulo 256, so pattern(3, 9) gives 9, 16, 23. Different seeds make entries
// differ from their first byte, which exposes a read from the wrong entry.
Bytes pattern(size_t size, uint8_t seed)
{
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<uint8_t>(seed + i * 7);
    return b;
}

TEST_F(Archives, EntriesComeBackByNumberWhereverTheyLie)
{
    // The empty entry at number 1 checks that a size of 0 neither fails nor shifts the numbering
    // of the entries after it.
    const std::vector<Bytes> entries = {pattern(768, 1), {}, pattern(3, 9), pattern(5000, 200)};
    // Gaps and reversed storage mean an entry's place cannot be worked out from its number or from
    // the sizes before it; only the directory's offset leads there. The file is written in upper
    // case and loaded in lower case, so the lookup must ignore case.
    writeData("ZINDLE.DA4", fixtures::archive_file(entries, {.gap = 11, .reversed = true}));

    FileMerg archive;
    archive.loadFile("zindle.da4");
    ASSERT_EQ(archive.count, 4);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(archive.getSize(n), static_cast<int>(entries[n].size()));
        FILE* f = archive.getFP(n);
        Bytes got(entries[n].size());
        ASSERT_EQ(std::fread(got.data(), 1, got.size(), f), got.size());
        // getFP hands out an open file positioned at the entry; it is closed here before loadEntry
        // reads the same entry by its own route.
        archive.fileClose();
        EXPECT_EQ(got, entries[n]);
        EXPECT_EQ(archive.loadEntry(n), entries[n]);
    }
}

TEST_F(Archives, WrongMagicIsOnlyReported)
{
    writeData("ZINDLE.DA1", fixtures::archive_file({pattern(20, 3)}, {.magic = 0x1234}));
    FileMerg archive;
    ::testing::internal::CaptureStdout();
    // A wrong magic number prints a message but does not stop loading, so entry 0 must still be
    // readable afterwards.
    archive.loadFile("ZINDLE.DA1");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nNot proper Data Files!");
    EXPECT_EQ(archive.loadEntry(0), pattern(20, 3));
}

TEST_F(Archives, MissingArchiveIsFatal)
{
    FileMerg archive;
    EXPECT_EXIT(archive.loadFile("ZINDLE.DA3"), ::testing::ExitedWithCode(1),
                "^\nZINDLE.DA3 File is Not Found!!$");
}

TEST_F(Archives, DirectoriesThatDoNotFitTheFileAreRefused)
{
    const Bytes data = pattern(40, 0);
    auto withData = [&](Bytes header) {
        header.insert(header.end(), data.begin(), data.end());
        return header;
    };
    struct Case {
        const char* what;
        Bytes file;
    };
    // The data is 40 bytes and starts at offset 27, right after a one-entry directory. Size 41 at
    // offset 27 therefore runs one byte past the end, while offset 500 lies wholly outside.
    const Case cases[] = {
        {"negative count", withData(fixtures::archive_header(0x9707, -1, {}))},
        {"count past the end", withData(fixtures::archive_header(0x9707, 100000000, {}))},
        {"directory cut short", fixtures::archive_header(0x9707, 2, {{27, 1, "A"}})},
        {"offset past the end", withData(fixtures::archive_header(0x9707, 1, {{500, 1, "A"}}))},
        {"size past the end", withData(fixtures::archive_header(0x9707, 1, {{27, 41, "A"}}))},
        {"negative offset", withData(fixtures::archive_header(0x9707, 1, {{-4, 1, "A"}}))},
        {"negative size", withData(fixtures::archive_header(0x9707, 1, {{27, -1, "A"}}))},
        {"no header", {0x07}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeData("ZINDLE.DA5", c.file);
        FileMerg archive;
        EXPECT_EXIT(archive.loadFile("ZINDLE.DA5"), ::testing::ExitedWithCode(1), "ZINDLE.DA5 is a damaged Data File");
    }
}

TEST_F(Archives, EntryNumbersOutsideTheDirectoryAreFatal)
{
    writeData("ZINDLE.DA2", fixtures::archive_file({pattern(4, 0), pattern(4, 1)}));
    FileMerg archive;
    archive.loadFile("ZINDLE.DA2");
    // With two entries the valid numbers are 0 and 1, so -1 and 2 test both edges.
    for (int n : {-1, 2, 1000}) {
        EXPECT_EXIT(archive.getFP(n), ::testing::ExitedWithCode(1), "ZINDLE.DA2 has no entry");
        EXPECT_EXIT(archive.getSize(n), ::testing::ExitedWithCode(1), "ZINDLE.DA2 has no entry");
    }
}

TEST_F(Archives, AnArchiveThatVanishedIsFatalOnReopen)
{
    writeData("ZINDLE.DA2", fixtures::archive_file({pattern(4, 0)}));
    FileMerg archive;
    archive.loadFile("ZINDLE.DA2");
    // The directory is already loaded, but getFP opens the file again by name, so the removal
    // shows up only at that call.
    std::filesystem::remove(dataPath("ZINDLE.DA2"));
    EXPECT_EXIT(archive.getFP(0), ::testing::ExitedWithCode(1), "ZINDLE.DA2 File is Not Found!!");
}

// What the user reads names the file and what is wrong with it: an entry's damage names the
// archive that holds it, and a file that is there but cannot be opened is not called missing.
TEST_F(Archives, MessagesNameTheFileAndTheCause)
{
    struct Case {
        const char* damage;
        int archive;                 // which archive holds the damaged entry
        void (*load)();
        const char* words;
    };
    const Case cases[] = {
        {"sprite set cut short", 4, [] { loadSprite(0, 6); }, "^\nZINDLE.DA4: Sprite data of entry 0 is damaged!$"},
        {"frame set cut short", 3, [] { loadMFMFrames(0, &EventFrameInfo, &EventFrame); },
         "^\nZINDLE.DA3: Frame data of entry 0 is damaged!$"},
        {"picture cut short", 1, [] { loadPCX(0); }, "^\nZINDLE.DA1: Picture of entry 0 is damaged!$"},
        {"map cut short", 5, [] { loadMap(0); }, "^\nZINDLE.DA5: Map data of entry 0 is damaged!$"},
        {"z map cut short", 5, [] { loadZTileMap(0); }, "^\nZINDLE.DA5: ZMap data of entry 0 is damaged!$"},
    };
    FileMerg* archives[] = {&FMerg1, &FMerg2, &FMerg3, &FMerg4, &FMerg5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const std::string name = "ZINDLE.DA" + std::to_string(c.archive);
        // The archive itself is well formed, so loadFile accepts it; its single entry of 3 bytes
        // is too short for any of the five formats, and the failure comes from the loader.
        writeData(name, fixtures::archive_file({pattern(3, 0)}));
        // Archive numbers start at 1 and the array at 0, so archive 4 is archives[3], which is
        // FMerg4. Loading must come before c.load(), which reads from that global.
        archives[c.archive - 1]->loadFile(name.c_str());
        EXPECT_EXIT(c.load(), ::testing::ExitedWithCode(1), c.words);
    }

    // A directory where the archive should be: there, but not a file to read.
    std::filesystem::create_directories(dataPath("ZINDLE.DA2"));
    FileMerg archive;
    EXPECT_EXIT(archive.loadFile("ZINDLE.DA2"), ::testing::ExitedWithCode(1),
                "^\nZINDLE.DA2 cannot be read: Is a directory!!$");
}

}  // namespace
