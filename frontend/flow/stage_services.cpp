// The services that act on the heroes: item quick-use keys, the join-in, and the quit state.
#include "frontend/flow/stage_services.h"

#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/system/run_settings.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "frontend/cheats/cheat_input.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/loading_and_quit.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/menus/menu_conventions.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_levels.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/items/timed_items.h"
#include "heroes/player.h"
#include "play/stage_services.h"
#include "stages/stage_hooks.h"

void installFrontEndServices()
{
    FrontEnd = {
        showNowLoading, initCheatBuffer, processCheatKey, displayExitYESNO,
        processItemKey, addPlayerFAN,    addPlayerCPU,    deletePlayer, playEnding,
    };
    installProcessStates();
    installStageHooks();
}

namespace {

constexpr char kStand = 1, kWalk = 2, kRun = 18;
constexpr char kSpecialKey = 51;
constexpr int kItemSound = 35;

// A scene holds a hero while slot 1 of its table is one of the stand-event trampolines.
bool heldByScene(int heroIndex)
{
    HeroStateFunc slot = heroIndex == 1 ? CPUCurStateFuncPTR[1] : FANCurStateFuncPTR[1];
    if (heroIndex == 1)
        return slot == CPU_StandEvent || slot == CPU_StandEvent2;
    return slot == FAN_StandEvent || slot == FAN_StandEvent2;
}

struct QuickItem {
    uint8_t keys[2];  // side 1, side 2
    char code;
};

const QuickItem kQuickItems[] = {{{2, 11}, 35}, {{3, 12}, 34}, {{4, 13}, 36}};

void serveItemKey(Player* hero, char side)
{
    for (const QuickItem& item : kQuickItems) {
        if (!checkKey(quickItemKey(item.code, side)))
            continue;
        if (heldByScene(hero->heroIndex()))
            return;  // the key waits until the scene lets the hero go
        char state = hero->CurState;
        if ((state == kStand || state == kWalk || state == kRun) && hero->ItemScreen->selectItem(item.code)) {
            playSound(kItemSound);
            startTimedItem(hero, item.code);
        }
        setKey(quickItemKey(item.code, 1), 0);
        setKey(quickItemKey(item.code, 2), 0);
        return;
    }
}

// The joining hero's level follows the partner's: one level lower from level 3 on.
char joiningLevel(char partnerLevel)
{
    switch (partnerLevel) {
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 97: return 5;
    default: return 1;
    }
}

template <class Level1, class Level2, class Level3, class Level4, class Level5, class Hero>
Hero* buildLevel(char level)
{
    switch (level) {
    case 2: return newLevelObject<Level2>(0, 0, kStand);
    case 3: return newLevelObject<Level3>(0, 0, kStand);
    case 4: return newLevelObject<Level4>(0, 0, kStand);
    case 5: return newLevelObject<Level5>(0, 0, kStand);
    default: return newLevelObject<Level1>(0, 0, kStand);
    }
}

// The inventory goes first, then the hero; a hero's destructor looks at its partner, so the
// pointers are cleared as each object goes and none is left naming a freed one.
template <class Hero>
void freeHero(Hero*& hero, Hero*& next)
{
    if (hero != nullptr) {
        delete hero->ItemScreen;
        hero->ItemScreen = nullptr;
        delete hero;
    }
    hero = nullptr;
    next = nullptr;
}

}  // namespace

uint8_t quickItemKey(char code, char side)
{
    for (const QuickItem& item : kQuickItems)
        if (item.code == code)
            return item.keys[side == 1 ? 0 : 1];
    return 0;
}

void processItemKey()
{
    if (CPUIsLive)
        serveItemKey(PlayerCPUPTR, PlayerCPU::PlayPosition);
    if (FANIsLive)
        serveItemKey(PlayerFANPTR, PlayerFAN::PlayPosition);
}

namespace {

// One side of a join-in: the hero who joins and the partner already in play.
struct JoinIn {
    int heroIndex;           // the joining hero
    char& playPosition;      // its status side and key set
    int& lives;
    char& isLive;
    char partnerIsLive;
    Player* partner;
    int joystickHeroIndex;   // JoystickFlag when the partner plays with the stick
    void (*partnerKeysOnStick)();  // the joining hero's keys when the partner has the stick
    void (*keysOnStick)();         // the joining hero takes the stick
    void (*partnerKeys)();         // no stick: the partner moves to a layout of its own...
    void (*keys)();                // ...and the joining hero gets the other
};

template <class Hero, class L1, class L2, class L3, class L4, class L5>
void joinIn(Hero*& slot, const JoinIn& j)
{
    if (heldByScene(j.heroIndex == 1 ? 2 : 1))
        return;
    j.playPosition = 2;
    SBPAUSE();
    char level = joiningLevel(j.partner->Level);
    loadHeroGraphics(j.heroIndex, level);
    slot = buildLevel<L1, L2, L3, L4, L5, Hero>(level);
    if (j.partnerIsLive) {
        int8_t keys = j.partner->ItemScreen->getNumberKey(kSpecialKey);
        if (keys > 0)
            slot->ItemScreen->addKey(kSpecialKey, keys);
    }
    slot->initEntrance();
    j.lives = 2;
    j.isLive = 1;
    if (JoystickFlag == j.joystickHeroIndex) {
        j.partnerKeysOnStick();
    } else if (JoystickEnable) {
        j.keysOnStick();
    } else {
        j.partnerKeys();
        j.keys();
    }
    PlayMODE = 2;
    SBUNPAUSE();
}

}  // namespace

void addPlayerFAN()
{
    joinIn<PlayerFAN, PlayerFANLevel1, PlayerFANLevel2, PlayerFANLevel3, PlayerFANLevel4, PlayerFANLevel5>(
        PlayerFANPTR, {2, PlayerFAN::PlayPosition, PlayerFAN::PlayerNumber, FANIsLive, CPUIsLive, PlayerCPUPTR, 1,
                       initKey2PType2, initKey2PType6, initKey1PType5, initKey2PType3});
}

void addPlayerCPU()
{
    joinIn<PlayerCPU, PlayerCPULevel1, PlayerCPULevel2, PlayerCPULevel3, PlayerCPULevel4, PlayerCPULevel5>(
        PlayerCPUPTR, {1, PlayerCPU::PlayPosition, PlayerCPU::PlayerNumber, CPUIsLive, FANIsLive, PlayerFANPTR, 2,
                       initKey1PType2, initKey1PType6, initKey2PType5, initKey1PType3});
}

void freeHeroes()
{
    freeHero(PlayerCPUPTR, NextPlayerCPUPTR);
    freeHero(PlayerFANPTR, NextPlayerFANPTR);
}

char deletePlayer()
{
    SBSTOP();
    getPalette();
    fadeOutTicks();
    freeSprite(4);
    freeItemFrames();
    freeHeroes();
    useFrontEndTimer();
    MainProcessPTR = initVESAMode;
    return 1;
}
