// The boss's reactions: to blows in and out of his armour, to grabs and throws, lying and
// getting up, the defeat, the final burst and the poses the scripts order.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "bosses/boss4/ruzidozi_boss.h"
#include "bosses/boss4/ruzidozi_rules.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/ground_rules.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/pang_effects.h"
#include "objects/items/pickups.h"

namespace {

constexpr EnemyFrameSet kSet = EnemyFrameSet::Boss;

using ruzidozi::oneIn;

}  // namespace

void RuzidoziBoss::armouredReaction()
{
    // States 6, 7 and 8 pick the run that starts at 847, 891 or 935, so state 7 at tick 5 shows
    // frame 896. The index is not checked, so no other state may come here.
    constexpr int kFirst[3] = {847, 891, 935};
    CurFrame = kFirst[CurState - 6] + StateTime;
    // The first eight ticks, and the whole reaction once hitCount has passed hitLimit, take 4, the
    // Attribute scriptPose() gives its unhittable runs.
    Attribute = StateTime <= 7 || hitCount > hitLimit ? 4 : 1;
    if (StateTime == 0)
        NextState = 0;
    if (holdsForHit())
        return;
    frameMove(128);
    groundStepXY(*this);
    if (!ticksOver(39))
        return;
    endReaction(1);
}

void RuzidoziBoss::phaseChange()
{
    CurFrame = 3068 + StateTime;
    Attribute = 4;
    if (holdsForHit())
        return;
    frameMove();
    // A false return ends the tick before the count moves, so phaseChangeDone is set at the end of
    // an unbroken run and not before.
    if (!groundStep(1, 1))
        return;
    if (!ticksOver(130))
        return;
    phaseChangeDone = 1;
    go(10);
}

void RuzidoziBoss::lightHit()
{
    CurFrame = 1055 + StateTime;
    if (hitCount > hitLimit)
        Attribute = 4;
    if (holdsForHit())
        return;
    frameMove();
    if (!groundStep(1, 1))
        return;
    if (!ticksOver(10))
        return;
    // A true return means reactionEnd() has dealt with what comes next, so the plain stand below
    // must not overwrite it.
    if (reactionEnd())
        return;
    go(1);
    Attribute = 1;
    InAir = 0;
}

// The stand after a long reaction keeps its ticks and restarts the running counter.
namespace {
// StateTime is left as it is, so stand() joins its 98-frame run part-way: with 45 ticks on the
// count it shows frame 445.
void standKeepingTicks(RuzidoziBoss& b)
{
    b.CurState = 1;
    b.Attribute = 1;
    b.InAir = 0;
    b.StateCount = 0;
    b.savedDx = b.WalkSpeedX;
    b.savedDy = b.WalkSpeedY;
}
}  // namespace

// The medium hit and the other throw: he rolls with the frames and gets up into a stand.
void RuzidoziBoss::rollingReaction(int firstFrame, int lastTick)
{
    CurFrame = firstFrame + StateTime;
    if (hitCount > hitLimit)
        Attribute = 4;
    if (holdsForHit())
        return;
    frameMove();
    // State 71 passes itself as the state to resume, so a break in that roll leads back into it;
    // the other rolls resume in the stand.
    if (!mediumStep(CurState == 71 ? 71 : 1))
        return;
    if (!ticksOver(lastTick))
        return;
    if (!reactionEnd())
        standKeepingTicks(*this);
}

void RuzidoziBoss::heavyHit()
{
    CurFrame = 1101 + StateTime;
    if (hitCount > hitLimit)
        Attribute = 4;
    InAir = 1;
    frameMove();
    // Landing clears InAir; a flight that runs out and turns into a fall leaves it set, since he
    // is still above the ground.
    if (flightStep(10, 108) == Flight::Landed)
        InAir = 0;
}

void RuzidoziBoss::down()
{
    CurFrame = 1130 + StateTime;
    Attribute = hitCount > hitLimit ? 4 : 0;
    frameMove();
    groundStepX(*this);
    if (ticksOver(138))
        getUpOrDie(30);
}

namespace {

// The boss's blow on the hero that holds him as he breaks free.
void breakFree(RuzidoziBoss& b, Realactor* holder)
{
    // With no holder the blow is left out but the effect still appears, 15 pixels to the side he
    // faces.
    if (holder != nullptr) {
        holder->setAttacked(10, b.Flip, 13);
        holder->EnergyLossFlag = 1;
    }
    b.createEnemyEffect(b.Flip ? b.X - 15 : b.X + 15, b.Y, BaseHeight + b.Y, 13);
}

}  // namespace

void RuzidoziBoss::held()
{
    Realactor* holder = target();
    CurFrame = 118 + StateTime;
    Attribute = 4;
    if (HP > 300) {
        // His armour does not let a hold last.
        breakFree(*this, holder);
        // State 29 is the guard's row in attack(). Entering at tick 7 gives frame 2912, one past
        // the frame 2911 that would set the 20-tick pause, so the counter follows at once.
        // attack() leaves Attribute alone in this state, so the 0 set here stays.
        CurState = 29;
        StateTime = 7;
        Attribute = 0;
        return;
    }
    // He faces the holder from 30 pixels in front, and the whole way there is one move in 8.8.
    // With the holder at 200, Flip 1, and himself at 180, MoveX is (170 - 180) * 256 = -2560. If
    // the probe refuses the spot he stays where he is.
    if (holder != nullptr) {
        Flip = holder->Flip == 0 ? 1 : 0;
        MoveX = ((Flip ? holder->X + 30 : holder->X - 30) - X) * 256;
        MoveY = (holder->Y - Y) * 256;
        getHeightXY();
        if (!canMove())
            MoveX = MoveY = 0;
    }
    if (!ticksOver(44))
        return;
    breakFree(*this, holder);
    CurState = 1;
    Attribute = 1;
    storeWalkSpeeds();
}

void RuzidoziBoss::heldStruck()
{
    CurFrame = 177 + StateTime;
    Attribute = 0;
    if (StateTime == 0)
        sound(4);
    // Out of energy at tick 9, he leaves the hold for state 54, entered at tick 10, and the hero
    // who held him is put into state 1. Otherwise the run goes on past tick 23 and into state 80.
    if (StateTime == 9 && HP <= 0) {
        CurState = 54;
        StateTime = 10;
        if (Realactor* holder = target())
            holder->CurState = 1;
        return;
    }
    if (StateTime > 23) {
        go(80);
        Attribute = 1;
    } else {
        ++StateTime;
    }
}

void RuzidoziBoss::thrown()
{
    CurFrame = 308 + StateTime;
    Attribute = hitCount > hitLimit ? 4 : 0;
    frameMove();
    airStepByFrame(*this, kSet);
    // Ground counts only after tick 8, so the start of the throw cannot end it. Past tick 14 he
    // drops even without ground; both ways lead through fall() to 107 with the ticks back at 0.
    const bool landed = StateTime > 8 && canStandGround();
    if (landed)
        setCurHeight();
    if (landed || StateTime > 14) {
        fall(107, 4);
        StateTime = 0;
        return;
    }
    // Reached only while he still flies: the tick that ends the throw hits nobody.
    scanThrowAttacked();
    ++StateTime;
}

void RuzidoziBoss::lyingAfterThrow()
{
    CurFrame = 323 + StateTime;
    Attribute = hitCount > hitLimit ? 4 : 0;
    frameMove();
    if (!mediumStep(107))
        return;
    if (ticksOver(72))
        getUpOrDie(30);
}

void RuzidoziBoss::bodyHit()
{
    // The run depends on the energy left: at 301 it starts at 44, at 300 or less at 81.
    CurFrame = (HP > 300 ? 44 : 81) + StateTime;
    getHeight();
    if (canFall()) {
        fall(73, 1);
        return;
    }
    setCurHeight();
    if (!ticksOver(34))
        return;
    endReaction(1);
}

void RuzidoziBoss::knockedAway()
{
    CurFrame = 1604 + StateTime;
    frameMove();
    getHeightX();
    // Where the way is blocked or drops, he stops and the ground is probed again, so
    // setCurHeight() works from the place he stays at.
    if (!canMoveNotFall()) {
        MoveX = 0;
        getHeight();
    }
    setCurHeight();
    if (!ticksOver(39))
        return;
    if (reactionEnd())
        return;
    if (oneIn(6)) {
        go(10);
        return;
    }
    CurState = 1;
    Attribute = 1;
    InAir = 0;
}

void RuzidoziBoss::launched()
{
    CurFrame = 1913 + StateTime;
    InAir = 1;
    if (holdsForHit())
        return;
    frameMove();
    // A flight that ran out starts the next state from tick 0; the count is not touched here when
    // he lands.
    if (flightStep(13, 106) == Flight::Fell)
        StateTime = 0;
}

void RuzidoziBoss::lyingAfterLaunch()
{
    CurFrame = 1941 + StateTime;
    Attribute = 0;
    frameMove();
    getHeightX();
    // A free way that drops lets him fall and lie on in 106, keeping his drift. On a blocked way
    // the move is cleared first and the ground probed again, so his height comes from where he
    // lies.
    if (canMove()) {
        if (canFall()) {
            fall(106, 1);
            InAir = 1;
            savedDx = MoveX;
            savedDy = MoveY;
            return;
        }
        setCurHeight();
    } else {
        MoveX = MoveY = 0;
        getHeight();
        setCurHeight();
    }
    if (ticksOver(139))
        getUpOrDie(1);
}

// Beaten, he vanishes wherever he fell and comes back at the spot of the end scene.
void RuzidoziBoss::defeatVanish()
{
    CurFrame = 1646 + StateTime;
    Attribute = 4;
    if (StateTime == 0)
        sound(91);
    if (!ticksOver(15))
        return;
    // The ticks must be 0 on entering 119, because defeatReappear() finds the ground and plays its
    // sound at tick 0.
    StateTime = 0;
    FixedX = 378 * 256;
    FixedY = 319 * 256;
    Flip = 1;
    defeated = 1;
    CurState = 119;
}

void RuzidoziBoss::defeatReappear()
{
    CurFrame = 1664 + StateTime;
    Attribute = 4;
    // The position was written directly, without a probe, so the ground under the new spot has to
    // be found before he is seen there.
    if (StateTime == 0) {
        getHeight();
        setCurHeight();
        sound(92);
    }
    if (StateTime > 15)
        go(116);
    else
        ++StateTime;
}

bool RuzidoziBoss::finalBurst()
{
    // A frame lasts three ticks: tick 30 shows 2623, and from tick 75 on the last one, 2638, is
    // held.
    CurFrame = std::min(2613 + StateTime / 3, 2638);
    Attribute = 4;
    if (StateTime == 220) {
        const int g = getZHeight(X, Y);
        EffectList.addActor(new EffectItemPang(X - 7, Y + 2, BaseHeight + Y - g - 14, 556, 8, 4));
    }
    if (StateTime <= 224) {
        ++StateTime;
        return true;
    }
    // Past tick 224 an energy item appears for each hero still alive and false ends the burst.
    // StateTime then stays at 225, so another call would add the items again.
    if (CPUIsLive)
        ItemList.addActor(new ItemEnergy2(370, 319, 0, nullptr));
    if (FANIsLive)
        ItemList.addActor(new ItemEnergy2(385, 319, 0, nullptr));
    return false;
}

void RuzidoziBoss::scriptPose()
{
    struct Pose {
        char state;
        int first, frames;  // frames 0: the run plays once
        bool unhittable;
        int last;           // ends after this tick into 113; 0: loops
    };
    constexpr Pose kPoses[] = {
        {110, 1781, 98, false, 0}, {117, 2640, 98, false, 0}, {112, 2414, 94, true, 0},
        {113, 2518, 94, true, 0},  {121, 2973, 0, true, 92},  {116, 2083, 0, true, 318},
    };
    // A state without a row would play the first one.
    const Pose* p = &kPoses[0];
    for (const Pose& q : kPoses)
        if (q.state == CurState)
            p = &q;
    // State 110 loops: tick 100 shows 1781 + 2 = 1783. State 116 has 0 frames and so plays
    // straight on from 2083 to its end, then goes to 113.
    CurFrame = p->first + (p->frames ? StateTime % p->frames : StateTime);
    if (p->unhittable)
        Attribute = 4;
    if (p->last != 0 && StateTime > p->last)
        go(113);
    else
        ++StateTime;
}
