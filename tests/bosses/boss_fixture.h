// A boss stage on the headless machine, stepped a few passes of the real boss frame loop at a
// time: boot(); buildHeroes(...); enter(); tick(10); press(0x58); tick(1); ...
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "bosses/boss1.h"
#include "bosses/boss_modules.h"
#include "bosses/boss_stage.h"
#include "engine/process_lists.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/world/stage_fixture.h"

namespace bosstest {

using stagetest::buildHeroes;

class BossFixture : public stagetest::StageTest {
protected:
    // The load and init steps of a boss stage (stage 1 unless named); the row may be replaced for
    // a test.
    void enter(const BossStageRow& row = bossStageRow(1), char (*load)() = loadBoss1Stage)
    {
        row_ = row;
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
