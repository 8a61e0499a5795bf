/*
 * Runs the timed props of a stage, draws its back pictures and turns item codes into pickups. A
 * statue stands raised in the Z map until its Break flag is set, then plays a fixed row of
 * explosions, flattens its cells and leaves its item through createItem. The disk saw loops
 * through hidden, rising, spinning and sinking, and tests the heroes against its blade on the
 * ticks when the blade is out. Both count ticks in StateCount, which a change of state sets back
 * to 0.
 */
#include "objects/terrain/scenery.h"

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "world/effects/bursts.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "objects/keys/key_items.h"
#include "world/stage_state.h"
#include "objects/terrain/terrain_cells.h"

namespace {
constexpr char BackBank = 14;
}

Backobj::Backobj(int x, int y, int drawRow, int sprite, char flip) : DrawRow(drawRow)
{
    X = x;
    Y = y;
    CurFrame = sprite;
    Flip = flip;
}

void showBackPicture(int x, int row, int frame, char flip)
{
    if (flip != 0)
        showFlipBackFrame(x, row, frame);
    else
        showBackFrame(x, row, frame);
}

void Backobj::show()
{
    if (Flip != 0)
        putFlipSprite(X, DrawRow, BackBank, CurFrame);
    else
        putSprite(X, DrawRow, BackBank, CurFrame);
}

void BackobjFrame::show() { showBackPicture(X, DrawRow, CurFrame, Flip); }

void createItem(int x, int y, char code, char amount)
{
    // Going through unsigned char keeps amounts above 127 positive where char is signed: 200 stays
    // 200 instead of becoming -56.
    const int a = static_cast<unsigned char>(amount);
    x -= 4;
    y += 7;
    Itemactor* item = nullptr;
    switch (code) {
    case 11: item = new ItemEnergy1(x, y, 0, nullptr); break;
    case 12: item = new ItemEnergy2(x, y, 0, nullptr); break;
    case 13: item = new ItemEnergy3(x, y, 0, nullptr); break;
    case 14: item = new ItemDrink(x, y, 0, -80, nullptr); break;
    case 15: item = new ItemDrink(x, y, 0, 80, nullptr); break;
    case 22: item = new ItemBonus(x, y, 0, a, nullptr); break;
    case 32: item = ItemBomb::pickUp(x, y, a, nullptr); break;
    case 33: item = ItemMine1::pickUp(x, y, 0, a, nullptr); break;
    case 34: item = new ItemPowerGlove1(x, y, 0, a, nullptr); break;
    case 35: item = new ItemSpeedGlove1(x, y, 0, a, nullptr); break;
    case 36: item = ItemRocketPunch::pickUp(x, y, 0, 0, a, nullptr); break;
    case 37: item = new ItemRoller1(x, y, 0, a, nullptr); break;
    case 51: item = new SpecialKey(x, y, 0, 0, &Stage4SAVE[8]); break;
    default: break;
    }
    if (item != nullptr)
        ItemList.addActor(item);
}

// ---------------------------------------------------------------------------------------------

Statue::Statue(int x, int y, int drawRow, int frame, char itemCode, char amount, char flip)
    : DrawRow(drawRow), Floor(getZHeight(x, y)), ItemCode(itemCode), Amount(amount)
{
    X = x;
    Y = y;
    CurFrame = frame;
    Flip = flip;
    // Floor was read in the initializer list, before this call raises the cells, so it holds the
    // bare floor and not the statue's own top.
    changeHeight(1);
}

void Statue::changeHeight(char raised)
{
    // The block is 6 x 2 cells and starts 24 pixels left of X. For X 100 and Y 50 it covers
    // columns 9 to 14 of rows 6 and 7.
    terrain::writeFlatBlock((X - 24) / 8, Y / 8, 6, 2, raised != 0 ? Floor + 62 : Floor);
}

void Statue::burst(int dx, int lift)
{
    playSoundStereo(41, X, Y, 0);
    EffectList.addActor(new EffectEnemyDie(X + dx, Y, Y - Floor + BaseHeight + lift, Flip));
}

char Statue::process()
{
    if (State == 0) {
        // Nothing explodes on the tick that sees Break; the next tick starts the row at count 0.
        if (Break != 0) {
            State = 1;
            StateCount = 0;
        }
        return 1;
    }
    switch (StateCount) {
    case 0: burst(0, -12); break;
    case 10: burst(-10, -32); burst(-10, 8); break;
    case 16: burst(16, -8); break;
    case 20:
        burst(4, -15);
        burst(4, 0);
        // The rectangle is snapped to 8 pixels, so its 48 x 16 pixels are just the 6 x 2 cells
        // that changeHeight writes.
        terrain::detonateMines(((X - 24) / 8) * 8, (Y / 8) * 8, 48, 16);
        break;
    case 22: burst(-6, -24); break;
    case 25: burst(0, -12); burst(0, 4); break;
    default: break;
    }
    // The cells are flattened before the heroes are told to look again, or they would find the old
    // raised floor. Returning 0 ends the statue.
    if (StateCount > 30) {
        changeHeight(0);
        terrain::recheckHeroFooting();
        createItem(X, Y, ItemCode, Amount);
        return 0;
    }
    StateCount += 1;
    return 1;
}

void Statue::show() { showBackPicture(X, DrawRow, CurFrame, Flip); }

// ---------------------------------------------------------------------------------------------

namespace {
constexpr int SawHidden = 2606;
constexpr int SawFirstCut = 2611;
constexpr int SawSpin = 2616;
constexpr int SawSink = 2619;
constexpr int SawLastCut = 2623;
constexpr int SawDown = 2628;
constexpr int HiddenSortBack = 100;
}  // namespace

// BladeLine is computed from Floor, so Floor must stay declared before it in the class.
DiskSaw::DiskSaw(int x, int y, int drawRow, int spinTicks, int waitTicks, int ticksPerFrame, char flip)
    : DrawRow(drawRow), FrontY(y), Floor(getZHeight(x, y)), BladeLine(drawRow + Floor - BaseHeight),
      SpinTicks(spinTicks), WaitTicks(waitTicks), TicksPerFrame(ticksPerFrame)
{
    X = x;
    Y = y - HiddenSortBack;
    CurFrame = SawHidden;
    Flip = flip;
}

char DiskSaw::process()
{
    switch (State) {
    case 0:
        CurFrame = SawHidden;
        if (StateCount > WaitTicks) {
            State = 1;
            StateCount = 0;
            Y = FrontY;
        }
        break;
    case 1:
        // With TicksPerFrame 3 the blade starts cutting at count 15 (frame 2611) and spins from
        // count 30 (frame 2616). TicksPerFrame must not be 0.
        CurFrame = SawHidden + StateCount / TicksPerFrame;
        if (CurFrame >= SawFirstCut)
            scanAttack();
        if (CurFrame >= SawSpin) {
            State = 2;
            StateCount = 0;
        }
        break;
    case 2:
        CurFrame = SawSpin + (StateCount / 4) % 3;
        scanAttack();
        if (StateCount > SpinTicks) {
            State = 3;
            StateCount = 0;
        }
        break;
    default:
        // State 3 sinks at the same pace: with TicksPerFrame 3 it cuts through count 14 and is
        // hidden again at count 27.
        CurFrame = SawSink + StateCount / TicksPerFrame;
        if (CurFrame <= SawLastCut)
            scanAttack();
        if (CurFrame >= SawDown) {
            State = 0;
            StateCount = 0;
            Y = FrontY - HiddenSortBack;
        }
        break;
    }
    StateCount += 1;
    return 1;
}

// Uses BladeLine rather than Y, since Y is only the sort row here. A hero 20 or more above the
// floor clears the blade.
void DiskSaw::scanAttack()
{
    const int L = BladeLine;
    terrain::forLiveHeroes([&](Player& hero) {
        if ((hero.Attribute & 1) == 0 || hero.Z >= Floor + 20)
            return;
        const int left = hero.X - hero.HalfWidth, right = hero.X + hero.HalfWidth;
        const int front = hero.Y - hero.HalfDepth, back = hero.Y + hero.HalfDepth;
        if (!(left < X + 10 && right > X - 10 && front < L + 10 && back > L - 6))
            return;
        // The blade is a diagonal across its square, leaning the way the saw faces.
        const bool crosses = Flip == 0 ? (right - X + L > front && left - X + L < back)
                                       : (L - left + X > front && L - right + X < back);
        // With X 100 and L 50, a hero over x 104 to 112 and y 40 to 46 passes the box test.
        // Unflipped, the blade is already at 54 by his left edge, so it misses; flipped, it runs
        // from 46 to 38 across him and hits.
        if (!crosses)
            return;
        hero.setAttacked(4, 0, 0);
        playSound(54);
    });
}

void DiskSaw::show() { showBackPicture(X, DrawRow, CurFrame, Flip); }
