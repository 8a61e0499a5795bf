// A stage ready to run headless under GoogleTest: the stage's machine (stage_machine.h) on a
// virtual PC with a scripted keyboard, the sound card when a test asks for it, and the load and
// init steps run for the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/run_settings.h"
#include "engine/sound_card.h"
#include "platform/devices/sound_blaster.h"
#include "platform/present/headless_presenter.h"
#include "tests/world/stage_machine.h"

namespace stagetest {

// Runs the load and init steps of a stage; the play step is the test's to call.
inline void loadAndInit(char (*load)())
{
    MainProcessPTR = load;
    ASSERT_EQ((*MainProcessPTR)(), 1);  // load
    ASSERT_EQ((*MainProcessPTR)(), 1);  // init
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

    std::unique_ptr<pc::Presenter> presenter_;
    bool booted_ = false;
    bool sound_ = false;
};

}  // namespace stagetest
