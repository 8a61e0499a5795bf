// The load screens: what a chosen slot restores (heroes, levels, sides, controls, flags, warps,
// the stage and its entry point), what the rows show, and which set each screen reads.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/files/frames.h"
#include "engine/actors/hero_pools.h"
#include "engine/input/keyboard.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "frontend/flow/game_start.h"
#include "frontend/menus/hero_select.h"
#include "frontend/menus/key_selection.h"
#include "frontend/saves/load_screens.h"
#include "frontend/flow/stage_services.h"
#include "heroes/hero_levels.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "tests/fixtures/art/front_end_art.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "tests/fixtures/images/bitmap_font.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/frontend/front_end_harness.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {

using namespace frontendtest;
using fixtures::SaveFile;
using fixtures::SaveHero;

// The data set's archives, generated once per program.
const std::vector<fixtures::Bytes>& datasetArchive(int n)
{
    static std::vector<fixtures::Bytes> archives[6];
    if (archives[n].empty())
        archives[n] = fixtures::dataset_archive(n);
    return archives[n];
}

SaveHero savedHero(int32_t level, int32_t stage, uint8_t position)
{
    SaveHero h;
    h.level = level;
    h.energy = 30;
    h.gems = 321;
    h.lives = 4;
    h.stage = stage;
    h.items[2] = 3;  // bombs
    h.codes = {50, 57, 60};
    h.amounts = {0, 2, 1};
    h.playPosition = position;
    return h;
}

SaveFile saved(SaveHero cpu, SaveHero fan)
{
    SaveFile s;
    std::memcpy(s.name, "SAV", 4);
    s.cpu = std::move(cpu);
    s.fan = std::move(fan);
    s.warp[2] = s.warp[5] = 1;
    s.flags[3] = 1;          // Stage1SAVE[3]
    s.flags[42 + 50 + 7] = 1;  // Stage3SAVE[7]
    return s;
}

class LoadScreens : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        for (int n : {1, 3, 4})
            archive(n, datasetArchive(n));
        allocateHeroPools();
        initCurStateFuncPTR();
        loadTitle();
        resetStageFlags();
        for (WARPSTAGE& w : WarpStage)
            w.Unlocked = 0;
    }
    void TearDown() override
    {
        freeHeroes();
        freeSprite(4);
        freeItemFrames();
        CPUIsLive = FANIsLive = 0;
        SaveSlot = nullptr;
        FrontEndTest::TearDown();
        freeHeroPools();
    }
    // Runs a load screen with these key taps (from 1 s on) and returns its successor.
    State run(State screen, std::vector<uint8_t> keys)
    {
        scriptNow(taps(1000, std::move(keys)));
        EXPECT_EQ(screen(), 1);
        return MainProcessPTR;
    }
};

TEST_F(LoadScreens, AChosenSlotRestoresTheGame)
{
    struct Case {
        const char* what;
        bool twoPlayers;
        SaveFile save;
        int slot;
        State next;
        char controlCPU, controlFAN;  // the live flags setControlType leaves
        const std::type_info* cpuClass;
        const std::type_info* fanClass;
    };
    const Case cases[] = {
        {"1P hero 1 at level 3 in stage 6", false, saved(savedHero(3, 6, 1), {}), 0, loadStage6, 1, 0,
         &typeid(PlayerCPULevel3), nullptr},
        {"1P hero 2 alone at the special level, on the right", false, saved({}, savedHero(97, 7, 2)), 2, loadStage7, 0,
         1, nullptr, &typeid(PlayerFANLevelSp)},
        {"2P, player 1 on hero 2", true, saved(savedHero(5, 1, 2), savedHero(1, 1, 1)), 4, loadStage1, 1, 1,
         &typeid(PlayerCPULevel5), &typeid(PlayerFANLevel1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!VESAScreenPTR)
            loadTitle();
        const std::string file = saveFileName(c.slot, c.twoPlayers);
        writeData(file, fixtures::save_file(c.save));
        std::vector<uint8_t> keys(static_cast<size_t>(c.slot), kDown);
        keys.push_back(kEnter);
        StartPoint = 0;
        const State next = run(c.twoPlayers ? playLoadScreen2P : playLoadScreen1P, keys);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(StartPoint, 2);
        EXPECT_EQ(VESAScreenPTR, nullptr);  // the title is gone
        EXPECT_EQ(SaveSlot, nullptr);
        EXPECT_EQ(CPUIsLive, c.controlCPU);
        EXPECT_EQ(FANIsLive, c.controlFAN);
        if (c.twoPlayers) {
            // Each player's preset drives that player's hero: player 1 is on hero 2 here, so
            // the bindings are those of that choice (mode 3), not of the other (mode 2).
            const std::vector<uint8_t> bound = {P1UpKey, P1AttackKey, P2UpKey, P2AttackKey};
            setControlType(2);
            EXPECT_NE(bound, (std::vector<uint8_t>{P1UpKey, P1AttackKey, P2UpKey, P2AttackKey}));
            setControlType(3);
            EXPECT_EQ(bound, (std::vector<uint8_t>{P1UpKey, P1AttackKey, P2UpKey, P2AttackKey}));
        }
        // The game's rate: 60 ticks a second at FrameRate 1.
        DELAY(1);
        const uint64_t start = pc_time_us();
        DELAY(60);
        EXPECT_NEAR(static_cast<double>(pc_time_us() - start), 1e6, 2e4);
        EXPECT_EQ(pc::video_frame().mode, 0x13);
        EXPECT_EQ(WarpStage[2].Unlocked, 1);
        EXPECT_EQ(WarpStage[5].Unlocked, 1);
        EXPECT_EQ(WarpStage[1].Unlocked, 0);
        EXPECT_EQ(Stage1SAVE[3], 1);
        EXPECT_EQ(Stage1SAVE[4], 0);
        EXPECT_EQ(Stage3SAVE[7], 1);
        ASSERT_NE(Sprite[4], nullptr);  // the item graphics
        for (auto [hero, cls, h, position, lives] :
             {std::tuple<Player*, const std::type_info*, const SaveHero*, char, int>{
                  PlayerCPUPTR, c.cpuClass, &c.save.cpu, PlayerCPU::PlayPosition, PlayerCPU::PlayerNumber},
              {PlayerFANPTR, c.fanClass, &c.save.fan, PlayerFAN::PlayPosition, PlayerFAN::PlayerNumber}}) {
            ASSERT_EQ(hero != nullptr, cls != nullptr);
            if (!hero)
                continue;
            EXPECT_EQ(typeid(*hero), *cls);
            EXPECT_EQ(hero->Level, static_cast<char>(h->level));
            EXPECT_EQ(hero->Energy, h->energy);
            EXPECT_EQ(hero->Gems, h->gems);
            EXPECT_EQ(lives, h->lives);
            EXPECT_EQ(position, h->playPosition);
            EXPECT_EQ(hero->ItemScreen->getNumberItem(32), 3);
            EXPECT_EQ(hero->ItemScreen->getNumberKey(57), 2);
            EXPECT_EQ(hero->ItemScreen->getNumberKey(60), 1);
        }
        freeHeroes();
        freeSprite(4);
        freeItemFrames();
        std::filesystem::remove(dataPath(file));
        useFrontEndTimer();
        initVESAMode(0x101);
        setVESAMode(0x101);
    }
}

TEST_F(LoadScreens, EmptyRowsTakeNoEnterAndBackReturnsToTheKeySelection)
{
    // A damaged file is an empty row as much as a missing one.
    fixtures::Bytes damaged = fixtures::save_file(saved(savedHero(2, 2, 1), {}));
    damaged[200] ^= 1;
    writeData("ZINDLE01.SAV", damaged);
    EXPECT_EQ(run(playLoadScreen1P, {kEnter, kUp, kEnter, kLeft, kEnter}), keySelectScreen1P);
    EXPECT_EQ(PlayerCPUPTR, nullptr);
    EXPECT_EQ(run(playLoadScreen2P, {kLeft, kRight, kLeft, kEnter}), keySelectScreen2P);
    EXPECT_NE(VESAScreenPTR, nullptr);
}

TEST_F(LoadScreens, TheOnePlayerScreenReadsTheFirstSetWhateverTheLastGameLeft)
{
    writeData("ZINDLE06.SAV", fixtures::save_file(saved(savedHero(2, 2, 1), savedHero(2, 2, 2))));
    CPUIsLive = FANIsLive = 1;  // as a two-player game leaves them after a quit
    EXPECT_EQ(run(playLoadScreen1P, {kEnter, kLeft, kEnter}), keySelectScreen1P);
    EXPECT_EQ(run(playLoadScreen2P, {kEnter}), loadStage2);
}

TEST_F(LoadScreens, RowsShowTheDigitsOfStageLevelAndGemsWithTheKerning)
{
    SaveSlot = new SAVEDATA[SaveSlotCount];
    std::memset(VESABackPTR, 0, VESAPictureSize);
    // The strip's glyphs as a person reads them, each by the x of its sprite (the glyph stands a
    // pixel in on its plate).
    auto columns = [] {
        std::vector<std::pair<int, char>> out;
        for (const fixtures::ReadGlyph& g : fixtures::read_glyphs(BackBuffer1PTR, 300, 25, fixtures::FrontEndInk))
            out.emplace_back(g.x - 1, g.c);
        return out;
    };
    struct Case {
        std::string name;  // the three stored bytes, zeros included
        int32_t stage, level, gems;
        std::vector<std::pair<int, char>> expected;
    };
    // Name "WIM": W at 10 (+2 after), I at 10+10+2-1 = 21 (-3 after), M at 18+10 = 28; then the
    // digits at 80 and 150 and the gems.
    const Case cases[] = {
        {"WIM", 7, 97, 5, {{10, 'W'}, {21, 'I'}, {28, 'M'}, {80, '6'}, {150, '6'}, {220, '5'}}},
        {"AL1", 4, 2, 42, {{9, 'A'}, {20, 'L'}, {29, '1'}, {80, '4'}, {150, '2'}, {215, '4'}, {225, '2'}}},
        {"C", 6, 5, 987, {{11, 'C'}, {80, '5'}, {150, '5'}, {210, '9'}, {220, '8'}, {230, '7'}}},
        // A zero byte draws nothing and moves no pen; the letter after it still shows.
        {std::string("A\0B", 3), 1, 1, 0, {{9, 'A'}, {19, 'B'}, {80, '1'}, {150, '1'}, {220, '0'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSlot[1] = SAVEDATA{};
        std::memcpy(SaveSlot[1].Name, c.name.data(), c.name.size());
        SaveSlot[1].FANLevel = c.level;
        SaveSlot[1].FANStage = c.stage;
        SaveSlot[1].FANGems = c.gems;
        drawLoadRow(1, false, false, 0);
        EXPECT_EQ(columns(), c.expected);
    }
    // Empty: EMPTY at its fixed places; highlighted glyphs bob by moveYdetail.
    SaveSlot[1] = SAVEDATA{};
    drawLoadRow(1, false, false, 0);
    EXPECT_EQ(columns(), (std::vector<std::pair<int, char>>{
                              {91, 'E'}, {99, 'M'}, {112, 'P'}, {123, 'T'}, {132, 'Y'}}));
    EXPECT_EQ((std::vector<int>{moveYdetail(0, 0), moveYdetail(8, 0), moveYdetail(16, 0), moveYdetail(0, 6),
                                moveYdetail(0, 8)}),
              (std::vector<int>{-1, 0, 1, 0, -1}));
    delete[] SaveSlot;
    SaveSlot = nullptr;
}

}  // namespace

namespace {

TEST_F(LoadScreens, EachSavedLevelRebuildsItsOwnClass)
{
    const std::pair<int32_t, std::pair<const std::type_info*, const std::type_info*>> levels[] = {
        {1, {&typeid(PlayerCPULevel1), &typeid(PlayerFANLevel1)}}, {2, {&typeid(PlayerCPULevel2), &typeid(PlayerFANLevel2)}},
        {3, {&typeid(PlayerCPULevel3), &typeid(PlayerFANLevel3)}}, {4, {&typeid(PlayerCPULevel4), &typeid(PlayerFANLevel4)}},
        {5, {&typeid(PlayerCPULevel5), &typeid(PlayerFANLevel5)}}, {97, {&typeid(PlayerCPULevelSp), &typeid(PlayerFANLevelSp)}},
    };
    for (const auto& [level, classes] : levels) {
        SCOPED_TRACE(level);
        SAVEDATA s;
        s.CPULevel = s.FANLevel = level;
        s.CPUStage = s.FANStage = 2;
        s.CPUEnergy = s.FANEnergy = s.CPULives = s.FANLives = 1;
        s.CPUPlayPosition = 1;
        s.FANPlayPosition = 2;
        if (!VESAScreenPTR)
            loadTitle();
        ASSERT_TRUE(restorableSlot(s, true));
        restoreSlot(s, true);
        EXPECT_EQ(MainProcessPTR, loadStage2);
        ASSERT_NE(PlayerCPUPTR, nullptr);
        ASSERT_NE(PlayerFANPTR, nullptr);
        EXPECT_EQ(typeid(*PlayerCPUPTR), *classes.first);
        EXPECT_EQ(typeid(*PlayerFANPTR), *classes.second);
        freeHeroes();
        freeSprite(4);
        freeItemFrames();
    }
    // A level or stage that restores nothing leaves the slot as good as empty.
    SAVEDATA bad;
    bad.CPULevel = 6;
    bad.CPUStage = 1;
    EXPECT_FALSE(restorableSlot(bad, false));
    bad.CPULevel = 2;
    bad.CPUStage = 5;
    EXPECT_FALSE(restorableSlot(bad, false));
    bad.CPUStage = 1;
    EXPECT_FALSE(restorableSlot(bad, true));  // two players need hero 2 as well
}

}  // namespace

namespace {

// Fillers (66 to 69) left in a key ring by a bar closed by a hit are saved with it; they cost
// the slot nothing and come back as no key.
TEST_F(LoadScreens, FillerKeysInASaveAreSkippedAndTheRealKeysLoad)
{
    SaveHero h = savedHero(2, 1, 1);
    h.codes.clear();
    h.amounts.clear();
    for (int32_t code = 50; code <= 69; ++code) {
        h.codes.push_back(code);
        h.amounts.push_back(code - 49);
    }
    writeData("ZINDLE01.SAV", fixtures::save_file(saved(h, {})));
    SaveSlot = new SAVEDATA[SaveSlotCount];
    ASSERT_EQ(loadSavedData(0, 0), 1);
    restoreSlot(SaveSlot[0], false);
    delete[] SaveSlot;
    SaveSlot = nullptr;
    ASSERT_NE(PlayerCPUPTR, nullptr);
    ItemSelectScreen& ring = *PlayerCPUPTR->ItemScreen;
    for (int code = 51; code <= 65; ++code)
        EXPECT_EQ(ring.getNumberKey(static_cast<char>(code)), code - 49) << code;
    for (int code = 66; code <= 69; ++code)
        EXPECT_EQ(ring.getNumberKey(static_cast<char>(code)), 0) << code;
    int nodes = 1;
    for (ItemNode* n = ring.CurKey->next; n != ring.CurKey && nodes < 40; n = n->next)
        ++nodes;
    EXPECT_EQ(nodes, 16);
}

}  // namespace
