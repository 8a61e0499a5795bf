// What the heroes reach on the floors above their own: the items they pick up and put down, the
// locks and doors their keys open. The stage content fills this in at start-up
// (installStageHooks); the heroes call through it.
#pragma once

class Player;

struct HeroReach {
    // The item in the hero's reach on ItemList, marked picked by it: its kind, 0 when none.
    char (*pickItem)(Player& hero);
    // A bomb thrown from (x, y) at height z the way the hero faces, onto ItemList.
    void (*throwBomb)(int x, int y, int z, char flip);
    // A mine laid at (x, y, z), onto ItemList.
    void (*layMine)(int x, int y, int z);
    // The fist of the rocket glove fired by hero `owner` (1 or 2), onto ItemList.
    void (*fireRocketPunch)(int x, int y, int z, char flip, char owner);
    // What the key of `code` opens (KeyProcess).
    void (*useKey)(int code);
    // The special key used at the special door by hero 1 or 2.
    void (*openSpecialDoor)(int heroNumber);
    // Key 62 used at the stage-3 door by hero 1 or 2.
    void (*openStage3Door)(int heroNumber);
    // Key 61 used at the boy's cell door on stage 2 by hero 1 or 2.
    void (*startCellDoorRescue)(int heroNumber);
};

extern HeroReach HeroHooks;
