// The title: the reveal order file and its checks, the pixel reveal, the main menu's rows and
// the resources loadTitle builds and deleteTitle frees.
#include "frontend/menus/title_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "frontend/menus/key_selection.h"
#include "frontend/menus/options_screen.h"
#include "frontend/menus/readme_and_credits.h"
#include "tests/frontend/front_end_harness.h"

namespace {

using frontendtest::FrontEndTest;
using frontendtest::State;
using namespace frontendtest;

// 240000 pixels. The order file stores a 16-bit x and a 16-bit y for each, so each table takes
// 480000 bytes and the file 960000.
constexpr int kTitlePixels = 500 * 480;

TEST(TitleOrderFile, TheBuildWritesEveryPixelOnceInAFixedScatteredOrder)
{
    std::ifstream in(std::filesystem::path(ZINDLE_BUILD_DIR) / "data" / "titlexy.dat", std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses keep this from being parsed as a function declaration.
    const fixtures::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), 960000u);
    std::vector<int> seen(kTitlePixels, 0);
    int inRowOrder = 0;
    for (int i = 0; i < kTitlePixels; ++i) {
        // Values are little-endian, with all x before all y: pixel 1 has its x in bytes 2 and 3
        // and its y in bytes 480002 and 480003. The bytes F3 01 give 499. The signed cast turns
        // anything above 32767 negative, so the range check below catches it.
        const int x = static_cast<int16_t>(file[2 * i] | file[2 * i + 1] << 8);
        const int y = static_cast<int16_t>(file[480000 + 2 * i] | file[480000 + 2 * i + 1] << 8);
        // Must stay ahead of the increment, which uses x and y as an index into seen.
        ASSERT_TRUE(x >= 0 && x < 500 && y >= 0 && y < 480) << i;
        ++seen[y * 500 + x];
        // Counts entries whose position in the file equals their position in the picture; a plain
        // row-by-row sweep would score 240000.
        inRowOrder += y * 500 + x == i;
    }
    for (int p = 0; p < kTitlePixels; ++p)
        ASSERT_EQ(seen[p], 1) << p;
    // A dissolve, not a sweep.
    EXPECT_LT(inRowOrder, 100);
    // Ties the built file to the fixture's generator, so tests that use the generated order use
    // the same one as the build.
    EXPECT_EQ(file, fixtures::title_order_file(fixtures::title_order()));
}

class TitleScreen : public FrontEndTest {
protected:
    // How many pixels of the title area show the title picture.
    static int revealed(const std::vector<uint8_t>& title)
    {
        // The title area begins at x 140 and is 500 wide, reaching x 640. Both arrays run row by
        // row, so index i means the same pixel in each. A background pixel that happened to match
        // the title would be counted as revealed too.
        const std::vector<uint8_t> area = screenRect(140, 0, 500, 480);
        int n = 0;
        for (size_t i = 0; i < area.size(); ++i)
            n += area[i] == title[i];
        return n;
    }
};

TEST_F(TitleScreen, RevealShowsTheWholePictureOverOneHundredAndTenTicks)
{
    const fixtures::FrontEndPicture title = fixtures::front_end_picture(55);
    // Both orders must give the same counts and ticks, since the pace depends on how many pixels
    // are done and not on where they lie.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed order" : "the tool's order");
        if (reversed)
            writeData("titlexy.dat", fixtures::title_order_file(fixtures::title_order_reversed()));
        // Each wait of the reveal shows one more part of the picture; the first part is a
        // single pixel and the last completes it.
        std::vector<std::pair<int, int>> progress;   // tick, pixels shown
        // Records an entry only when the count changes, and none once the full picture has been
        // seen, so later drawing over the area cannot add to the list. The lambda holds references
        // to title and progress, so watch has to be cleared before they go out of scope at the end
        // of the pass.
        watch = [&] {
            if (MainProcessPTR != playTitle || !VESATitlePTR)
                return;
            const int n = revealed(title.pixels);
            if (n > 0 && (progress.empty() || progress.back().second < kTitlePixels) &&
                (progress.empty() || progress.back().second != n))
                progress.emplace_back(CurTimeCount, n);
        };
        script(1, taps(2500, {kEnter}));
        // The run stops on reaching keySelectScreen1P, which is therefore not in the trace.
        const std::vector<State> trace = runChain(loadTitle, {keySelectScreen1P});
        ASSERT_EQ(trace, (std::vector<State>{loadTitle, playTitle}));
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.front().second, 1);
        EXPECT_EQ(progress.back().second, kTitlePixels);
        // A wait after pixel 0 and after every 2200th: 110 waits, then the last 199 pixels.
        EXPECT_EQ(progress.size(), 111u);
        // Entry k, counted from 0, holds 2200 * k + 1 pixels: entry 109 holds 239801, and entry
        // 110 adds the last 199 to make 240000. One tick between neighbours makes 110 ticks.
        EXPECT_EQ(progress.back().first - progress.front().first, 110);
        watch = nullptr;
        deleteTitle();
    }
}

TEST_F(TitleScreen, MenuRowsLeadToTheirScreens)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> keys;
        bool stick;
        State next;   // null: the program ends
        char playMode;
    };
    // Each Down moves one row, so the number of kDown entries picks the row. The two Up cases
    // cover wrapping: Up from the first row lands on the exit, and a Down from there returns to
    // the first.
    const std::vector<Case> cases = {
        {"one player", {kEnter}, false, keySelectScreen1P, 1},
        {"two players", {kDown, kEnter}, false, keySelectScreen2P, 2},
        {"options", {kDown, kDown, kEnter}, false, optionScreen, 0},
        {"credits by Space", {kDown, kDown, kDown, kSpace}, false, creditScreen, 0},
        {"read-me", {kDown, kDown, kDown, kDown, kEnter}, false, showReadMe, 0},
        {"Up on the first row is the exit", {kUp, kEnter}, false, nullptr, 0},
        {"Down on the exit row is the first row", {kUp, kDown, kEnter}, false, keySelectScreen1P, 1},
        {"a stick button", {kDown, kStickButton}, true, keySelectScreen2P, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a 0 after the options row shows that the row left it alone
        // rather than inheriting the 2 from the case before.
        PlayMODE = 0;
        if (c.stick)
            plugStick();
        script(1, taps(2500, c.keys));
        const std::vector<State> trace =
            runChain(loadTitle, {keySelectScreen1P, keySelectScreen2P, optionScreen, creditScreen, showReadMe});
        ASSERT_EQ(trace, (std::vector<State>{loadTitle, playTitle}));
        // A result of 1 means another state follows, and 0 that the program ends.
        EXPECT_EQ(lastResult, c.next ? 1 : 0);
        if (c.next) {
            EXPECT_EQ(MainProcessPTR, c.next);
        }
        EXPECT_EQ(PlayMODE, c.playMode);
        if (!c.next) {
            // The exit leaves the screen, the palette and the front end's memory as they were.
            const pc::VideoFrame f = pc::video_frame();
            // The palette is 256 colours of three bytes each, 768 in all.
            EXPECT_EQ(std::vector<uint8_t>(f.dac, f.dac + 768), cutscenetest::flatPalette(27));
            EXPECT_NE(VESAScreenPTR, nullptr);
            EXPECT_NE(TitleX, nullptr);
        }
        // Each case loads the title anew, so its buffers are freed first; the exit row in
        // particular leaves them allocated.
        deleteTitle();
        JoystickEnable = 0;
        pc::gameport_set(false, 0, 0, 0);
    }
}

TEST_F(TitleScreen, DamagedOrderFileStopsTheProgram)
{
    fixtures::Bytes good = fixtures::title_order_file(fixtures::title_order());
    // Returns a damaged copy and leaves good untouched. The offset is in bytes, low byte first:
    // 500 is stored as F4 01 and -1 as FF FF.
    const auto withValue = [&](size_t at, int16_t v) {
        fixtures::Bytes b = good;
        b[at] = static_cast<uint8_t>(v);
        b[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
        return b;
    };
    struct Case {
        const char* name;
        bool present;
        fixtures::Bytes file;
        const char* message;
    };
    // The last two files have the right size, so only the check of the values can refuse them. 500
    // is the first x past the valid 0 to 499, and it sits in the very last x entry, at byte
    // 479998, so a check that stopped early would miss it.
    const std::vector<Case> cases = {
        {"missing", false, {}, "Cannot Find titlexy.dat File!"},
        {"one byte short", true, fixtures::Bytes(good.begin(), good.end() - 1), "titlexy.dat is not a proper data file!"},
        {"one byte long", true, [&] { auto b = good; b.push_back(0); return b; }(),
         "titlexy.dat is not a proper data file!"},
        {"an x of 500", true, withValue(2 * 239999, 500), "titlexy.dat is not a proper data file!"},
        {"a y of -1", true, withValue(480000 + 2 * 1000, -1), "titlexy.dat is not a proper data file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "missing" case would find an order file already in the data directory.
        std::filesystem::remove(dataPath("titlexy.dat"));
        if (c.present)
            writeData("titlexy.dat", c.file);
        EXPECT_EXIT(loadTitle(), ::testing::ExitedWithCode(1), c.message);
    }
}

TEST_F(TitleScreen, SamplesAreLoadedOnlyWithSoundAndFreedAgain)
{
    // -1 serves as a marker: without sound, loadTitle must leave all five variables exactly as
    // they were.
    SelectWav1 = SelectWav2 = SelectWav3 = TitleWav1 = TitleWav2 = -1;
    loadTitle();
    for (int16_t slot : {SelectWav1, SelectWav2, SelectWav3, TitleWav1, TitleWav2})
        EXPECT_EQ(slot, -1);
    deleteTitle();

    startCard();
    loadTitle();
    // Slots are handed out in loading order from 0, so this checks the order of the five loads as
    // well as their success.
    EXPECT_EQ((std::vector<int16_t>{SelectWav1, SelectWav2, SelectWav3, TitleWav1, TitleWav2}),
              (std::vector<int16_t>{0, 1, 2, 3, 4}));
    deleteTitle();
    // deleteTitle must also clear the pointers, not just free the memory behind them.
    for (unsigned char* p : {VESAScreenPTR, VESATitlePTR, VESABackPTR, VESALetterPTR, BackBuffer1PTR,
                             BackBuffer2PTR, BackBuffer3PTR})
        EXPECT_EQ(p, nullptr);
    EXPECT_EQ(TitleX, nullptr);
    // The library's slots are free again: the next title takes the same ones.
    loadTitle();
    // Had the five samples stayed loaded, slot 0 would still be taken and the numbering could not
    // start there again.
    EXPECT_EQ(SelectWav1, 0);
    EXPECT_EQ(TitleWav2, 4);
}

}  // namespace
