#include "heroes/player.h"

#include <algorithm>

#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "heroes/items/item_select_screen.h"
#include "world/effects/damage_number.h"

PlayerCPU* PlayerCPUPTR = nullptr;
PlayerFAN* PlayerFANPTR = nullptr;
PlayerCPU* NextPlayerCPUPTR = nullptr;
PlayerFAN* NextPlayerFANPTR = nullptr;
char CPUIsLive = 0;
char FANIsLive = 0;
char PlayMODE = 0;
char PauseFlag = 0;
int EventCPUx = 0, EventCPUy = 0, EventFANx = 0, EventFANy = 0;

int PlayerCPU::PlayerNumber = 0;
int PlayerFAN::PlayerNumber = 0;
char PlayerCPU::PlayPosition = 0;  // the front end picks the sides when it builds the heroes
char PlayerFAN::PlayPosition = 0;

namespace {

// What a saved inventory can hold: amounts up to 99, the key ring's codes 50 to 69.
constexpr int MaxSavedAmount = 99;
constexpr int MaxSavedKeys = 20;
constexpr int FirstSavedKey = 51, LastSavedKey = 65;

const HeroConstants CPUConstants = {
    1, CPUCurStateFuncPTR, &P1UP, &P1DN, &P1LT, &P1RT, &P1AT, &P1JP, &P1ITEM, 1, 61,
    &CPUItemFlag, &CPUIsLive, &PlayerCPU::PlayerNumber, showPlayer1Frame, showPlayer1FlipFrame,
};

const HeroConstants FANConstants = {
    2, FANCurStateFuncPTR, &P2UP, &P2DN, &P2LT, &P2RT, &P2AT, &P2JP, &P2ITEM, 2, 29,
    &FANItemFlag, &FANIsLive, &PlayerFAN::PlayerNumber, showPlayer2Frame, showPlayer2FlipFrame,
};

// The status block's x positions of the side a hero's block is on: heat gauge, energy bar, lives.
void placeStatusBlock(Player& hero, char side, int livesLeft, int livesRight)
{
    const bool left = side == 1;
    hero.HeatGaugeX = left ? 44 : 204;
    hero.EnergyBarX = left ? 44 : 204;
    hero.LivesX = left ? livesLeft : livesRight;
}

// What both hero constructors do, for the hero's own table and status side.
template <class Hero>
void setUpHero(Hero& hero, char id, int walkSpeedY, HeroStateFunc thunder)
{
    const char side = Hero::PlayPosition;
    hero.Portrait.initPosition(side);
    hero.GemStatus.initPosition(side);
    hero.ItemTimeList.initPosition(side);
    hero.HalfWidth = 12;
    hero.BodyHeight = 42;
    hero.HalfDepth = 8;
    hero.Gems = 0;
    hero.PlayerID = id;
    hero.WalkSpeedX = 256;
    hero.WalkSpeedY = walkSpeedY;
    hero.JumpDepthSpeed = 230;
    hero.constants().table[50] = thunder;
    placeStatusBlock(hero, side, 28, 188);
    hero.Heat = 0;
    hero.HeatDelta = 0;
}

}  // namespace

Player* heroByIndex(int index)
{
    if (index == 1) return PlayerCPUPTR;
    if (index == 2) return PlayerFANPTR;
    return nullptr;
}

Player::Player()
{
    Attribute = 1;
    HittableBy1 = 1;
    HittableBy2 = 1;
}

char Player::process() { return 1; }
void Player::show() {}
void Player::createEffect(int, int, char, char) {}
void Player::initEntrance() {}

Player* Player::partnerHero() const { return heroByIndex(3 - heroIndex()); }

void Player::setLoadData(int level, int energy, int gems, int* items, int keyCount, int* keyCodes, int* keyAmounts)
{
    // A save file is outside data: the level object's class decides the level, the energy bar's
    // pictures hold no more than MaxEnergy, and only real items and keys reach the rings, whose
    // codes index the frame tables and whose digits index the sprites.
    (void)level;
    Energy = std::clamp(energy, 1, MaxEnergy);
    Gems = std::max(gems, 0);
    // Amounts 0 and 1 of the saved list have no item.
    for (int i = 2; i < 8; ++i) {
        if (items[i] >= 1 && items[i] <= MaxSavedAmount) ItemScreen->addItem(static_cast<char>(30 + i), static_cast<int8_t>(items[i]));
    }
    // The save-zone card (50) is always in the ring; the fillers (66 to 69) are not keys.
    for (int k = 0; k < std::min(keyCount, MaxSavedKeys); ++k) {
        if (keyCodes[k] < FirstSavedKey || keyCodes[k] > LastSavedKey) continue;
        ItemScreen->addKey(static_cast<char>(keyCodes[k]), static_cast<int8_t>(std::clamp(keyAmounts[k], 0, MaxSavedAmount)));
    }
}

void Player::clearItemTimers()
{
    SpeedGloveTime = PowerGloveTime = RollerSkateTime = GodTime = 0;
    RocketPunchTime = TimeClockTime = JumpShoesTime = 0;
}

PlayerCPU::PlayerCPU() { setUpHero(*this, 1, 192, CPU_ThunderAttack); }
PlayerFAN::PlayerFAN() { setUpHero(*this, 2, 160, FAN_ThunderAttack); }

const HeroConstants& PlayerCPU::constants() const { return CPUConstants; }
const HeroConstants& PlayerFAN::constants() const { return FANConstants; }

// Never called by the game: the lives sit one pixel further right than the constructor puts them.
void PlayerCPU::resetPlayPosition(char side) { placeStatusBlock(*this, side, 29, 189); }
void PlayerFAN::resetPlayPosition(char side) { placeStatusBlock(*this, side, 29, 189); }

void Player::createNumberEffect(int x, int y, int value)
{
    EffectList.addActor(new EffectDamageNumber(x, Y, y, value, PlayerID, Flip));
}
