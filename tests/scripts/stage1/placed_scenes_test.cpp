// The scenes as stage 0 places them, each on slots of its own.
#include <gtest/gtest.h>

#include "enemies/soldiers/high_quality.h"
#include "scripts/stage0/arena_scene.h"
#include "scripts/stage0/capacitor_scene.h"
#include "scripts/stage0/island_scene.h"
#include "tests/scripts/script_fixture.h"
#include "stages/object_placement.h"

namespace {

using scripttest::ScriptFixture;

class PlacedScenes : public ScriptFixture {
protected:
    void enterPlaced(int stage)
    {
        StartPoint = 7;
        enter(stage);
        initCurStateFuncPTR();
    }
};

// The guard marks its own slot when it runs off: it must not be the capacitor fight's.
TEST_F(PlacedScenes, StageZeroGivesEachSceneItsOwnSlots)
{
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, false);
    enterPlaced(0);
    auto scenes = members<ControlEvent3>(EffectList);
    ASSERT_EQ(scenes.size(), 1u);
    ASSERT_NE(HighQualityPTR, nullptr);
    EXPECT_NE(HighQualityPTR->InfoSlot, scenes[0]->SlotA);
    EXPECT_NE(HighQualityPTR->InfoSlot, scenes[0]->SlotB);
    auto islands = members<ControlEvent4>(EffectList);
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands[0]->Slot, 99);
    EXPECT_FALSE(slotAlive(99)) << "its wait for the slot passes at once";
    EXPECT_EQ(count<ControlEvent1>(EffectList), 1);
}

}  // namespace
