/*
 * Fills a set of global function pointers so that calls made elsewhere for items, keys, doors,
 * bridge guards, belt chips and object resets land in the stage content's functions. The item
 * hooks build an actor and hand it to ItemList, while the others mostly name an existing function
 * directly. Nothing is spawned or cleared during the installation itself, which only stores
 * pointers, so running it again just writes the same ones.
 */
#include "stages/stage_hooks.h"

#include "engine/actors/enemy_control.h"
#include "engine/actors/process_lists.h"
#include "enemies/chips/chips.h"
#include "enemies/enemy_info.h"
#include "enemies/soldiers/trans1.h"
#include "heroes/hero_hooks.h"
#include "objects/items/item_base.h"
#include "objects/items/weapons.h"
#include "objects/keys/key_process.h"
#include "objects/machines/conveyor.h"
#include "scripts/stage2/boy_scenes.h"
#include "scripts/stage3/stage3_door.h"
#include "scripts/kit/script_world.h"
#include "scripts/stage6/special_door.h"
#include "stages/object_placement.h"
#include "world/stage_state.h"

void installStageHooks()
{
    HeroHooks.pickItem = pickItemInReach;
    HeroHooks.throwBomb = [](int x, int y, int z, char flip) { ItemList.addActor(ItemBomb::thrown(x, y, z, flip)); };
    HeroHooks.layMine = [](int x, int y, int z) { ItemList.addActor(ItemMine1::laid(x, y, z)); };
    HeroHooks.fireRocketPunch = [](int x, int y, int z, char flip, char owner) {
        ItemList.addActor(ItemRocketPunch::fired(x, y, z, flip, owner));
    };
    HeroHooks.useKey = KeyProcess;
    HeroHooks.openSpecialDoor = openSpecialDoor;
    HeroHooks.openStage3Door = openStage3Door;
    HeroHooks.startCellDoorRescue = startCellDoorRescue;

    // Both guards join ControlList when the hook is called. Their arguments differ only in the
    // first two, 1082 and 1022 against 1073 and 1006.
    AddBridgeGuardsPTR = [] {
        ControlList.addControl(new ControlTrans1(1082, 1022, 900, 1100, 3, 1, 40, 2, 0, 14975, 0));
        ControlList.addControl(new ControlTrans1(1073, 1006, 900, 1100, 3, 1, 40, 2, 0, 14975, 0));
    };

    // The belts' hatches send out the chips.
    ConveyerChipMaker = makeConveyerChip;

    ForgetStageObjectsPTR = [] {
        clearEnemyInfo();
        forgetPlacedObjects();
        forgetFollowGates();
    };
}
