// A stage's worth of effects run headless on the virtual PC: a hero standing in the rain from a
// light shower into the storms, a long shake every 300 ticks and a waiting talk box closed by
// Enter. The run is the same every time, the shakes show their band on screen and the rain's
// samples play on their channels.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/input/keyboard.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "tests/engine/machine_fixture.h"
#include "tests/fixtures/art/stage_scenery.h"
#include "tests/fixtures/images/zmap_writer.h"
#include "tests/world/effects/effect_fixture.h"
#include "world/effects/quake.h"
#include "scripts/stage3/rain.h"
#include "world/effects/talk_box.h"
#include "play/show_list.h"

namespace {

using effect_test::EffectTest;

constexpr int kTicks = 2500;
constexpr int kRainBytes = 800, kStormBytes = 2400;  // the rain sample ends every few ticks
constexpr int kEnterTick = 700;

struct Recording {
    std::vector<uint64_t> hashes;
    std::set<std::pair<int, int>> heard;  // (channel, sample bytes)
    int rainStarts = 0;                   // times channel 0 went from silent to the rain sample
    int talkClosedAt = -1;
    std::vector<int> bandTicks;  // ticks whose bottom screen row shows the shake band
};

uint64_t hashOf(const uint8_t* p, size_t n)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

class EffectsRun : public EffectTest {
protected:
    void TearDown() override
    {
        changeTime(0xFFFF);
        exitTimer();
        deleteZTileMap();
        g_WindBlows = 0;
        EffectViewX = 0;
        KeyCode[28] = 0;
        EffectTest::TearDown();
    }

    Recording run()
    {
        Recording r;
        fakes::resetWorld();
        g_WindBlows = 0;
        EffectViewX = 0;
        srand(1);
        startCard({{60, kRainBytes}, {61, kStormBytes}}, &clock_);
        // The data set's pictures of the scenery and the talk font, and a flat floor.
        archive(3, {fixtures::scenery_frames(), fixtures::effect_font_frames()});
        archive(4, {fixtures::scenery_sprites(), fixtures::effect_font_bank(), fixtures::effect_item_bank()});
        archive(5, {fixtures::zmap(80, 40, 100, std::vector<fixtures::ZCell>(80 * 40, fixtures::flat_cell(0)))});
        freeBackFrames();
        freeFontFrames();
        for (int bank : {4, 5, 14})
            freeSprite(bank);
        loadNFSFrames(0, &BackFrameInfo, &BackFrame);
        loadMFMFrames(1, &FontFrameInfo, &FontFrame);
        loadSprite(0, 14);
        loadSprite(1, 5);
        loadSprite(2, 4);
        loadZTileMap(0);
        setVGAMode(0x13);
        initTimer();
        changeTime(Timer_Value[5]);
        CurTimeCount = OldTimeCount = 0;
        ViewX = 0;
        ViewY = 130;

        fakes::FakeCPU hero;
        hero.X = 160;
        hero.Y = 120;
        PlayerCPUPTR = &hero;
        CPUIsLive = 1;
        char talkDone = 0;
        EffectList.addActor(new EffectRainServer(1));
        bool rainWasPlaying = false;
        for (int tick = 0; tick < kTicks; ++tick) {
            if (tick % 300 == 0)
                EffectList.addActor(new EffectQuake(2));
            if (tick == 50)
                EffectList.addActor(new TalkBox(112, 9000, 16, 0, 9, 5, &talkDone, 1));
            if (tick == kEnterTick)
                KeyCode[28] = 1;
            EffectList.processList();
            if (r.talkClosedAt < 0 && tick > 50 && talkDone == 1)
                r.talkClosedAt = tick;
            ShowList.sortList();
            for (int row = 0; row < SCRHeight; ++row)  // the tile map's place
                std::memset(VirtualBuffer + row * SCREEN_STRIDE, 16 + row / 25, 320);
            ShowList.showList();
            bltViewPage(EffectViewX);
            pc::VideoFrame f = pc::video_frame();
            r.hashes.push_back(hashOf(f.pixels, static_cast<size_t>(f.width) * f.height));
            int band = 0;
            for (int x = 0; x < 320; ++x)
                band += f.pixels[199 * 320 + x] == 104;
            if (band > 280)
                r.bandTicks.push_back(tick);
            DELAY(1);
            for (int c : {0, 3})
                if (int bytes = playing(c); bytes != 0)
                    r.heard.insert({c, bytes});
            const bool rainPlaying = playing(0) == kRainBytes;
            r.rainStarts += rainPlaying && !rainWasPlaying;
            rainWasPlaying = rainPlaying;
        }
        EffectList.delList();
        PlayerCPUPTR = nullptr;
        CPUIsLive = 0;
        changeTime(0xFFFF);
        exitTimer();
        stopCard();
        return r;
    }

    enginetest::VirtualClock clock_;
};

TEST_F(EffectsRun, RainShakesAndTalkPlayTheSameEveryTimeAndSoundOnTheirChannels)
{
    const Recording first = run();
    const Recording second = run();
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.heard, second.heard);
    // From the steady rain on, the picture changes every tick.
    int still = 0;
    for (size_t t = 1400; t < first.hashes.size(); ++t)
        still += first.hashes[t] == first.hashes[t - 1];
    EXPECT_EQ(still, 0);

    // The rain sample on channel 0 and the storm's thunder on channel 3, nothing else there.
    EXPECT_EQ(first.heard, (std::set<std::pair<int, int>>{{0, kRainBytes}, {3, kStormBytes}}));
    EXPECT_GT(first.rainStarts, 20);

    EXPECT_EQ(first.talkClosedAt, kEnterTick);
    EXPECT_EQ(KeyCode[28], 0);

    // Every tick of every long shake with a non-zero row shows the band at the bottom of the
    // screen, and no other tick does.
    std::vector<int> expected;
    for (int quake = 0; quake < kTicks; quake += 300)
        for (int step : {2, 4, 5, 6, 9, 10, 12, 13, 15})
            expected.push_back(quake + step);
    EXPECT_EQ(first.bandTicks, expected);
}

}  // namespace
