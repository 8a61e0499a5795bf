// Ground for the effect tests: the drawing buffer and archives of the graphics tests, every bank
// and frame set the effects draw from filled through their loaders with pictures that name
// themselves (tests/fixtures/art/effect_art.h), and empty lists before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/files/frames.h"
#include "engine/actors/hero_pools.h"
#include "engine/files/sprites.h"
#include "engine/system/run_settings.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/timer.h"
#include "sound/kmx_mixer.h"
#include "tests/sound/card_fixture.h"
#include "tests/engine/actor_fakes.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/art/effect_art.h"

namespace effect_test {

constexpr int kSpriteSize = 4;  // every effect sprite is a 4 x 4 block

// Where each frame set's frames point in its bank (see effect_frame_sprite).
struct FrameSet {
    int bank;
    int first;
    int span;
    int frames;
};
constexpr FrameSet kItemFrames{4, 0, 614, 1412};
constexpr FrameSet kBossFrames{16, 7, 290, 1503};
constexpr FrameSet kSD1Frames{2, 11, 150, SD1FramePool};
constexpr FrameSet kSD2Frames{3, 13, 140, SD2FramePool};
constexpr FrameSet kBackFrames{14, 60, 150, 130};
constexpr FrameSet kFontFrames{5, 3, 47, 60};

inline int frameMark(const FrameSet& set, int f) { return fixtures::effect_mark(fixtures::effect_frame_sprite(f, set.first, set.span)); }

class EffectTest : public graphics_test::GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fakes::resetWorld();
        CurTimeCount = 0;
        allocateHeroPools();
        using fixtures::effect_sprites;
        archive(4, {effect_sprites(614, kSpriteSize, kSpriteSize), effect_sprites(252, kSpriteSize, kSpriteSize),
                    effect_sprites(HeroSpriteTableSize[3], kSpriteSize, kSpriteSize),
                    effect_sprites(300, kSpriteSize, kSpriteSize), effect_sprites(50, kSpriteSize, kSpriteSize)});
        loadSprite(0, 4);
        loadSprite(1, 14);
        loadSpritePlayer(2, 2, CPUSDSpritePTR, CPUSDSpritePoolSize);
        loadSpritePlayer(2, 3, FANSDSpritePTR, FANSDSpritePoolSize);
        loadSprite(3, 16);
        loadSprite(4, 5);
        auto nfs = [](const FrameSet& s) { return fixtures::effect_nfs_frames(s.frames, s.first, s.span); };
        auto mfm = [](const FrameSet& s) { return fixtures::effect_mfm_frames(s.frames, s.first, s.span); };
        archive(3, {nfs(kItemFrames), mfm(kBossFrames), nfs(kSD1Frames), nfs(kSD2Frames), nfs(kBackFrames),
                    mfm(kFontFrames)});
        loadNFSFrames(0, &ItemFrameInfo, &ItemFrame);
        loadMFMFrames(1, &BossFrameInfo, &BossFrame);
        loadNFSFramesPlayer(2, SD1FrameInfo, SD1Frame, SD1FramePool, SD1PartPool);
        loadNFSFramesPlayer(3, SD2FrameInfo, SD2Frame, SD2FramePool, SD2PartPool);
        loadNFSFrames(4, &BackFrameInfo, &BackFrame);
        loadMFMFrames(5, &FontFrameInfo, &FontFrame);
    }

    void TearDown() override
    {
        stopCard();
        fakes::resetWorld();
        freeItemFrames();
        freeBossFrames();
        freeBackFrames();
        freeFontFrames();
        for (int bank : {4, 5, 14, 16})
            freeSprite(bank);
        GraphicsTest::TearDown();
    }

    // A configured card with a sample of `bytes` bytes in each given effect slot: the length of
    // what a channel plays tells the sample.
    void startCard(const std::map<int, int>& slotBytes, pc::Presenter* presenter = nullptr)
    {
        pc::reset_machine(presenter);
        pc::sound_blaster_install();
        SBInitParam p = soundtest::cardParam(0x400, 22050, true);
        ASSERT_EQ(SBInit(&p), 1);
        card_ = true;
        for (int& slot : WavSlot)
            slot = -1;
        for (auto [slot, bytes] : slotBytes) {
            soundtest::TempFile wav(fixtures::wav_bytes(std::vector<uint8_t>(static_cast<size_t>(bytes), 200), 11025));
            WavSlot[slot] = SBLoadSampleFp(wav.file);
            ASSERT_GE(WavSlot[slot], 0);
        }
        SBPlay();
        SoundFlag = 1;
        Channel = 3;
    }
    void stopCard()
    {
        if (!card_)
            return;
        SoundFlag = 0;
        SBClose();
        pc::sound_blaster_remove();
        pc::dma_remove();
        card_ = false;
    }
    // The byte count of the sample a channel plays, 0 when it plays none.
    static int playing(int c)
    {
        const KMXChannel& ch = *KMXGetChannel(static_cast<uint8_t>(c));
        return SBCHISPLAYING(static_cast<unsigned char>(c)) != 0 ? static_cast<int>(ch.length) : 0;
    }

    // Wipes the drawing buffer back to the marker.
    void clearScreen() { screen.assign(screen.size(), graphics_test::kMarker); }

    // Pixels that differ from the marker.
    int touched() const
    {
        int n = 0;
        for (unsigned char p : screen)
            n += p != graphics_test::kMarker;
        return n;
    }

    // True when a sprite of this colour has its top-left corner at window (x, y) (unmirrored) or
    // its top-right corner there (mirrored).
    bool spriteAt(int x, int y, int mark, bool mirrored = false)
    {
        const int left = mirrored ? x - kSpriteSize + 1 : x;
        return px(left, y) == mark && px(left + kSpriteSize - 1, y + kSpriteSize - 1) == mark &&
               px(left - 1, y) != mark && px(left, y - 1) != mark;
    }

private:
    bool card_ = false;
};

}  // namespace effect_test
