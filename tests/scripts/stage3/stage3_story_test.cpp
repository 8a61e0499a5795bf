// Stage 3 headless on the synthetic data set, with one hero and with two: into the yard, the
// ambush's talks, both leaders beaten, the stage left and entered again, the rescue to key 62,
// the key taken and used at the door until the stage leaves for the event stage; then back from
// it, the return scene to key 63 and the rain.
#include <gtest/gtest.h>

#include <functional>

#include "enemies/bolts/nut1.h"
#include "enemies/motors/motor.h"
#include "enemies/soldiers/trans1.h"
#include "engine/input/keyboard.h"
#include "engine/system/random.h"
#include "engine/system/timer.h"
#include "scripts/stage3/e3_puppets.h"
#include "scripts/stage3/stage3_door.h"
#include "scripts/stage3/stage3_scenes.h"
#include "tests/fixtures/dataset/stages/dataset_stage3.h"
#include "tests/scripts/stage3/scene_fixture.h"
#include "scripts/stage3/rain.h"
#include "objects/keys/key_items.h"
#include "stages/object_placement.h"
#include "stages/stage_modules.h"

namespace {

using fixtures::DatasetSt3DoorKeyCells;

class Stage3Story : public stage3test::SceneFixture, public testing::WithParamInterface<bool> {
protected:
    // Stage 3 entered from start point `at` with its placement, as the game enters it.
    void enterStage3(int at)
    {
        StartPoint = static_cast<char>(at);
        srand(1);
        CurTimeCount = 0;
        enter(3);
        dropWanderers();
        tick(1);
    }
    // The stage's wandering enemies (its level rows) are left out: the story is about the scenes,
    // and one of them would knock a hero off a key or a mark now and then.
    static void dropWanderers()
    {
        Realactor* prev = nullptr;
        for (Realactor* cur = EnemyList.head; cur != nullptr;) {
            Realactor* next = cur->next;
            if (dynamic_cast<Nut1*>(cur) != nullptr || dynamic_cast<Motor*>(cur) != nullptr ||
                dynamic_cast<Trans1*>(cur) != nullptr) {
                (prev != nullptr ? prev->next : EnemyList.head) = next;
                if (EnemyList.tail == cur) EnemyList.tail = prev;
                delete cur;
            } else {
                prev = cur;
            }
            cur = next;
        }
    }
    static void put(int n, int x, int y)
    {
        if (hero(n).isLive()) hero(n).object->initPosition(x, y);
    }
    // Ticks (Enter pressed every other tick when `reading`) until `done` holds; false when it did
    // not within `limit` ticks or the stage ended first. The heroes' energy is kept full: the
    // story is about the scenes, not the fights.
    bool until(const std::function<bool()>& done, int limit, bool reading = false)
    {
        for (int t = 0; t < limit; ++t) {
            if (done()) return true;
            for (int n = 1; n <= 2; ++n)
                if (hero(n).isLive()) hero(n).object->Energy = hero(n).object->MaxEnergy;
            if (reading && t % 2 == 0) holdEnter();
            if (tick(1) != 1) return done();
        }
        return done();
    }
    // Beats the enemy of `slot` if it is there.
    void beat(int slot)
    {
        if (slotAlive(slot)) { EXPECT_TRUE(defeat(slot)) << "slot " << slot; }
    }
};

TEST_P(Stage3Story, FromTheAmbushThroughTheRescueAndTheDoorToTheReturnScene)
{
    const bool two = GetParam();
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, two);
    resetStageFlags();
    enterStage3(7);

    // The ambush: into the yard, the squads held through three talks, then let loose.
    auto* ambush = first<ControlEvent3_1>(EffectList);
    ASSERT_NE(ambush, nullptr);
    put(1, 1300, 900);
    put(2, 1320, 930);
    lookAt(1300, 440);
    ASSERT_TRUE(until([&] { return ambush->Phase == ControlEvent3_1::EV31_FIGHT; }, 6000, true));
    setKey(0x1C, 0);
    EXPECT_EQ(MoveViewFlagSt3, 1);

    // Both leaders beaten through their own hit reactions; their squads with them.
    beat(45);
    beat(50);
    ASSERT_TRUE(until([] { return Stage3SAVE[8] == 0; }, 10));
    for (int slot : {46, 47, 48, 49, 51, 52, 53, 54}) beat(slot);

    // The stage left and entered again before the rescue: the rescue is built anew by the
    // placement, and with it the condenser only the ambush had made.
    NextStage = 6;
    tick(1);
    ASSERT_EQ(end(), StagePass::Leave);
    NextStage = 0;
    enterStage3(7);
    EXPECT_EQ(count<E3_CONDENSER>(EnemyList), 1);
    put(1, 1300, 900);
    put(2, 1320, 930);

    // The rescue: the near hero frees the condenser, the long talk, key 62 and the way out.
    auto* rescue = first<ControlEvent3_2>(EffectList);
    ASSERT_NE(rescue, nullptr);
    ASSERT_TRUE(until([&] { return rescue->Phase == ControlEvent3_2::EV32_TRIGGER; }, 600));
    put(1, 1450, 870);
    put(2, 1350, 920);
    ASSERT_TRUE(until([] { return Stage3SAVE[9] == 0; }, 8000, true));
    setKey(0x1C, 0);
    KeyDisk* key62 = first<KeyDisk>(ItemList);
    ASSERT_NE(key62, nullptr);
    EXPECT_EQ(int(key62->kind), 62);

    // Key 62 picked up with the attack button, then used on the door's key cells through the
    // key ring.
    put(1, key62->X - 10, key62->Y);
    PlayerCPUPTR->Flip = 0;
    tick(2);
    setKey(P1AttackKey, 1);
    tick(1);
    setKey(P1AttackKey, 0);
    ASSERT_TRUE(until([] { return Stage3SAVE[10] == 0; }, 200));
    ASSERT_NE(CTREv3OpenDoor, nullptr);
    put(1, DatasetSt3DoorKeyCells.x0 + 12, DatasetSt3DoorKeyCells.y0 + 12);
    put(2, 1070, 1090);  // both heroes in one view
    lookAt(1100, 1000);
    tick(2);
    ASSERT_EQ(PlayerCPUPTR->ItemScreen->CurKey->Code, 62);  // the key just taken is the one the ring shows
    useShownKey(1);
    ASSERT_EQ(CTREv3OpenDoor->Phase, ControlEvent3OpenDoor::DOOR_TOENTRY);
    EXPECT_EQ(CTREv3OpenDoor->Hero, 1);
    ControlEvent3OpenDoor* door = CTREv3OpenDoor;
    ASSERT_TRUE(until([&] { return door->Phase == ControlEvent3OpenDoor::DOOR_LEAVE; }, 1000));
    EXPECT_EQ(Stage3SAVE[14], 0);
    // The event stage is not in this build: the door's last tick and the stage's check after
    // it are run by hand, and the stage is left for stage 3 itself instead.
    EXPECT_EQ(door->process(), 0);
    stageModule(3).afterFrameWait();
    EXPECT_EQ(NextStage, 11);
    EXPECT_EQ(StartPoint, 0);
    ChangeStageToEvent = 0;
    NextStage = 6;
    tick(1);
    ASSERT_EQ(end(), StagePass::Leave);

    // Back from the event stage: the return scene by itself, key 63 and the rain.
    Stage3SAVE[11] = 0;
    NextStage = 0;
    enterStage3(3);
    ASSERT_NE(first<ControlEvent3_3>(EffectList), nullptr);
    ASSERT_TRUE(until([] { return Stage3SAVE[12] == 0; }, 6000, true));
    setKey(0x1C, 0);
    KeyDisk* key63 = first<KeyDisk>(ItemList);
    ASSERT_NE(key63, nullptr);
    EXPECT_EQ(int(key63->kind), 63);
    EXPECT_NE(first<EffectRainServer>(EffectList), nullptr);
    EXPECT_FALSE(hero(1).held());
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoHeroes, Stage3Story, testing::Bool());

}  // namespace
