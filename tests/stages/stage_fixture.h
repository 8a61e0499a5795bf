// A stage ready to run headless under GoogleTest: the stage's machine (stage_machine.h) on a
// virtual PC with a scripted keyboard, the sound card when a test asks for it, and the load and
// init steps run for the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_card.h"
#include "heroes/hero_graphics.h"
#include "heroes/player.h"
#include "platform/devices/sound_blaster.h"
#include "platform/present/headless_presenter.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/play/stage_machine.h"
#include "play/stage_module.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace stagetest {

// Runs the load and init steps of a stage; the play step is the test's to call.
inline void loadAndInit(char (*load)())
{
    MainProcessPTR = load;
    ASSERT_EQ((*MainProcessPTR)(), 1);  // load
    ASSERT_EQ((*MainProcessPTR)(), 1);  // init
}

// Empties the lists of what the stage's placement built, for stories that want the bare stage;
// with `keepScenery`, the scenery and effect lists stay as placed: rocks, statues, gates and the
// ground they raise, and any script the placement put among the effects.
inline void clearPlacedObjects(bool keepScenery = false)
{
    EnemyList.delList();
    Enemy2List.delList();
    ItemList.delList();
    if (!keepScenery) {
        EffectList.delList();
        BackList.delList();
    }
    ControlList.delList();
}

// Enters the bare stage 1 (its placed objects gone) with the heroes the test has placed: no entry
// row, so they stay where the test put them, and the view is centred on (x, y).
inline void enterStage1At(int x, int y)
{
    StartPoint = 7;
    loadAndInit(loadStage1);
    clearPlacedObjects();
    ViewX = x - 160;
    ViewY = y - 100;
}

// A stage on the headless machine, with keys from an input script.
class StageTest : public ::testing::Test {
protected:
    // Boots the machine with the given input script (see the headless presenter).
    void boot(const std::string& script = "")
    {
        pc::HeadlessOptions options;
        options.input_text = script;
        presenter_ = pc::make_headless_presenter(options);
        pc::reset_machine(presenter_.get());
        startGame();
        booted_ = true;
    }
    // Boots and puts a new `Hero` (made from `args`) in play alone as hero 1, with hero 1's
    // pictures and status as a new game sets them up.
    template <class Hero, class... Args>
    Hero* bootWithHeroOne(Args... args)
    {
        boot();
        loadHeroGraphics(1, 1);
        PlayerCPU::PlayPosition = 1;
        PlayerCPU::PlayerNumber = 3;
        auto* hero = new Hero(args...);
        PlayerCPUPTR = NextPlayerCPUPTR = hero;
        CPUIsLive = 1;
        PlayMODE = 1;
        return hero;
    }
    // The end of such a run: hero 1 gone and out of play, the machine stopped.
    void endWithHeroOne(PlayerCPU* hero)
    {
        delete hero;
        PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        TearDown();
    }
    // The sound library on the virtual Sound Blaster, as start-up brings it up from a card setting.
    void startSound()
    {
        pc::sound_blaster_install();
        SBParam = {};
        SBParam.Port = 0x220;
        SBParam.Irq = 5;
        SBParam.Dma = 1;
        SBParam.Version = 0x400;
        SBParam.MixFreq = 22050;
        SBParam.Channels = 16;
        SBParam.MixMode = 1;
        SBParam.TotalSample = 100;
        SoundFlag = 1;
        startSoundCard();
        sound_ = true;
    }
    void TearDown() override
    {
        if (sound_)
            shutdownSoundCard();
        sound_ = false;
        SoundFlag = 0;
        if (booted_)
            stopGame();
        booted_ = false;
    }
    // The machine must not keep this test's presenter once it is gone: a later test in the same
    // process that touches a port would reach the freed one.
    ~StageTest() override
    {
        if (presenter_)
            pc::reset_machine(nullptr);
    }

    std::unique_ptr<pc::Presenter> presenter_;
    bool booted_ = false;
    bool sound_ = false;
};

// A normal stage that the test steps a few passes of the real frame loop at a time, with keys
// pressed and released between the steps:
//   boot(); buildHeroes(...); enter(1); <place objects>; tick(10); press(0x58); tick(1); ...
// `Machine` is the test that runs the machine: headless here, the SDL window in stage_window.h.
template <class Machine>
class StagePassesOn : public Machine {
protected:
    // Runs the load and init steps of normal stage `number` (0, 1, 2, 3, 4, 6 or 7). The first
    // tick draws the first picture, so objects placed before it are in it.
    void enter(int number) { enter(stageModule(number)); }
    // The same for any descriptor of the stage module (a stage outside the numbered ones).
    void enter(const StageModule& module)
    {
        stage_ = &module;
        ASSERT_EQ(loadStageModule(*stage_), 1);
        ASSERT_EQ(initStageModule(*stage_), 1);
        begun_ = false;
        left_ = false;
        end_ = StagePass::Go;
    }
    // Up to n passes of the frame loop (a paused pass counts as one); a pass that ends the stage
    // takes its way out at once (MainProcessPTR then names the next state). Returns the passes
    // run.
    int tick(int n = 1)
    {
        if (!begun_) {
            beginStagePlay(*stage_);
            begun_ = true;
        }
        int passes = 0;
        for (; passes < n && end_ == StagePass::Go; ++passes)
            end_ = stagePass(*stage_);
        if (end_ != StagePass::Go && !left_) {
            left_ = true;
            endStagePlay(*stage_, end_);
        }
        return passes;
    }
    // How the stage ended; Go while it runs.
    StagePass end() const { return end_; }
    // Set-1 scan codes as the keyboard sends them. The keyboard interrupt comes at the next port
    // access; a look at the controller's status makes it come before the next pass.
    static void press(uint8_t scan) { send(scan); }
    static void release(uint8_t scan) { send(static_cast<uint8_t>(scan | 0x80)); }

private:
    static void send(uint8_t byte)
    {
        pc::keyboard_push(byte);
        pc_inb(0x64);
    }

    const StageModule* stage_ = nullptr;
    bool begun_ = false, left_ = false;
    StagePass end_ = StagePass::Go;
};
class StageFixture : public StagePassesOn<StageTest> {};

}  // namespace stagetest
