// Boss stage 4 on the headless machine: the stage entered from its load step with the heroes
// chosen, the scripts and the boss at hand, and heroes placed by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bosses/boss4/boss4_scripts.h"
#include "bosses/boss4/boss4_stage.h"
#include "bosses/boss4/ruzidozi_boss.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_states.h"
#include "heroes/player.h"
#include "tests/bosses/boss_fixture.h"

namespace boss4test {

using bosstest::kEnter;

class Boss4Test : public bosstest::BossFixture {
protected:
    void enterWith(bool cpu, bool fan, const std::string& input = "", int level = 1)
    {
        boot(input);
        bosstest::buildHeroes(true, true, level);
        CPUIsLive = cpu;
        FANIsLive = fan;
        initCurStateFuncPTR();
        enter(bossStageRow(4), loadBoss4Stage);
    }
    template <class Scene>
    static Scene* scene()
    {
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            if (auto* s = dynamic_cast<Scene*>(e))
                return s;
        return nullptr;
    }
    static ControlBoss4Event1* intro() { return scene<ControlBoss4Event1>(); }
    static ControlBoss4Event2* ending() { return scene<ControlBoss4Event2>(); }
    // The boss moved to (x, y) on the ground there, in `state` at its first tick.
    static RuzidoziBoss& boss(int x, int y, char state)
    {
        RuzidoziBoss& b = *MegaPTR;
        b.X = x;
        b.Y = y;
        b.FixedX = x << 8;
        b.FixedY = y << 8;
        b.Z = b.FloorHeight = getZHeight(x, y);
        b.CurState = state;
        b.NextState = 0;
        b.StateTime = 0;
        b.StateCount = 1;
        return b;
    }
    // A seed whose first draw does (or does not) give the 1 in 7 guard.
    static void seedGuard(bool guard)
    {
        for (unsigned s = 1;; ++s) {
            std::srand(s);
            if ((std::rand() % 7 == 0) == guard) {
                std::srand(s);
                return;
            }
        }
    }
};

}  // namespace boss4test
