// Whether a scene holds a hero as its pilot reads it, off the stand and the walk a scene puts in
// the hero's state table: a speed glove that runs out in the middle of a scene gives the hero its
// own stand back while the scene still holds it.
#include <gtest/gtest.h>

#include <vector>

#include "heroes/hero_states.h"
#include "heroes/items/timed_items.h"
#include "scripts/kit/script_heroes.h"
#include "tests/engine/actor_fakes.h"
#include "tests/player/game_player.h"
#include "tests/player/hero_pilot.h"
#include "tests/player/key_clock.h"
#include "world/stage_state.h"

namespace {

TEST(SceneHolds, ByTheScenesStandOrWhereTheGlovesAreWornByItsWalk)
{
    fakes::resetWorld();
    const char stage = CurStage;
    fakes::CPUDouble cpu(100, 100);
    fakes::FANDouble fan(140, 100);
    struct Case {
        const char* what;
        char stage;
        bool words, sceneStand, talkStand, sceneWalk, holds;
    };
    const Case cases[] = {
        {"no scene", 3, false, false, false, false, false},
        {"the scene's stand and walk", 3, true, true, false, true, true},
        {"a talk's stand", 5, true, false, true, false, true},
        {"a lone hero in fair stage 3, its own stand back, the scene's walk still in", 3, false, false, false, true, true},
        {"the same in fair stage 2", 2, false, false, false, true, true},
        {"the walk left in where no glove is worn", 5, false, false, false, true, false},
        {"the same for a lone hero under the words", 3, true, false, false, true, true},
    };
    autoplayer::KeyClock clock;
    for (Player* hero : {static_cast<Player*>(&cpu), static_cast<Player*>(&fan)}) {
        const bool second = hero->heroIndex() == 2;
        autoplayer::HeroPilot pilot(clock, hero->heroIndex());
        for (const Case& c : cases) {
            initCurStateFuncPTR();
            CurStage = c.stage;
            pilot.typesWords(c.words);
            HeroStateFunc* table = hero->constants().table;
            if (c.sceneStand || c.talkStand)
                table[1] = second ? (c.talkStand ? FAN_StandEvent2 : FAN_StandEvent)
                                  : (c.talkStand ? CPU_StandEvent2 : CPU_StandEvent);
            if (c.sceneWalk)
                table[2] = second ? FAN_WalkEvent : CPU_WalkEvent;
            EXPECT_EQ(pilot.heldByAScene(*hero), c.holds) << c.what << ", hero " << int(hero->heroIndex());
        }
    }
    CurStage = stage;
    fakes::resetWorld();
}

TEST(SceneHolds, ATalkWaitsForEnterAfterASpeedGloveRunsOutInIt)
{
    // A lone hero in stage 3 puts a speed glove on, and a scene takes it over; the glove runs out
    // in the middle of the scene's talk. Under the words as without them: the rescue's talk, with
    // the words typed from it on, waited for Enter for good.
    for (const bool words : {false, true}) {
        SCOPED_TRACE(words ? "under the words" : "without them");
        fakes::resetWorld();
        const char stage = CurStage;
        CurStage = 3;
        fakes::CPUDouble cpu(100, 100);
        PlayerCPUPTR = &cpu;
        CPUIsLive = 1;
        autoplayer::KeyClock clock;
        std::vector<autoplayer::HeroPilot> pilots;
        pilots.emplace_back(clock, 1);
        pilots.front().typesWords(words);
        Speedglovetime glove(&cpu);
        char cpuWait = 0, fanWait = 0;
        freeze(1, {cpuWait, fanWait});
        EXPECT_TRUE(autoplayer::talkWaits(pilots)) << "the scene's hold";
        cpu.SpeedGloveTime = 0;
        EXPECT_EQ(glove.process(), 0);
        EXPECT_TRUE(autoplayer::talkWaits(pilots)) << "the glove's end gave the hero its own stand back";
        release(1);
        EXPECT_FALSE(autoplayer::talkWaits(pilots)) << "the scene let the hero go";
        CurStage = stage;
        fakes::resetWorld();
    }
}

}  // namespace
