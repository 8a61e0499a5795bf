/*
 * Gives the bonus of one cheat word to the heroes in play. applyCheat takes the table row numbered
 * by the word and hands it to giveTo for each live hero. giveTo calls the row's function, unless
 * that row needs a closed inventory bar and this hero's bar is open.
 */
#include "frontend/cheats/cheat_effects.h"

#include "heroes/items/item_select_screen.h"
#include "heroes/items/timed_items.h"
#include "heroes/player.h"

namespace {

constexpr int16_t kCheatGodTime = 4200;

void energy(Player* hero)
{
    hero->HP += 300;
    hero->HeatDelta -= 200;
}

void attackItems(Player* hero)
{
    constexpr char kCodes[] = {35, 34, 36, 37};
    for (char code : kCodes)
        hero->ItemScreen->addItem(code, 10);
}

void weapons(Player* hero)
{
    constexpr char kCodes[] = {32, 33};
    for (char code : kCodes)
        hero->ItemScreen->addItem(code, 10);
}

void invincible(Player* hero)
{
    // A timer entry joins the list only when the count stands at zero. A count still running is
    // just set back to 4200, so typing the word again adds no second entry.
    if (hero->GodTime == 0)
        hero->ItemTimeList.addItemtime(new Godtime(hero));
    hero->GodTime = kCheatGodTime;
    hero->BlinkTime = kCheatGodTime;
}

void extraLife(Player* hero)
{
    if (hero->heroIndex() == 1)
        ++PlayerCPU::PlayerNumber;
    else
        ++PlayerFAN::PlayerNumber;
}

void everything(Player* hero)
{
    energy(hero);
    attackItems(hero);
    weapons(hero);
    invincible(hero);
    extraLife(hero);
}

struct CheatEffect {
    void (*give)(Player*);
    bool needsClosedBar;  // a hero whose inventory bar is open gets nothing
};

// Rows stand in the word order of CheatCode, because applyCheat indexes them by word number. The
// last row hands out items too, so an open bar withholds all of it, energy and life included.
constexpr CheatEffect kEffects[] = {
    {energy, false}, {attackItems, true}, {weapons, true}, {invincible, false}, {extraLife, false}, {everything, true},
};

void giveTo(Player* hero, char itemFlag, const CheatEffect& effect)
{
    if (effect.needsClosedBar && itemFlag != 0)
        return;
    effect.give(hero);
}

}  // namespace

void applyCheat(int word)
{
    const CheatEffect& effect = kEffects[word];
    if (CPUIsLive)
        giveTo(PlayerCPUPTR, CPUItemFlag, effect);
    if (FANIsLive)
        giveTo(PlayerFANPTR, FANItemFlag, effect);
}
