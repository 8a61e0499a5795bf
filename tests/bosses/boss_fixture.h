// A boss stage on the headless machine, stepped a few passes of the real boss frame loop at a
// time: boot(); buildHeroes(...); enter(); tick(10); press(0x58); tick(1); ...
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "bosses/boss1.h"
#include "bosses/boss2/boss2_script.h"
#include "bosses/boss_modules.h"
#include "bosses/boss_stage.h"
#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "frontend/menus/key_selection.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "heroes/player.h"
#include "objects/items/item_base.h"
#include "tests/stages/stage_fixture.h"

namespace bosstest {

using stagetest::buildHeroes;

// The scan codes the boss stages' tests press.
constexpr uint8_t kEnter = 0x1C, kEsc = 0x01, kF2 = 0x3C, kF4 = 0x3E, kF8 = 0x42, kF12 = 0x58;

class BossFixture : public stagetest::StageTest {
protected:
    // The load and init steps of a boss stage (stage 1 unless named); the row may be replaced for
    // a test.
    void enter(const BossStageRow& row = bossStageRow(1), char (*load)() = loadBoss1Stage)
    {
        row_ = row;
        bindKeyPresets();
        MainProcessPTR = load;
        ASSERT_EQ((*MainProcessPTR)(), 1);
        ASSERT_EQ((*MainProcessPTR)(), 1);
        begun_ = left_ = false;
        end_ = BossPass::Go;
    }
    // Up to n passes; a pass that ends the stage takes its way out at once. Returns the passes.
    int tick(int n = 1)
    {
        if (!begun_) {
            beginBossPlay(row_);
            begun_ = true;
        }
        int passes = 0;
        for (; passes < n && end_ == BossPass::Go; ++passes)
            end_ = bossPass(row_);
        if (end_ != BossPass::Go && !left_) {
            left_ = true;
            result_ = endBossPlay(row_, end_);
        }
        return passes;
    }
    BossPass end() const { return end_; }
    // One pass; false once the stage has ended.
    bool playOn() { return tick() == 1 && end_ == BossPass::Go; }
    // The heroes' buttons as the key selection leaves them for the heroes in play, on the
    // settings' default types (the selection also sets who is live: that stays the test's).
    static void bindKeyPresets()
    {
        PlayerCPU* cpu = PlayerCPUPTR;
        PlayerFAN* fan = PlayerFANPTR;
        const char cpuLive = CPUIsLive, fanLive = FANIsLive;
        setControlType(cpuLive && fanLive ? 2 : cpuLive ? 0 : 1);
        PlayerCPUPTR = cpu;
        PlayerFANPTR = fan;
        CPUIsLive = cpuLive;
        FANIsLive = fanLive;
    }
    char result() const { return result_; }
    static void press(uint8_t scan) { send(scan); }
    static void release(uint8_t scan) { send(static_cast<uint8_t>(scan | 0x80)); }

    // The boss, found on EnemyList (it takes no EnemyInfo slot).
    static Boss1* boss()
    {
        for (Realactor* a = EnemyList.head; a != nullptr; a = a->next)
            if (auto* b = dynamic_cast<Boss1*>(a))
                return b;
        return nullptr;
    }

    // The rewards (gems and keys) laid one at a time at the hero's feet and taken by the hero's
    // own pick-up scan, ticking meanwhile.
    void pickUpRewards(Player* hero, int most = 600)
    {
        for (int n = 0; n < most && ControlItemRemain(); ++n) {
            for (Itemactor* i = ItemList.head; i != nullptr; i = i->next)
                if (auto* item = dynamic_cast<ItemBase*>(i); item && (item->kind == 1 || item->kind == 51)) {
                    item->X = hero->X + 5;
                    item->Y = hero->Y;
                    item->Z = hero->Z;
                    hero->Flip = 0;
                    break;
                }
            if (n % 10 == 0)
                hero->scanItem();
            tick();
        }
    }

    // Frames of play under seeded random keys of player 1, the heroes kept alive. `each` runs
    // after every frame and returns false to stop. Returns the frames played.
    template <class Each>
    int seededFight(int frames, unsigned seed, Each each)
    {
        return seededFrames(frames, seed, [this] { return tick(); }, each);
    }
    // The same over any step that plays one frame and returns the frames it played.
    template <class Step, class Each>
    static int seededFrames(int frames, unsigned seed, Step step, Each each)
    {
        std::srand(seed);
        const uint8_t keys[] = {P1LeftKey, P1RightKey, P1UpKey, P1DownKey, P1AttackKey, P1JumpKey};
        int f = 0;
        for (; f < frames; ++f) {
            const uint8_t k = keys[std::rand() % 6];
            if (f % 4 == 0)
                press(k);
            if (step() != 1)
                break;
            if (f % 4 == 2)
                release(k);
            for (Player* h : {static_cast<Player*>(PlayerCPUPTR), static_cast<Player*>(PlayerFANPTR)})
                if (h)
                    h->Energy = std::max(h->Energy, 50);
            if (!each())
                break;
        }
        for (uint8_t k : keys)
            release(k);
        return f;
    }

    // Hero n (1 or 2) stood at (x, y) on the ground there.
    static Player* placeHero(int n, int x, int y)
    {
        Player* h = n == 1 ? static_cast<Player*>(PlayerCPUPTR) : static_cast<Player*>(PlayerFANPTR);
        h->X = x;
        h->Y = y;
        h->FixedX = x << 8;
        h->FixedY = y << 8;
        h->Z = h->FloorHeight = getZHeight(x, y);
        return h;
    }

    BossStageRow row_{};

private:
    static void send(uint8_t byte)
    {
        pc::keyboard_push(byte);
        pc_inb(0x64);
    }

    bool begun_ = false, left_ = false;
    BossPass end_ = BossPass::Go;
    char result_ = -1;
};

}  // namespace bosstest
