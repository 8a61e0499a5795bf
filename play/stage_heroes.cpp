#include "play/stage_heroes.h"

#include "heroes/status/gem_status.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/items/item_timers.h"
#include "heroes/player.h"
#include "world/stage_state.h"

namespace {

// A process() of 0 means the hero has built its next level object: the old one goes and the new
// one takes its place (the Next pointer keeps naming the installed object). Next is read only
// after the frame, since that frame is what sets it.
template <class Hero>
void runHero(Hero*& current, Hero* const& next)
{
    if (current->process() != 0)
        return;
    delete current;
    current = next;
}

void showStatus(Player* hero, char itemFlag)
{
    if (itemFlag == 1 || itemFlag == 2) {
        if (itemFlag == 1)
            hero->ItemScreen->process();
        else
            hero->ItemScreen->process2();
        hero->ItemScreen->show();
        hero->GemStatus.LevelShow(hero->Level);
        return;
    }
    hero->SDProcessShow();
    hero->GemProcessShow();
    hero->CharNumProcessShow();
    hero->processEnergyBar();
    hero->processHeatGauge();
    hero->ItemTimeList.processList();
    hero->ItemTimeList.showList();
}

void applyHeat(Player* hero)
{
    if (hero->HeatFunc)
        hero->HeatFunc(hero->Heat);
}

}  // namespace

void firstHeroSteps()
{
    if (CPUIsLive)
        runHero(PlayerCPUPTR, NextPlayerCPUPTR);
    if (FANIsLive)
        runHero(PlayerFANPTR, NextPlayerFANPTR);
}

void stepHeroes(const char* gate)
{
    bool follow = gate == nullptr || *gate != 0;
    if (CPUIsLive) {
        runHero(PlayerCPUPTR, NextPlayerCPUPTR);
        if (follow)
            PlayerCPUPTR->processViewXY();
    }
    if (FANIsLive) {
        runHero(PlayerFANPTR, NextPlayerFANPTR);
        if (follow)
            PlayerFANPTR->processViewXY();
    }
}

void applyHeroHeat()
{
    if (CPUIsLive)
        applyHeat(PlayerCPUPTR);
    if (FANIsLive)
        applyHeat(PlayerFANPTR);
}

void showHeroStatus()
{
    if (CPUIsLive)
        showStatus(PlayerCPUPTR, CPUItemFlag);
    if (FANIsLive)
        showStatus(PlayerFANPTR, FANItemFlag);
}

void reviveFromPartner()
{
    if (!CPUIsLive && PlayerFAN::PlayerNumber > 0) {
        --PlayerFAN::PlayerNumber;
        PlayerCPUPTR->initEntrance();
    } else if (!FANIsLive && PlayerCPU::PlayerNumber > 0) {
        --PlayerCPU::PlayerNumber;
        PlayerFANPTR->initEntrance();
    }
}
