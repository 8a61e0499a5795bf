// The door to the event stage and the return scene: the key user walks in only once its pose is
// over, the door opens over 72 ticks, the stage asks for the event stage once the user has stood
// at its end mark and the other hero stays free; back from the event stage the scene starts by
// itself, waits for the cap's hand-over, skips the two-hero pages for one hero and ends in the
// rain with key 63 on the floor.
#include "scripts/stage3/stage3_door.h"

#include <gtest/gtest.h>

#include <vector>

#include "scripts/stage3/e3_puppets.h"
#include "tests/fixtures/dataset/stages/dataset_stage3.h"
#include "tests/scripts/stage3/scene_fixture.h"
#include "scripts/stage3/rain.h"
#include "objects/keys/key_items.h"
#include "stages/object_placement.h"

namespace {

using Stage3Door = stage3test::SceneFixture;

TEST_F(Stage3Door, TheKeyUserWalksInAfterItsPoseWhileTheDoorOpensThenTheStageLeavesForTheEventStage)
{
    enterBare(3, true, true, 1120, 1070, 1000, 1100);
    lookAt(1100, 1000);
    auto* door = new ControlEvent3OpenDoor;
    EffectList.addActor(door);
    EXPECT_EQ(CTREv3OpenDoor, door);
    tick(5);
    EXPECT_EQ(door->CurFrame, 67);

    // What the key bar does when hero 1 uses key 62 here.
    PlayerCPUPTR->NextState = 77;
    door->Phase = 1;
    door->Hero = 1;
    tick();
    EXPECT_TRUE(hero(1).held());
    EXPECT_EQ(PlayerCPUPTR->CurState, 77);  // the pose plays on
    ASSERT_TRUE(tickUntil([&] { return door->Phase == ControlEvent3OpenDoor::DOOR_OPENING; }));
    EXPECT_EQ(PlayerCPUPTR->CurState, 2);
    std::vector<int> frames;
    ASSERT_TRUE(tickUntil([&] {
        if (door->Phase == ControlEvent3OpenDoor::DOOR_OPENING) frames.push_back(door->CurFrame);
        return door->Phase != ControlEvent3OpenDoor::DOOR_OPENING;
    }));
    EXPECT_EQ(frames.size(), 72u);
    EXPECT_EQ(frames.front(), 67);
    EXPECT_EQ(frames.back(), 78);
    EXPECT_FALSE(hero(2).held());  // the other hero is free to move
    ASSERT_TRUE(tickUntil([&] { return door->Phase == ControlEvent3OpenDoor::DOOR_LEAVE; }));
    EXPECT_EQ(std::vector<int>({PlayerCPUPTR->X, PlayerCPUPTR->Y, PlayerCPUPTR->Flip}), std::vector<int>({1110, 1050, 0}));
    // Its last tick asks for the event stage (the frame loop would now leave for it).
    EXPECT_EQ(door->process(), 0);
    EXPECT_EQ(ChangeStageToEvent, 1);
    ChangeStageToEvent = 0;
}

struct KeyUseCase {
    const char* name;
    int user;
    bool onCells;
    bool door;
    char phase;  // the door's afterwards
    char pose;   // the user's NextState
};
class Stage3DoorKey : public Stage3Door, public testing::WithParamInterface<KeyUseCase> {};
INSTANTIATE_TEST_SUITE_P(Uses, Stage3DoorKey,
                         testing::Values(KeyUseCase{"hero 1 on the key cells", 1, true, true, 1, 77},
                                         KeyUseCase{"hero 2 on the key cells", 2, true, true, 1, 77},
                                         KeyUseCase{"off the key cells", 1, false, true, 0, 1},
                                         KeyUseCase{"no door in play", 1, true, false, 0, 77}));

TEST_P(Stage3DoorKey, Key62FromTheKeyRingOpensTheDoorOnlyOnItsCellsAndForTheHeroWhoUsedIt)
{
    const KeyUseCase& c = GetParam();
    SCOPED_TRACE(c.name);
    using fixtures::DatasetSt3DoorKeyCells;
    enterBare(3, true, true, 1060, 1100, 1070, 1104);
    const int x = DatasetSt3DoorKeyCells.x0 + 12, y = DatasetSt3DoorKeyCells.y0 + 12;
    hero(c.user).object->initPosition(c.onCells ? x : x - 60, c.onCells ? y : y + 40);
    ControlEvent3OpenDoor* door = nullptr;
    if (c.door) {
        door = new ControlEvent3OpenDoor;
        EffectList.addActor(door);
    }
    hero(c.user).object->ItemScreen->addKey(62, 1);
    useShownKey(c.user);
    EXPECT_EQ(hero(c.user).object->NextState, c.pose);
    if (door != nullptr) {
        EXPECT_EQ(door->Phase, c.phase);
        EXPECT_EQ(door->Hero, c.phase != 0 ? c.user : 0);
    }
    EXPECT_EQ(hero(c.user).object->ItemScreen->getNumberKey(62), c.pose == 77 ? 0 : 1);
}

TEST_F(Stage3Door, AUserLevelledUpOnTheWayInIsStillWalkedThroughTheDoor)
{
    enterBare(3, true, true, 1060, 1100, 1070, 1104);
    PlayerCPUPTR->initPosition(fixtures::DatasetSt3DoorKeyCells.x0 + 12, fixtures::DatasetSt3DoorKeyCells.y0 + 12);
    lookAt(1100, 1000);
    auto* door = new ControlEvent3OpenDoor;
    EffectList.addActor(door);
    PlayerCPUPTR->ItemScreen->addKey(62, 1);
    useShownKey(1);
    ASSERT_EQ(door->Phase, ControlEvent3OpenDoor::DOOR_TOENTRY);
    ASSERT_TRUE(tickUntil([&] { return door->Phase == ControlEvent3OpenDoor::DOOR_OPENING; }));
    tick(10);
    levelUp(1);  // the object the key bar knew is gone
    ASSERT_TRUE(tickUntil([&] { return door->Phase == ControlEvent3OpenDoor::DOOR_LEAVE; }));
    EXPECT_EQ(std::vector<int>({PlayerCPUPTR->X, PlayerCPUPTR->Y}), std::vector<int>({1110, 1050}));
    EXPECT_EQ(door->process(), 0);
    EXPECT_EQ(ChangeStageToEvent, 1);
    ChangeStageToEvent = 0;
}

class Stage3Return : public Stage3Door, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Heroes, Stage3Return, testing::Bool());

TEST_P(Stage3Return, StartsBySelfWaitsForTheCapsHandOverAndEndsInTheRain)
{
    const bool two = GetParam();
    {
        enterBare(3, true, two, 1000, 1080, 1200, 1080);
        lookAt(1100, 1000);
        Stage3SAVE[12] = 1;
        auto* scene = new ControlEvent3_3(70, 71, 72);
        for (int i = 0; i < 5; ++i)
            scene->process();
        EXPECT_EQ(scene->Phase, ControlEvent3_3::EV33_DELAY);
        scene->process();
        EXPECT_EQ(scene->Phase, ControlEvent3_3::EV33_FREEZE);  // on its sixth tick, with no trigger
        EffectList.addActor(scene);
        ASSERT_TRUE(tickUntil([&] { return scene->Phase == ControlEvent3_3::EV33_TALK; }));
        std::vector<int> pages;
        bool heldOn6 = false;
        ASSERT_TRUE(pressUntil([&] {
            if (Stage3SAVE[12] == 0) return true;  // the scene has ended and gone
            if (scene->Phase == ControlEvent3_3::EV33_END) return false;
            if (pages.empty() || pages.back() != scene->Page) pages.push_back(scene->Page);
            if (scene->Page == 6 && members<KeyDisk>(ItemList).empty() && scene->StateCount > 5) heldOn6 = true;
            return false;
        }));
        EXPECT_TRUE(heldOn6);
        EXPECT_EQ(std::count(pages.begin(), pages.end(), 1), two ? 1 : 0);
        EXPECT_EQ(std::count(pages.begin(), pages.end(), 6), 1);
        EXPECT_EQ(std::count(pages.begin(), pages.end(), 12), two ? 1 : 0);
        auto disks = members<KeyDisk>(ItemList);
        ASSERT_EQ(disks.size(), 1u);
        EXPECT_EQ(int(disks.front()->kind), 63);
        EXPECT_EQ(count<EffectRainServer>(EffectList), 1);
        EXPECT_EQ(MoveViewFlagSt3, 1);
        EXPECT_FALSE(hero(1).held());
    }
}

}  // namespace
