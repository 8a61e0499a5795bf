// Ground for the title and menu screens: a fresh machine at the 80 Hz menu rate in the VESA mode,
// the front end's data written by the fixture kit, key taps scripted by machine time, and a
// runner of the state chain that records every state it enters.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/files/archives.h"
#include "engine/audio/cd_audio.h"
#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "engine/video/vesa.h"
#include "frontend/flow/game_flow.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/menus/title_screen.h"
#include "heroes/player.h"
#include "platform/devices/cdrom.h"
#include "platform/machine.h"
#include "sound/sound.h"
#include "tests/engine/cutscene_harness.h"
#include "tests/engine/test_card.h"
#include "tests/fixtures/files/config_writer.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/art/front_end_art.h"
#include "tests/fixtures/images/pcx_writer.h"
#include "tests/fixtures/art/title_order.h"
#include "tests/fixtures/audio/wav_writer.h"

namespace frontendtest {

using State = char (*)();

// Scan codes the tests press; 0 stands for a stick button.
constexpr uint8_t kEnter = 28, kSpace = 57, kEsc = 1, kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr uint8_t kStickButton = 0;

// A key pressed at `ms` after its state began and held for `holdMs`, or a stick button when
// `key` is 0.
struct Tap {
    int ms;
    uint8_t key;
    int holdMs = 100;
    int done = 0;   // 1 pressed, 2 released
};

// The front end's archives as the harness writes them: archive 1 holds flat palettes (entry n
// all colour n mod 64) with the front-end pictures and calibration screens at their numbers;
// archive 2 a 2000-byte sample at every entry; archives 3 and 4 the label frames and menu sprites.
inline std::vector<fixtures::Bytes> frontEndArchive1()
{
    static const std::vector<fixtures::Bytes> entries = [] {
        std::vector<fixtures::Bytes> e;
        for (int n = 0; n <= 104; ++n)
            e.push_back(cutscenetest::flatPalette(static_cast<uint8_t>(n % 64)));
        for (auto& [entry, picture] : fixtures::front_end_pictures())
            e[entry] = picture;
        for (int n : {32, 33})
            e[n] = fixtures::pcx_file(320, 200, std::vector<uint8_t>(320 * 200, 104));
        return e;
    }();
    return entries;
}

inline std::vector<fixtures::Bytes> frontEndSamples()
{
    std::vector<fixtures::Bytes> e(98);
    for (auto& s : e)
        s = fixtures::wav_bytes(std::vector<uint8_t>(2000, 150), 11025);
    return e;
}
inline std::vector<fixtures::Bytes> frontEndLabelFrames()
{
    std::vector<fixtures::Bytes> e(96);
    e[94] = e[95] = fixtures::front_end_frames();
    return e;
}
inline std::vector<fixtures::Bytes> frontEndMenuSprites()
{
    std::vector<fixtures::Bytes> e(98);
    e[96] = e[97] = fixtures::front_end_sprites();
    return e;
}
inline const fixtures::Bytes& titleOrderFile()
{
    static const fixtures::Bytes file = fixtures::title_order_file(fixtures::title_order());
    return file;
}

class FrontEndTest : public cutscenetest::CutsceneTest {
protected:
    void SetUp() override
    {
        CutsceneTest::SetUp();
        archive(1, frontEndArchive1());
        archive(2, frontEndSamples());
        archive(3, frontEndLabelFrames());
        archive(4, frontEndMenuSprites());
        writeData("titlexy.dat", titleOrderFile());
        writeData("zindle.cfg", fixtures::config_bytes(fixtures::ConfigRecord{}));
        SoundFlag = 0;
        CDMusicFlag = 0;
        JoystickEnable = 0;
        Language = 0;
        FrameRate = 1;
        FrameCount = 60;
        MultiScroll = 1;
        SoundVolume = 90;
        MusicVolume = 90;
        ControlType = 0;
        Control1PType = 3;
        Control2PType = 2;
        initKey();
        initTimer();
        changeTime(14914);
        CurTimeCount = OldTimeCount = 0;
        initVESAMode(0x101);
        setVESAMode(0x101);
        recorder_.recording = true;
        recorder_.probes = {{0, 0}};
        recorder_.onIdle = [this](const std::vector<cutscenetest::Shot>&) {
            runScript();
            if (watch)
                watch();
        };
    }

    void TearDown() override
    {
        recorder_.recording = false;
        if (VESAScreenPTR)
            deleteTitle();
        exitKey();
        changeTime(0xFFFF);
        exitTimer();
        pc::gameport_set(false, 0, 0, 0);
        if (cardRunning_) {
            SoundFlag = 0;
            enginetest::stopTestCard();
        }
        if (CDMusicFlag)
            cdRelease();
        CDMusicFlag = 0;
        CutsceneTest::TearDown();
    }

    // Taps of the state with this index in the chain (0 = the first state run).
    void script(size_t stateIndex, std::vector<Tap> taps) { taps_[stateIndex] = std::move(taps); }
    // Taps of the state about to run when the test calls a state itself.
    void scriptNow(std::vector<Tap> taps)
    {
        current_ = kDirect;
        stateStart_ = pc_time_us();
        taps_[kDirect] = std::move(taps);
    }
    // Taps one after the other, `gapMs` apart, from `fromMs` on.
    static std::vector<Tap> taps(int fromMs, std::vector<uint8_t> keys, int gapMs = 250)
    {
        std::vector<Tap> out;
        for (uint8_t k : keys) {
            out.push_back({fromMs, k});
            fromMs += gapMs;
        }
        return out;
    }

    // Runs the chain from `first` until a state returns 0 or hands over to a state in `stopAt`
    // (not run). Returns the states run; `lastResult` keeps the last return value.
    std::vector<State> runChain(State first, std::vector<State> stopAt = {})
    {
        std::vector<State> trace;
        MainProcessPTR = first;
        for (int guard = 0; guard < 40; ++guard) {
            State s = MainProcessPTR;
            for (State stop : stopAt)
                if (s == stop)
                    return trace;
            current_ = trace.size();
            trace.push_back(s);
            stateStart_ = pc_time_us();
            lastResult = s();
            releaseAll();
            if (!lastResult)
                break;
        }
        return trace;
    }

    // The stick as the menus read it: centred, calibrated, with buttons pressed by taps.
    void plugStick()
    {
        JoystickEnable = 1;
        Joy0_minx = Joy0_miny = 40;
        Joy0_maxx = Joy0_maxy = 120;
        pc::gameport_set(true, 0, 0, 0);
    }

    // A file of the data directory as it is now.
    fixtures::Bytes dataFile(const std::string& name) const
    {
        std::ifstream in(dataPath(name), std::ios::binary);
        return fixtures::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // A Sound Blaster with the sound library running on it, and sound on.
    void startCard()
    {
        ASSERT_TRUE(enginetest::startTestCard());
        cardRunning_ = true;
        SoundFlag = 1;
    }

    // A disc in the drive with its track table read, and music on.
    void insertDisc()
    {
        std::string sheet = fixtures::disc_save(data_.string(), "GAME", {{.audio = false}, {}, {}});
        ASSERT_TRUE(pc::cdrom().insert(sheet));
        ASSERT_EQ(cdCheckInstall(), 1);
        cdGetDiskInfo();
        CDMusicFlag = 1;
    }

    // The screen's rectangle, row by row.
    static std::vector<uint8_t> screenRect(int x, int y, int w, int h)
    {
        pc::VideoFrame f = pc::video_frame();
        std::vector<uint8_t> out;
        for (int r = y; r < y + h; ++r)
            out.insert(out.end(), f.pixels + r * f.width + x, f.pixels + r * f.width + x + w);
        return out;
    }
    static std::vector<uint8_t> pictureRect(const fixtures::FrontEndPicture& p, int x, int y, int w, int h)
    {
        std::vector<uint8_t> out;
        for (int r = y; r < y + h; ++r)
            out.insert(out.end(), p.pixels.begin() + r * p.width + x, p.pixels.begin() + r * p.width + x + w);
        return out;
    }

    // Machine time at which the running state began, and its index in the chain.
    uint64_t stateStart() const { return stateStart_; }
    size_t stateIndex() const { return current_; }

    char lastResult = 1;
    // Runs at every wait of the program, after the scripted taps.
    std::function<void()> watch;

private:
    void runScript()
    {
        auto it = taps_.find(current_);
        if (it == taps_.end())
            return;
        const uint64_t now = pc_time_us() - stateStart_;
        for (Tap& t : it->second) {
            const uint64_t down = static_cast<uint64_t>(t.ms) * 1000;
            if (t.done == 0 && now >= down) {
                press(t.key, true);
                t.done = 1;
            } else if (t.done == 1 && now >= down + static_cast<uint64_t>(t.holdMs) * 1000) {
                press(t.key, false);
                t.done = 2;
            }
        }
    }
    // Keys a state left held are let go before the next state starts.
    void releaseAll()
    {
        for (auto& [index, list] : taps_)
            for (Tap& t : list)
                if (t.done == 1) {
                    press(t.key, false);
                    t.done = 2;
                }
    }
    static void press(uint8_t key, bool down)
    {
        if (key == 0)
            pc::gameport_set(true, 0, 0, down ? 2 : 0);
        else
            pc::keyboard_push(static_cast<uint8_t>(down ? key : key | 0x80));
    }

    static constexpr size_t kDirect = 1000;
    bool cardRunning_ = false;
    std::map<size_t, std::vector<Tap>> taps_;
    size_t current_ = 0;
    uint64_t stateStart_ = 0;
};

}  // namespace frontendtest
