/*
 * Tears a stage down in one pass: finishes level-ups while the enemies still exist, deletes the
 * actor lists, then frees the frames and sprite banks, then both tile maps, and resets the stage
 * state last.
 */
#include "engine/actors/enemy_control.h"
#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "heroes/levelup/level_up.h"
#include "play/stage_services.h"
#include "world/stage_state.h"

void deleteStage()
{
    // Before the enemies go: the level-up turns them on the new hero object.
    finishLevelUps();
    EnemyList.delList();
    Enemy2List.delList();
    ItemList.delList();
    EffectList.delList();
    ControlList.delList();
    BackList.delList();
    freeEnemy1Frames();
    freeEnemy2Frames();
    freeEnemy3Frames();
    freeEnemy4Frames();
    freeEnemy5Frames();
    freeEnemy6Frames();
    freeEnemy7Frames();
    freeEnemy8Frames();
    freeBackFrames();
    freeFontFrames();
    freeEventFrames();
    freeTrashFrames();
    freeBossFrames();
    // Both ends are included, so the loop frees ten banks; 5, 16 and 18 follow singly, thirteen in
    // all.
    for (int bank = 6; bank <= 15; ++bank)
        freeSprite(bank);
    freeSprite(5);
    freeSprite(18);
    freeSprite(16);
    deleteTileMap();
    deleteZTileMap();
    resetStageState();
}
