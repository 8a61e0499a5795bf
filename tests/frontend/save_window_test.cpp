// The save zone and the one-player load screen in the SDL window on a private X display, on the
// data set: a name typed into the window is saved and the load screen, driven by the window's
// keys, restores the game; a game controller moves the load screen's cursor and loads with its
// button.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/system/run_settings.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/game_start.h"
#include "frontend/menus/hero_select.h"
#include "frontend/saves/load_screens.h"
#include "frontend/saves/save_files.h"
#include "frontend/saves/save_zone.h"
#include "frontend/menus/title_screen.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "platform/present/sdl_presenter.h"
#include "tests/fixtures/files/archive_writer.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/fixtures/art/title_order.h"
#include "tests/stages/stage_window.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {

// The window's presenter with a look-in whenever the program idles, on the main thread: where
// the test watches the screens it cannot step, and moves the controller.
class WatchedPresenter final : public pc::Presenter {
public:
    WatchedPresenter(pc::Presenter& inner, std::function<void()> watch) : inner_(inner), watch_(std::move(watch)) {}
    bool is_headless() const override { return inner_.is_headless(); }
    uint64_t now_ns() override { return inner_.now_ns(); }
    void charge(uint64_t ns) override { inner_.charge(ns); }
    void poll() override { inner_.poll(); }
    void idle_until(uint64_t deadline) override
    {
        watch_();
        inner_.idle_until(deadline);
    }
    void shutdown() override { inner_.shutdown(); }

private:
    pc::Presenter& inner_;
    std::function<void()> watch_;
};

class SaveWindow : public stagetest::StageWindowTest {
protected:
    void SetUp() override
    {
        StageWindowTest::SetUp();
        if (!started_)
            return;
        removeSaves();
        fixtures::archive_save((stagetest::datasetDir() / "titlexy.dat").string(),
                               fixtures::title_order_file(fixtures::title_order()));
        initCurStateFuncPTR();
        resetStageFlags();
    }
    void TearDown() override
    {
        if (started_) {
            pc::set_presenter(presenter_.get());
            pc::sdl_virtual_stick(*presenter_, false, 0, 0, 0);
            JoystickEnable = 0;
            if (VESAScreenPTR)
                deleteTitle();
            removeSaves();
            std::filesystem::remove(stagetest::datasetDir() / "titlexy.dat");
        }
        StageWindowTest::TearDown();
    }
    static void removeSaves()
    {
        for (int k = 0; k < 5; ++k)
            std::filesystem::remove(stagetest::datasetDir() / saveFileName(k, false));
    }
    // Runs `screen` with the window's presenter watched by `watch`.
    char runWatched(char (*screen)(), std::function<void()> watch)
    {
        WatchedPresenter watched(*presenter_, std::move(watch));
        pc::set_presenter(&watched);
        const char result = screen();
        pc::set_presenter(presenter_.get());
        return result;
    }
    // Keys typed into the window, each held a good part of a second as a hand would: the screens
    // look at the keys once a pass, and a busy machine may run a pass late.
    void type(const std::string& keys)
    {
        std::string strokes;
        std::string key;
        for (size_t i = 0; i <= keys.size(); ++i) {
            if (i < keys.size() && keys[i] != ' ') {
                key += keys[i];
                continue;
            }
            if (!key.empty())
                strokes += " keydown " + key + " sleep 0.3 keyup " + key + " sleep 0.3";
            key.clear();
        }
        run_in_background("xdotool search --name \"" + xdisplay::window_title() + "\" windowfocus --sync" + strokes);
    }
    // Should the window's input be lost, a screen would wait for ever: past `deadline` seconds
    // from `start` the test presses the way out itself (Left, then Enter on the back label; Esc
    // in the zone), so the test fails instead of hanging.
    static void giveUpAfter(uint64_t start, double deadline, bool zone)
    {
        if (start == 0 || since(start) < deadline)
            return;
        if (zone)
            setKey(1, 1);
        else
            setKey(since(start) < deadline + 0.5 ? 75 : 28, 1);
    }
    // Seconds since `start`, on the wall clock the window runs on.
    static double since(uint64_t start) { return (pc_time_us() - start) / 1e6; }
    // Back to the title by the game's own way out of a game, which leaves its buffers in the
    // menus' mode for the load screens.
    static void toTheTitle()
    {
        ASSERT_EQ(deletePlayer(), 1);
        ASSERT_EQ(initVESAMode(), 1);
        ASSERT_EQ(loadTitle(), 1);
    }
};

TEST_F(SaveWindow, ANameTypedIntoTheZoneIsSavedAndTheLoadScreenRestoresTheGameByKeys)
{
    stagetest::buildHeroes(true, false);
    CurStage = 1;
    PlayerCPUPTR->Gems = 55;
    PlayerCPUPTR->Energy = 20;
    PlayerCPUPTR->ItemScreen->addItem(32, 4);

    // The keys come once the zone's frames run (after its fades), whatever the machine's load;
    // Esc once the saved row has been seen.
    const std::filesystem::path file = stagetest::datasetDir() / "ZINDLE01.SAV";
    xdisplay::Screenshot opened, saved;
    uint64_t writtenAt = 0, framesAt = 0;
    ASSERT_EQ(loadSaveZone(), 1);
    ASSERT_EQ(initSaveZone(), 1);
    ASSERT_EQ(runWatched(playSaveZone,
                         [&] {
                             if (opened.width == 0 && SaveCount > 10) {
                                 framesAt = pc_time_us();
                                 opened = photograph();
                                 type("Return a b c Return");
                             }
                             if (writtenAt == 0 && std::filesystem::exists(file))
                                 writtenAt = pc_time_us();
                             if (writtenAt != 0 && saved.width == 0 && since(writtenAt) > 0.5) {
                                 saved = photograph();
                                 type("Escape");
                             }
                             giveUpAfter(framesAt, 30, true);
                         }),
              1);
    ASSERT_EQ(MainProcessPTR, deleteSaveZone);
    ASSERT_EQ(deleteSaveZone(), 1);
    EXPECT_EQ(MainProcessPTR, loadStage1);
    std::ifstream in(file, std::ios::binary);
    const fixtures::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SAVEDATA record;
    ASSERT_TRUE(parseSaveData(bytes.data(), bytes.size(), record));
    EXPECT_STREQ(record.Name, "ABC");
    EXPECT_EQ(record.CPUGems, 55);
    // Row 1 of the zone went from EMPTY to the saved name and figures.
    ASSERT_GT(saved.width, 0);
    EXPECT_GT(xdisplay::changed_in(opened, saved, 40, 62, 230, 82), 100) << "the window shows the saved row";

    // Back at the title, Enter typed into the load screen's window restores slot 1.
    toTheTitle();
    uint64_t openedAt = 0;
    bool typed = false;
    ASSERT_EQ(runWatched(playLoadScreen1P,
                         [&] {
                             if (openedAt == 0 && SaveSlot != nullptr)
                                 openedAt = pc_time_us();
                             if (openedAt != 0 && !typed && since(openedAt) > 2) {
                                 type("Return");
                                 typed = true;
                             }
                             giveUpAfter(openedAt, 15, false);
                         }),
              1);
    EXPECT_EQ(MainProcessPTR, loadStage1);
    EXPECT_EQ(StartPoint, 2);
    ASSERT_NE(PlayerCPUPTR, nullptr);
    EXPECT_EQ(PlayerCPUPTR->Gems, 55);
    EXPECT_EQ(PlayerCPUPTR->Energy, 20);
    EXPECT_EQ(PlayerCPUPTR->ItemScreen->getNumberItem(32), 4);
}

TEST_F(SaveWindow, AGameControllerMovesTheLoadScreensCursorAndLoadsWithItsButton)
{
    fixtures::SaveFile s;
    std::memcpy(s.name, "PAD", 4);
    s.cpu.level = 2;
    s.cpu.energy = 30;
    s.cpu.gems = 7;
    s.cpu.lives = 3;
    s.cpu.stage = 1;
    s.cpu.codes = {50};
    s.cpu.amounts = {0};
    s.cpu.playPosition = 1;
    // Slot 2 holds the game; slot 1 is empty.
    ASSERT_TRUE(fixtures::archive_save((stagetest::datasetDir() / saveFileName(1, false)).string(), fixtures::save_file(s)));
    toTheTitle();
    // A controller plugged in and calibrated, at rest. The stick is read by timing the game port,
    // and a host that stalls the program in the middle of a read (a machine busy with other
    // tests) reads it short, as far as 0: the limits take only down as a push, so a short read
    // pushes nothing while the stick rests.
    JoystickEnable = 1;
    Joy0_minx = Joy0_miny = 0;
    Joy0_maxx = 255;
    Joy0_maxy = 160;
    pc::sdl_virtual_stick(*presenter_, true, 0, 0, 0);
    xdisplay::run_for(300);

    // The hand on the controller, by the time since the screen opened: the button on the empty
    // slot 1 (nothing happens there), down to slot 2, the button. The screen reads the stick once
    // a pass: the button is held a good part of a second, the push down briefly, so that a short
    // read while it is held cannot count as a second push.
    struct Step {
        double at;
        int y;
        unsigned buttons;
    };
    const Step steps[] = {{2.0, 0, 1}, {2.5, 0, 0}, {3.2, 32767, 0}, {3.45, 0, 0}, {4.2, 0, 1}};
    size_t next = 0;
    uint64_t openedAt = 0;
    xdisplay::Screenshot onSlot1, onSlot2;
    bool stickSeen = false;  // the button reached the game port
    ASSERT_EQ(runWatched(playLoadScreen1P,
                         [&] {
                             if (openedAt == 0 && SaveSlot != nullptr)
                                 openedAt = pc_time_us();
                             if (openedAt == 0)
                                 return;
                             giveUpAfter(openedAt, 15, false);
                             stickSeen = stickSeen || _J0AS != 0;
                             if (onSlot1.width == 0 && since(openedAt) > 2.8)
                                 onSlot1 = photograph();
                             if (onSlot2.width == 0 && since(openedAt) > 3.9)
                                 onSlot2 = photograph();
                             if (next < std::size(steps) && since(openedAt) > steps[next].at) {
                                 pc::sdl_virtual_stick(*presenter_, true, 0, steps[next].y, steps[next].buttons);
                                 ++next;
                             }
                         }),
              1);
    EXPECT_TRUE(stickSeen) << "the controller's button never reached the game port";
    // The first press came on the empty slot and loaded nothing; the second loaded slot 2.
    EXPECT_GT(since(openedAt), 4.2);
    EXPECT_EQ(MainProcessPTR, loadStage1);
    ASSERT_NE(PlayerCPUPTR, nullptr);
    EXPECT_EQ(PlayerCPUPTR->Level, 2);
    EXPECT_EQ(PlayerCPUPTR->Gems, 7);
    // The highlighted row moved in the window.
    ASSERT_GT(onSlot2.width, 0);
    EXPECT_GT(xdisplay::changed_in(onSlot1, onSlot2, 0, 0, 320, 200), 100) << "the window shows the cursor move";
}

}  // namespace
