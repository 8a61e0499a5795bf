// The final boss stage on the headless machine: the load and init steps run with the heroes
// chosen, then the intro, the fight (the boss frame loop's row 5) and the end scene stepped a pass
// at a time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "bosses/boss5/boss5_stage.h"
#include "bosses/boss5/ock_scripts.h"
#include "bosses/boss5/ocking.h"
#include "bosses/boss_stage.h"
#include "engine/actors/enemy_control.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_states.h"
#include "heroes/player.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/fixtures/dataset/bosses/dataset_boss5.h"
#include "tests/fixtures/art/title_order.h"

namespace boss5test {

using bosstest::kEnter, bosstest::kEsc, bosstest::kF12;

class Boss5Test : public bosstest::BossFixture {
protected:
    // A test that stops before the stage's way out leaves the pictures and the order to free.
    void TearDown() override
    {
        deleteBossOckStage();
        bosstest::BossFixture::TearDown();
    }
    void enterWith(bool cpu, bool fan, const std::string& script = "")
    {
        boot(script);
        bosstest::buildHeroes(true, true);
        CPUIsLive = cpu;
        FANIsLive = fan;
        initCurStateFuncPTR();
        bindKeyPresets();
        stagetest::loadAndInit(loadBossOckStage);
    }

    // ---- the intro ----
    void beginIntro()
    {
        beginOckIntro();
        introEnd_ = OckPass::Go;
        introResult_ = -1;
    }
    // Up to n passes; the pass that ends the intro takes its way out. Returns the passes run.
    int introTick(int n = 1)
    {
        int passes = 0;
        for (; passes < n && introEnd_ == OckPass::Go; ++passes)
            introEnd_ = ockIntroPass();
        if (introEnd_ != OckPass::Go && introResult_ < 0)
            introResult_ = endOckIntro(introEnd_);
        return passes;
    }
    OckPass introEnd() const { return introEnd_; }
    // Enter pressed and let go each other pass until the intro's talk is over.
    bool talkThroughIntro(int most = 20000)
    {
        for (int n = 0; n < most && introEnd_ == OckPass::Go; ++n) {
            const OckStageControl* c = intro();
            if (c == nullptr || c->step >= 14)
                break;
            n % 2 ? release(kEnter) : press(kEnter);
            introTick();
        }
        release(kEnter);
        const OckStageControl* c = intro();
        return c != nullptr && c->step == 14;
    }

    // ---- the fight ----
    void beginFight()
    {
        beginBossPlay(bossStageRow(5));
        fightEnd_ = BossPass::Go;
        fightLeft_ = false;
    }
    int fightTick(int n = 1)
    {
        int passes = 0;
        for (; passes < n && fightEnd_ == BossPass::Go; ++passes)
            fightEnd_ = bossPass(bossStageRow(5));
        if (fightEnd_ != BossPass::Go && !fightLeft_) {
            fightLeft_ = true;
            endBossPlay(bossStageRow(5), fightEnd_);
        }
        return passes;
    }
    BossPass fightEnd() const { return fightEnd_; }
    // Frames of play under seeded random keys of player 1, the heroes kept alive; the boss's
    // states are collected into `seen`.
    int seededFightFrames(int frames, unsigned seed, std::set<int>& seen)
    {
        return seededFrames(frames, seed, [this] { return fightTick(); }, [&] {
            seen.insert(BossOckPTR->CurState);
            return true;
        });
    }
    static void keepHeroesAlive()
    {
        for (Player* h : {static_cast<Player*>(PlayerCPUPTR), static_cast<Player*>(PlayerFANPTR)})
            if (h)
                h->Energy = std::max(h->Energy, 50);
    }

    // ---- the scripts ----
    template <class Script>
    static Script* script()
    {
        for (Enemycontrol* c = ControlList.head; c != nullptr; c = c->next)
            if (auto* s = dynamic_cast<Script*>(c))
                return s;
        return nullptr;
    }
    static OckStageControl* intro() { return script<OckStageControl>(); }

    // The boss moved to (x, y) at height z, in `state` at its first tick.
    static Ocking& boss(int x, int y, int z, char state)
    {
        Ocking& b = *BossOckPTR;
        b.X = x;
        b.Y = y;
        b.FixedX = x << 8;
        b.FixedY = y << 8;
        b.Z = z;
        b.CurState = state;
        b.NextState = 0;
        b.StateTime = 0;
        return b;
    }
    // Hero n (1 or 2) stood at (x, y) on the ground there, hittable.
    static Player* place(int n, int x, int y)
    {
        Player* h = placeHero(n, x, y);
        h->Attribute = 1;
        h->InAir = 0;
        return h;
    }
    // Runs the boss alone until it is in `state` (true) or `most` ticks have gone.
    static bool runBossUntil(char state, int most)
    {
        for (int n = 0; n < most; ++n) {
            if (BossOckPTR->CurState == state)
                return true;
            BossOckPTR->process();
        }
        return BossOckPTR->CurState == state;
    }

    // The pixels of a picture of the data set.
    static std::vector<unsigned char> picture(int (*pixel)(int, int))
    {
        std::vector<unsigned char> p;
        for (int y = 0; y < OckPictureHeight; ++y)
            for (int x = 0; x < OckPictureWidth; ++x)
                p.push_back(static_cast<unsigned char>(pixel(x, y)));
        return p;
    }
    static std::vector<unsigned char> back1() { return {Back1PTR, Back1PTR + OckPixels}; }

    // The order file in the data directory, replaced for a test and put back after it.
    static std::filesystem::path orderFile() { return stagetest::datasetDir() / "ockxy.dat"; }

private:
    OckPass introEnd_ = OckPass::Go;
    int introResult_ = -1;
    BossPass fightEnd_ = BossPass::Go;
    bool fightLeft_ = false;
};

}  // namespace boss5test
