/*
 * Runs two kinds of stage door as state machines, one step per process() call. A door opens while
 * every live hero stands in front of it and closes again when one leaves; once fully open it
 * clears its wall cells, takes the heroes over to walk them in, closes behind them and names the
 * next stage. A stage gate can also work as an arrival: it opens, walks the heroes out and hands
 * control back. Wall cells, door state and control over the heroes change together, so a new state
 * must keep all three in step.
 */
#include "objects/terrain/gates.h"

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "world/effects/bursts.h"
#include "world/effects/quake.h"
#include "world/stage_state.h"
#include "objects/terrain/terrain_cells.h"

namespace {

constexpr char BackBank = 14;
constexpr char GateLocked = 0, GateShut = 1, GateOpening = 2, GateClosing = 3, GateWalkIn = 4, GateSwallow = 5,
               GateArrival = 6, GateWalkOut = 7;
constexpr int UpperMax = 16, LowerMax = 24;
constexpr int ArrivalSearchSteps = 64;
// A hero levelling up cannot be taken through a door.
constexpr char HeroLevelUpStart = 63, HeroLevelUpEnd = 64;

// 1 when every live hero stands on the ground inside the open box before a door and none is
// levelling up; 1 also when no hero is in play.
char heroesBefore(int left, int right, int front, int back)
{
    char all = 1;
    terrain::forLiveHeroes([&](Player& hero) {
        const bool inside = hero.InAir == 0 && hero.X > left && hero.X < right && hero.Y > front && hero.Y < back;
        if (!inside || hero.CurState == HeroLevelUpStart || hero.CurState == HeroLevelUpEnd)
            all = 0;
    });
    return all;
}

// The heroes have gone through: frozen, and the stage ends towards `target`.
void leaveThrough(char target, char entry)
{
    terrain::forLiveHeroes([](Player& hero) { terrain::freezeInside(hero); });
    NextStage = target;
    StartPoint = entry;
}

void setHeroFlips(char first, char second)
{
    if (PlayerCPUPTR != nullptr)
        PlayerCPUPTR->Flip = first;
    if (PlayerFANPTR != nullptr)
        PlayerFANPTR->Flip = second;
}

// Where a hero walks out of an arrival gate: ahead of it, moved back while the floor there is
// far below the hero, and the hero's own place when no floor comes within the search.
void walkOutTarget(Player& hero, int dx, int dy)
{
    const int x = hero.X + dx;
    int y = hero.Y + dy;
    // The first place tried is the full offset; each miss goes 3 pixels back, up to 63 times or
    // 189 pixels. Floor no more than 6 below the hero, or higher, is accepted.
    for (int step = 0; step < ArrivalSearchSteps; ++step) {
        if (getZHeight(x, y) >= hero.Z - 6) {
            terrain::takeOver(hero, x, y);
            return;
        }
        y -= 3;
    }
    // Even without a floor the hero is taken over, so that it is under the gate's control until
    // the walk-out state hands the heroes back.
    terrain::takeOver(hero, hero.X, hero.Y);
}

}  // namespace

StageGate::StageGate(int x, int y, int drawRow, char style, char* save, char target, char startPoint, char flip,
                     int doorSprite, int frameBase)
    : DoorState(style), LampState(style == GateLocked ? 3 : 0), DrawRow(drawRow), DoorSprite(doorSprite),
      FrameBase(frameBase), Floor(getZHeight(x + 2, y)), Target(target), Entry(startPoint), Save(save)
{
    X = x;
    Y = y;
    Flip = flip;
    CurFrame = frameBase;
    // Starts at 1 because 0 would pass the StateCount % 1024 test in stepLamps() at once.
    StateCount = 1;
    if (style == GateArrival) {
        changeAttr(0);
        setHeroFlips(0, 1);
    } else {
        changeAttr(1);
    }
}

void StageGate::changeAttr(char shut)
{
    // Floor was read before the constructor first wrote these cells, so the open height is the
    // floor as it was found and the shut one lies 84 above it. The block covers row Y / 8 and the
    // one before it.
    terrain::writeFlatBlock((X + 2) / 8, Y / 8 - 1, 6, 2, shut != 0 ? Floor + 84 : Floor);
}

char StageGate::IsInArea() { return heroesBefore(X + 2, X + 50, Y + 7, Y + 16); }

char StageGate::process()
{
    stepLamps();
    stepDoor();
    return 1;
}

void StageGate::stepLamps()
{
    switch (LampState) {
    case 0:
        CurFrame = FrameBase;
        // StateCount / 64 selects one of 16 entries, so the table takes 1024 ticks to run through.
        // At each multiple of 1024 the test below overrides a blink and moves the eyes on to the
        // next of their 8 positions.
        if (LidChange[(StateCount / 64) % 16] != 0) {
            LampState = 1;
            LampTicks = 0;
        }
        if (StateCount % 1024 == 0) {
            LampState = 2;
            LampTicks = 0;
            EyePos = (EyePos + 1) % 8;
            CurFrame = FrameBase + 3;
        }
        StateCount += 1;
        break;
    case 1:
        CurFrame = FrameBase + LampTicks / 2;
        if (LampTicks > 10) {
            LampState = 0;
            // A blink that begins at 128 leaves StateCount at 129 and holds it there; adding 63
            // gives 192, the first tick of the next period, so the 1024 boundary is still hit
            // exactly.
            StateCount += 63;  // one blink per marked period
        }
        LampTicks += 1;
        break;
    case 2:
        CurFrame = FrameBase + 3;
        if (LampTicks > 80)
            LampState = 0;
        LampTicks += 1;
        break;
    default:
        CurFrame = FrameBase + 2;
        if (DoorState == GateShut)
            LampState = 0;
        break;
    }
}

void StageGate::stepDoor()
{
    // Used by the states that move one row every second tick. States that return early leave
    // DoorTicks alone.
    const bool even = DoorTicks % 2 == 0;
    switch (DoorState) {
    case GateLocked:
        if (Save == nullptr || *Save == 0)
            DoorState = GateShut;
        return;
    case GateShut:
        if (IsInArea()) {
            DoorState = GateOpening;
            DoorTicks = UpperOpen = LowerOpen = 0;
        }
        return;
    case GateOpening:
        if (even) {
            UpperOpen += 1;
            LowerOpen += 1;
        }
        if (!IsInArea()) {
            DoorState = GateClosing;
            DoorTicks = 0;
        }
        // From shut, LowerOpen reaches 25 on the 49th tick, at DoorTicks 48. This test follows the
        // one for leaving heroes and overwrites its state, so a door that is fully open takes them
        // even if one steps out in the same tick.
        if (LowerOpen > LowerMax) {
            LowerOpen = LowerMax;
            DoorState = GateWalkIn;
            changeAttr(0);
            terrain::forLiveHeroes([&](Player& hero) {
                terrain::takeOver(hero, X + (hero.heroIndex() == 2 ? 28 : 20), Y - 5);
            });
        }
        if (UpperOpen > UpperMax)
            UpperOpen = UpperMax;
        break;
    case GateClosing:
        if (even) {
            UpperOpen -= 1;
            LowerOpen -= 1;
        }
        if (IsInArea()) {
            DoorState = GateOpening;
            DoorTicks = 0;
        }
        if (LowerOpen < 0) {
            LowerOpen = 0;
            DoorState = GateShut;
        }
        if (UpperOpen < 0)
            UpperOpen = 0;
        break;
    case GateWalkIn:
        if (terrain::allLiveHeroesStand()) {
            DoorState = GateSwallow;
            setHeroFlips(0, 1);
            DoorTicks = 0;
        }
        return;
    case GateSwallow:
        // One row on every tick, twice the speed of opening: from 24 the lower half passes 0 on
        // the 25th.
        UpperOpen -= 1;
        LowerOpen -= 1;
        if (UpperOpen < 0)
            UpperOpen = 0;
        if (LowerOpen < 0) {
            LowerOpen = 0;
            // Said again every tick until the stage loop has ended.
            leaveThrough(Target, Entry);
        }
        break;
    case GateArrival:
        if (DoorTicks == 1)
            playSoundStereo(42, X, Y, 0);
        if (even) {
            UpperOpen += 1;
            LowerOpen += 1;
        }
        if (LowerOpen > LowerMax) {
            LowerOpen = LowerMax;
            DoorState = GateWalkOut;
            changeAttr(0);
            terrain::forLiveHeroes([](Player& hero) {
                if (hero.heroIndex() == 2)
                    walkOutTarget(hero, -10, 30);
                else
                    walkOutTarget(hero, 23, 23);
            });
        }
        if (UpperOpen > UpperMax)
            UpperOpen = UpperMax;
        break;
    default:  // heroes walking out
        if (terrain::allLiveHeroesStand()) {
            DoorState = GateClosing;
            terrain::forLiveHeroes([&](Player& hero) {
                // Control goes back only when every live hero has reached its place, and the wall
                // rises after that; raised earlier it would stand among the heroes walking out.
                terrain::handBack(hero);
                hero.Flip = Flip;
            });
            DoorTicks = 0;
            changeAttr(1);
        }
        return;
    }
    DoorTicks += 1;
}

void StageGate::show()
{
    const int eye = DoorSprite - 9;
    putSprite(X + EyeMx1[EyePos] - 5, DrawRow + EyeMy1[EyePos], BackBank, eye);
    putSprite(X + EyeMx2[EyePos] + 50, DrawRow + EyeMy2[EyePos], BackBank, eye);
    showBackFrame(X, DrawRow, CurFrame + 6);
    showBackFrame(X + 52, DrawRow, CurFrame);
    if (DoorState == GateLocked || DoorState == GateShut) {
        putSprite(X - 3, DrawRow + 12, BackBank, DoorSprite);
        putSprite(X - 3, DrawRow + 36, BackBank, DoorSprite + 1);
    } else {
        putSizeChangeSprite2(X - 3, DrawRow + 12, BackBank, DoorSprite, UpperOpen);
        // The lower half starts LowerOpen rows further down and is that much shorter, so its
        // bottom edge stays at DrawRow + 71; at 24, 11 rows are left.
        putSizeChangeSprite(X - 3, DrawRow + 36 + LowerOpen, BackBank, DoorSprite + 1, 35 - LowerOpen);
    }
}

// ---------------------------------------------------------------------------------------------

namespace {
constexpr char CaveLocked = 0, CaveShut = 1, CaveOpening = 2, CaveClosing = 3, CaveWalkIn = 4;
constexpr int CaveOpenMax = 60;
constexpr int CaveSettleTicks = 40;
constexpr char BossThreeStage = 8;
}  // namespace

CaveGate::CaveGate(int x, int y, int drawRow, int frame, int doorSprite, char locked)
    : DoorState(locked != 0 ? CaveLocked : CaveShut), DoorSprite(doorSprite), DrawRow(drawRow),
      Floor(getZHeight(x + 8, y + 16))
{
    X = x;
    Y = y;
    CurFrame = frame;
}

void CaveGate::changeAttr(char shut) { terrain::writeFlatBlock(X / 8, Y / 8, 5, 1, shut != 0 ? Floor + 1000 : Floor); }

char CaveGate::IsInArea() { return heroesBefore(X, X + 40, Y + 7, Y + 16); }

void CaveGate::quakeAndDust()
{
    EffectList.addActor(new EffectQuake(1));
    const int r = Y - Floor + BaseHeight;
    createDustEffect(X, Y, r - 2, Flip, 2);
    createDustEffect(X + 12, Y - 1, r, Flip, 1);
    createDustEffect(X + 36, Y - 1, r - 2, Flip, 2);
}

char CaveGate::process()
{
    const bool even = StateCount % 2 == 0;
    switch (DoorState) {
    case CaveShut:
        if (IsInArea()) {
            DoorState = CaveOpening;
            StateCount = 0;
            Opening = 0;
        }
        return 1;
    case CaveOpening:
        if (even)
            Opening += 1;
        if (!IsInArea()) {
            DoorState = CaveClosing;
            StateCount = 0;
        }
        // From shut, Opening passes 60 on the 121st tick. As in the stage gate, this overrides a
        // change to closing made just above.
        if (Opening > CaveOpenMax) {
            Opening = CaveOpenMax;
            DoorState = CaveWalkIn;
            changeAttr(0);
            terrain::forLiveHeroes([&](Player& hero) {
                terrain::takeOver(hero, X + (hero.heroIndex() == 2 ? 20 : 12), Y - 8);
            });
        }
        break;
    case CaveClosing:
        if (even)
            Opening -= 1;
        if (IsInArea()) {
            DoorState = CaveOpening;
            StateCount = 0;
        }
        if (Opening < 0) {
            Opening = 0;
            DoorState = CaveShut;
            playSoundStereo(66, X, Y, 0);
            quakeAndDust();
        }
        break;
    case CaveWalkIn:
        if (terrain::allLiveHeroesStand()) {
            setHeroFlips(0, 1);
            StateCount = 0;
            // The state after CaveWalkIn has no name of its own and is handled by the default
            // branch.
            DoorState = CaveWalkIn + 1;
        }
        return 1;
    case CaveLocked:
        // Nothing in process() leads out of the locked state; DoorState has to be changed from
        // outside.
        return 1;
    default:  // the door comes down behind the heroes
        // Down separates two phases: first the door falls one row a tick with StateCount held at
        // 0, then StateCount counts the settling time. The quake starts at Opening 1, two ticks
        // before the fall ends.
        if (Down == 0) {
            Opening -= 1;
            if (Opening == 1) {
                quakeAndDust();
                playSound(66);
            }
            if (Opening < 0) {
                Opening = 0;
                Down = 1;
                StateCount = 0;
            }
            return 1;
        }
        // The door stays in this state after 40 counts, so the request is repeated every tick.
        // StartPoint is passed back unchanged, which keeps the entry already in force.
        if (StateCount >= CaveSettleTicks) {
            leaveThrough(BossThreeStage, StartPoint);
            Stage4SAVE[11] = 0;
        }
        break;
    }
    StateCount += 1;
    return 1;
}

void CaveGate::show()
{
    if (DoorState == CaveLocked || DoorState == CaveShut) {
        putSprite(X - 18, DrawRow - 64, BackBank, DoorSprite - 1);
        putSprite(X - 18, DrawRow, BackBank, DoorSprite);
    } else {
        // The lower piece slides up by Opening rows, and the upper one is drawn with the same
        // count. The frame comes last, so it lies over both.
        putSizeChangeSprite2(X - 18, DrawRow - 64, BackBank, DoorSprite - 1, Opening);
        putSprite(X - 18, DrawRow - Opening, BackBank, DoorSprite);
    }
    showBackFrame(X - 19, DrawRow + 66, CurFrame);
}
