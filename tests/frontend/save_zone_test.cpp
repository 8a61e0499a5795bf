// The save zone: picking a slot, the overwrite prompt and the name entry decide what is written;
// the set follows the live heroes; the font's placement, kerning and wave; a background entry
// that overruns or ends early; and the way back into the stage.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/input/keyboard.h"
#include "engine/files/sprites.h"
#include "frontend/saves/save_files.h"
#include "frontend/saves/save_zone.h"
#include "heroes/hero_levels.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "frontend/flow/stage_services.h"
#include "tests/fixtures/art/save_screen_art.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/fixtures/images/bitmap_font.h"
#include "tests/frontend/front_end_harness.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {

using fixtures::save_zone_colour;
using frontendtest::kDown;
using frontendtest::kEnter;
using frontendtest::kEsc;
using frontendtest::kUp;

// Keyboard scan codes, as KeyCode is indexed, not characters: A is 30 and B is 48, so the codes
// follow the key's place on the board and not the alphabet.
constexpr uint8_t kA = 30, kB = 48, kC = 46, kD = 32, kX = 45, kZ = 44, kOne = 2, kBackspace = 14, kRight = 77;

// Steps the save zone one frame at a time instead of running its play loop. The zone is opened
// with its real load and init calls, keys are put straight into the key table, and results are
// read from the slot records, the files on disk or the pixels of VirtualSC.
class SaveZone : public frontendtest::FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // Lays the save screen's entries over the front end's own, by entry number. The vector
        // grows when a number lies past its end, and an entry present in both is replaced. The
        // list is taken by value, so the caller's stays as it was.
        auto withSaves = [](std::vector<fixtures::Bytes> entries, int n) {
            for (auto& [entry, bytes] : fixtures::save_screen_entries(n)) {
                if (entries.size() <= static_cast<size_t>(entry))
                    entries.resize(static_cast<size_t>(entry) + 1);
                entries[static_cast<size_t>(entry)] = bytes;
            }
            return entries;
        };
        archive(1, withSaves(frontendtest::frontEndArchive1(), 1));
        archive(4, withSaves(frontendtest::frontEndMenuSprites(), 4));
        initCurStateFuncPTR();
        PlayerCPU::PlayPosition = 1;
        PlayerCPU::PlayerNumber = 3;
        // The hero is built at level 1 and then given level, energy, gems and counts that all
        // differ, so a value saved into the wrong field shows up in the record.
        PlayerCPUPTR = new PlayerCPULevel1(0, 0, 1);
        PlayerCPUPTR->Level = 3;
        PlayerCPUPTR->Energy = 77;
        PlayerCPUPTR->Gems = 42;
        PlayerCPUPTR->ItemScreen->addItem(32, 5);
        PlayerCPUPTR->ItemScreen->addKey(57, 2);
        PlayerCPUPTR->ItemScreen->addKey(66, 1);  // a filler of the open key bar
        CPUIsLive = 1;
        FANIsLive = 0;
        CurStage = 6;
        resetStageFlags();
        // One flag is set apart from its neighbour after the reset. The saved record must hold 0
        // at index 4 and 1 at index 5, which a block of equal flags could not prove.
        Stage3SAVE[4] = 0;
    }
    void TearDown() override
    {
        // SaveSlot is null once the zone is closed, so a test that closed it itself is not closed
        // twice. The close also picks a stage loader from CurStage, which must name a real stage
        // here.
        if (SaveSlot)
            deleteSaveZone();
        freeHeroes();
        CPUIsLive = FANIsLive = 0;
        resetStageFlags();
        FrontEndTest::TearDown();
    }

    void openZone()
    {
        // Loading comes after the heroes' live flags and any slot files are set up, because the
        // set shown and the records read are decided as the zone opens.
        loadSaveZone();
        initSaveZone();
    }
    // One frame with these keys pressed just before it.
    void frame(std::initializer_list<uint8_t> keys)
    {
        // Keys are only pressed here, never released. One that the frame does not use up is still
        // down for the next frame.
        for (uint8_t k : keys)
            setKey(k, 1);
        saveZoneFrame(menu);
        // The count drives the wave of highlighted text and is advanced here, after the frame, as
        // the frame is called directly.
        ++SaveCount;
    }
    void frames(std::initializer_list<uint8_t> oneKeyEach)
    {
        for (uint8_t k : oneKeyEach)
            frame({k});
    }
    bool fileExists(const char* name) const { return std::filesystem::exists(dataPath(name)); }
    fixtures::Bytes readData(const std::string& name) const
    {
        std::ifstream in(dataPath(name), std::ios::binary);
        return fixtures::Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // The left edge of the first pixel of sprite n's colour in the frame's rows y0..y1, or -1.
    int spriteX(int n, int y0, int y1) const
    {
        // Columns are the outer loop, so the first match is the leftmost one. The row limits keep
        // the same glyph elsewhere on the screen from being found instead.
        for (int x = 0; x < 320; ++x)
            for (int y = y0; y <= y1; ++y)
                if (VirtualSC[y * 320 + x] == save_zone_colour(n))
                    return x;
        return -1;
    }
    int spriteY(int n) const
    {
        // Rows are the outer loop here, so the match is the topmost row of the sprite.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (VirtualSC[y * 320 + x] == save_zone_colour(n))
                    return y;
        return -1;
    }

    SaveZoneMenu menu;
};

// A one-hero save that the reader accepts. Its level, stage and gems differ from the live hero's,
// so a slot that was overwritten can be told from one left alone.
fixtures::SaveFile usedSlot(const char* name)
{
    fixtures::SaveFile s;
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.cpu.level = 2;
    s.cpu.stage = 1;
    s.cpu.gems = 5;
    s.cpu.codes = {50};
    s.cpu.amounts = {0};
    s.cpu.playPosition = 1;
    return s;
}

TEST_F(SaveZone, TheKeysDecideWhatIsWritten)
{
    struct Case {
        const char* what;
        bool slotUsed;
        std::vector<std::vector<uint8_t>> frames;
        const char* written;  // the name read back, nullptr when nothing is written
    };
    // Each inner list is one frame. In the two-key case Z and B go down together: that frame takes
    // B, the empty frame takes the Z still held, and the name is BZ. In the YES case OLD loses its
    // D to Backspace and gains X, giving OLX.
    const Case cases[] = {
        {"an empty slot named ABC", false, {{kEnter}, {kA}, {kB}, {kC}, {kEnter}}, "ABC"},
        {"a used slot: the prompt opens on NO", true, {{kEnter}, {kEnter}}, nullptr},
        {"YES keeps the stored name to edit", true, {{kEnter}, {kRight}, {kEnter}, {kBackspace}, {kX}, {kEnter}}, "OLX"},
        {"Esc in the prompt", true, {{kEnter}, {kRight}, {kEsc}, {kEnter}}, nullptr},
        {"Esc in the name entry", false, {{kEnter}, {kA}, {kEsc}}, nullptr},
        {"a fourth character is ignored", false, {{kEnter}, {kA}, {kB}, {kOne}, {kD}, {kEnter}}, "AB1"},
        {"two keys in one frame: the first letter in order", false, {{kEnter}, {kZ, kB}, {}, {kEnter}}, "BZ"},
        {"no character typed: an empty name", false, {{kEnter}, {kEnter}}, ""},
    };
    const fixtures::Bytes old = fixtures::save_file(usedSlot("OLD"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dataPath("ZINDLE01.SAV"));
        if (c.slotUsed)
            writeData("ZINDLE01.SAV", old);
        // A case may end with a key still down, and the next one would read it in its first frame.
        for (int code = 0; code < KEY_CODES; ++code)
            KeyCode[code] = 0;
        openZone();
        // The menu belongs to the fixture and is not reset by opening the zone, so the cursor and
        // prompt of the last case would carry over.
        menu = {};
        for (const auto& keys : c.frames) {
            // The keys are pressed by hand because a vector cannot be passed as the initializer
            // list that frame() takes.
            for (uint8_t k : keys)
                setKey(k, 1);
            frame({});
        }
        // Esc in the prompt or the name entry only backs out of that step; it does not leave the
        // zone.
        EXPECT_FALSE(menu.leave);
        if (c.written == nullptr) {
            EXPECT_EQ(fileExists("ZINDLE01.SAV"), c.slotUsed);
            if (c.slotUsed) {
                EXPECT_EQ(readData("ZINDLE01.SAV"), old);
            }
        } else {
            // The size is that of a record with two keys for the first hero and none for the
            // second.
            EXPECT_EQ(readData("ZINDLE01.SAV").size(), saveFileSize(2, 0));
            EXPECT_STREQ(SaveSlot[0].Name, c.written);
            EXPECT_EQ(SaveSlot[0].CPULevel, 3);
            EXPECT_EQ(SaveSlot[0].CPUStage, 6);
            EXPECT_EQ(SaveSlot[0].CPUEnergy, 77);
            EXPECT_EQ(SaveSlot[0].CPUItems[2], 5);
            // Key 66, added in SetUp as a filler, is not saved. Key 50 is, though its amount is 0.
            EXPECT_EQ(SaveSlot[0].CPUKeyCodes, (std::vector<int32_t>{50, 57}));
            EXPECT_EQ(SaveSlot[0].CPUKeyAmounts, (std::vector<int32_t>{0, 2}));
            EXPECT_EQ(SaveSlot[0].Stage3SAVE[4], 0);
            EXPECT_EQ(SaveSlot[0].Stage3SAVE[5], 1);
        }
        deleteSaveZone();
    }
}

TEST_F(SaveZone, ASavedRowShowsItsNameStageLevelAndGems)
{
    PlayerCPUPTR->Level = 97;
    CurStage = 7;
    openZone();
    frames({kEnter, kA, kB, kC, kEnter});
    frame({kDown});  // the row is drawn plain once the cursor has left it
    const int y = 70;
    // A letter's ink starts 10 right of the pen and a digit's 9, and the pen moves 10 per
    // character. A is pulled 1 left, so from pen 50 it starts at 59, and B from pen 60 at 70.
    EXPECT_EQ(spriteX(49 + 0, y - 2, y + 9), 50 + 10 - 1);     // A, pulled left
    EXPECT_EQ(spriteX(49 + 1, y - 2, y + 9), 50 + 1 + 9 + 10);  // B
    EXPECT_EQ(spriteX(39 + 5, y - 2, y + 9), 105 + 9);          // stage 7 shows as 6
    EXPECT_EQ(spriteX(39 + 3, y - 2, y + 9), 180 + 9);          // gems 42: the 4...
    EXPECT_EQ(spriteX(39 + 1, y - 2, y + 9), 180 + 1 + 9 + 9);  // ...and the 2
    EXPECT_EQ(spriteX(95, y - 2, y + 9), 170);
    EXPECT_EQ(spriteX(94, y - 4, y + 9), 245);                  // one hero, one portrait
    // The special level shows as 6 too, right of the stage's 6.
    int levelX = -1;
    // The stage's 6 has the same colour and lies further left, so spriteX would stop at it. The
    // scan starts at column 140 to find the level's digit.
    for (int x = 140; x < 160 && levelX < 0; ++x)
        if (VirtualSC[(y + 3) * 320 + x] == save_zone_colour(39 + 5))
            levelX = x;
    EXPECT_EQ(levelX, 135 + 9);
}

TEST_F(SaveZone, TheLiveHeroesChooseTheSet)
{
    // File 6 is the first slot of the two-hero set. Slot 1 must therefore look used with both
    // heroes alive and empty with one, where file 1 does not exist.
    writeData("ZINDLE06.SAV", fixtures::save_file([] {
        fixtures::SaveFile s = usedSlot("TWO");
        s.fan = s.cpu;
        return s;
    }()));
    // One hero comes first, since the second is created inside the loop and then stays until
    // TearDown.
    for (bool both : {false, true}) {
        SCOPED_TRACE(both ? "both heroes alive" : "one hero alive");
        if (both) {
            PlayerFAN::PlayPosition = 2;
            PlayerFANPTR = new PlayerFANLevel1(0, 0, 1);
            FANIsLive = 1;
        }
        openZone();
        EXPECT_EQ(SaveSlot[0].used(), both);
        menu = {};
        frames({kDown, kEnter, kA, kEnter});
        EXPECT_TRUE(fileExists(both ? "ZINDLE07.SAV" : "ZINDLE02.SAV"));
        EXPECT_EQ(SaveSlot[1].FANLevel, both ? 1 : 0);
        deleteSaveZone();
    }
    EXPECT_FALSE(fileExists("ZINDLE01.SAV"));
}

TEST_F(SaveZone, TheFontIsPlacedWithItsKerningAndWaves)
{
    openZone();
    struct Case {
        const char* text;
        int sprites[3];  // plain sprites of the three characters
        int x[3];
        int dy[3];  // rows below y (":" sits two lower)
    };
    const Case cases[] = {
        {"A1:", {49, 39, 75}, {29, 41, 49}, {0, 0, 2}},
        {"WIM", {49 + 22, 49 + 8, 49 + 12}, {30, 42, 50}, {0, 0, 0}},
        {"?/.", {100, 77, 76}, {30, 41, 50}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Ink left by the previous text could be found first and hide a wrong position.
        std::memset(VirtualSC, 0, 64000);
        drawString(20, 100, 0, 0, c.text);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(spriteX(c.sprites[i], 0, 199), c.x[i]);
            EXPECT_EQ(spriteY(c.sprites[i]), 100 + c.dy[i]);
        }
        std::string read;
        for (const fixtures::ReadGlyph& g : fixtures::read_glyphs(VirtualSC, 320, 200, fixtures::SaveZoneInk))
            read += g.c;
        EXPECT_EQ(read, c.text) << "a person reads the text";
    }
    // Highlighted: the wave moves the glyph at pen 20 by ((20 / 4 + SaveCount) / 4) mod 5.
    for (auto [count, dy] : {std::pair{0, 0}, {3, 1}, {11, -1}}) {
        SCOPED_TRACE(count);
        SaveCount = count;
        std::memset(VirtualSC, 0, 64000);
        drawString(20, 100, 0, 1, "A");
        EXPECT_EQ(spriteX(10, 0, 199), 29);
        EXPECT_EQ(spriteY(10), 100 + dy);
    }
}

TEST_F(SaveZone, OddValuesOfAValidFileDrawWithinTheFrame)
{
    fixtures::SaveFile s = usedSlot("ODD");
    s.cpu.gems = 1000;
    s.cpu.playPosition = 3;
    writeData("ZINDLE01.SAV", fixtures::save_file(s));
    s.cpu.gems = -5;
    writeData("ZINDLE02.SAV", fixtures::save_file(s));
    openZone();
    // Shows that the file was accepted with its odd value, so the frames below really draw it.
    ASSERT_EQ(SaveSlot[0].CPUGems, 1000);
    for (int f = 0; f < 60; ++f) {
        // The cursor moves down halfway, so both odd rows are drawn highlighted as well as plain.
        if (f == 30)
            setKey(kDown, 1);
        frame({});
    }
    // Sprites far outside the frame are clipped.
    putSaveSprite(310, 195, 98);
    putSaveSprite(-300, -20, 98);
    EXPECT_EQ(VirtualSC[199 * 320 + 319], save_zone_colour(98));
}

TEST_F(SaveZone, ABackgroundThatOverrunsOrEndsEarlyFillsExactlyTheFrame)
{
    // The 64 bytes past the frame are guards, one more than the longest run of 63, so a run
    // written too far lands in them.
    std::vector<unsigned char> frame(64000 + 64, 0xEE);
    fixtures::Bytes overrun(128, 0);
    // 1015 runs of 63 fill 63945 bytes. The last run, of value 7, has room for 55 more and must
    // lose its other 8.
    for (int i = 0; i < 64000 / 63 + 1; ++i) {
        overrun.push_back(0xFF);  // a run of 63
        overrun.push_back(static_cast<uint8_t>(i == 64000 / 63 ? 7 : 9));
    }
    decodeSaveZoneBack(overrun.data(), overrun.size(), frame.data());
    EXPECT_EQ(frame[63999], 7);
    EXPECT_EQ(frame[64000], 0xEE);

    fixtures::Bytes shortEntry(128, 0);
    // 5 and 6 stand for themselves, 0xC3 repeats the 8 three times, and 0xC1 has no value after
    // it. What is left of the frame must be zeroed.
    for (uint8_t b : {5, 6, 0xC3, 8, 0xC1})  // ends inside a run
        shortEntry.push_back(b);
    std::fill(frame.begin(), frame.end(), 0xEE);
    decodeSaveZoneBack(shortEntry.data(), shortEntry.size(), frame.data());
    EXPECT_EQ((std::vector<unsigned char>(frame.begin(), frame.begin() + 6)),
              (std::vector<unsigned char>{5, 6, 8, 8, 8, 0}));
    EXPECT_EQ(frame[63999], 0);
    EXPECT_EQ(frame[64000], 0xEE);
}

TEST_F(SaveZone, LeavingReturnsToTheStageItCameFromAtEntryPoint2)
{
    using Load = char (*)();
    const std::pair<char, Load> stages[] = {{1, loadStage1}, {2, loadStage2}, {3, loadStage3},
                                            {4, loadStage4}, {6, loadStage6}, {7, loadStage7}};
    for (auto [stage, load] : stages) {
        SCOPED_TRACE(int(stage));
        openZone();
        // Up from the first slot reaches the way out, and Enter there sets leave.
        frame({kUp});
        frame({kEnter});
        ASSERT_TRUE(menu.leave);
        menu = {};
        // The stage is set just before closing, which is when the loader is chosen. StartPoint is
        // cleared so that the 2 can only come from the close.
        CurStage = stage;
        StartPoint = 0;
        deleteSaveZone();
        EXPECT_EQ(MainProcessPTR, load);
        EXPECT_EQ(StartPoint, 2);
        EXPECT_EQ(SaveSlot, nullptr);
        EXPECT_EQ(VirtualSC, nullptr);
        EXPECT_EQ(Sprite[5], nullptr);
    }
    openZone();
    CurStage = 5;
    // Stage 5 has no loader, so closing ends the program. The exit happens in a child process, and
    // the zone is still open in this one.
    EXPECT_EXIT(deleteSaveZone(), testing::ExitedWithCode(1), "no way back");
    // TearDown closes the zone that is still open, and with stage 5 left in place that would end
    // the whole test program.
    CurStage = 1;
}

}  // namespace
