// The heroes on their feet: standing, walking across and into the screen, running, slipping,
// picking things up, getting their breath back and the idle animations. A state change is a
// direct write of CurState; the new state runs from the next frame.
#include "heroes/moves/ground_moves.h"

#include <cstdlib>

#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "heroes/hero_math.h"
#include "heroes/hits/hits.h"
#include "heroes/moves/hero_moves.h"
#include "world/effects/bursts.h"
#include "world/effects/quake.h"

namespace hero_moves {

namespace {

// The count has to pass this, so a stand left alone from 0 goes idle on the tick that finds 901.
constexpr int IdleAfter = 900;

// The double tap spans two states: a short walk leaves 30 or 31 in LastAction and settle zeroes
// ActCount, so a fresh press of the same direction early in the stand starts state 18. False means
// no direction applied, and the stand goes on to its attack test.
bool runOrWalkAway(Player& hero, const HeroConstants& in)
{
    if (hero.ActCount < 10 && ((hero.LastAction == 30 && pressed(*in.right)) || (hero.LastAction == 31 && pressed(*in.left)))) {
        hero.CurState = 18;
        hero.InAir = 0;
        hero.ActCount = 0;
        return true;
    }
    // Cleared after the test above, so a second tap at count 8 still runs while one at 9 finds
    // LastAction 1. Values from 99 up are spared until count 30, which gives continueCombo a
    // longer window; the cast keeps values above 127 from reading as negative where char is
    // signed.
    if (hero.ActCount == 8 && static_cast<unsigned char>(hero.LastAction) < 99) hero.LastAction = 1;
    if (hero.ActCount == 30) hero.LastAction = 1;
    if (isDown(*in.up) || isDown(*in.down)) {
        hero.CurState = isDown(*in.up) ? 3 : 2;
        hero.InAir = 0;
        hero.ActCount = 0;
        return true;
    }
    if (held(*in.right) || held(*in.left)) {
        // The walk goes on counting from the stand, which is what the double tap measures.
        hero.CurState = 2;
        hero.Flip = held(*in.right) ? 0 : 1;
        return true;
    }
    return false;
}

}  // namespace

void stand(Player& hero)
{
    const MoveConstants& k = moves(hero);
    const HeroConstants& in = hero.constants();
    hero.Attribute = 1;
    hero.CurFrame = (hero.ActCount / k.standDiv) % k.standMod;
    hero.InAir = 0;
    if (hero.ActCount > IdleAfter) {
        hero.CurState = (rand() & 1) != 0 ? 87 : 88;
        hero.ActCount = 0;
        return;
    }
    // Read before the single buttons, since either press alone would already lead to a jump or an
    // attack.
    if (isDown(*in.jump) && isDown(*in.attack)) {
        startThunder(hero);
        return;
    }
    if (hero.GroundCheck != 0 && footingTest(hero)) return;
    if (pressed(*in.jump)) {
        enterJump(hero, k.jumpSample);
        return;
    }
    // A fresh press has already jumped above, so this counts a button still held on entering the
    // stand; from 0 the 26th such tick opens the bar.
    if (held(*in.jump) && ++hero.ItemHoldCount > 25) {
        openBar(hero, 75);
        return;
    }
    if (pressed(*in.item)) {
        openBar(hero, 75);
        return;
    }
    if (runOrWalkAway(hero, in)) return;
    if (pressed(*in.attack)) {
        if (!pickUp(hero) && !continueCombo(hero)) startAttack(hero);
        return;
    }
    if (offScreen(hero)) return;
    stepHeat(hero);
    hero.ActCount += 1;
}

WalkKind plainWalk(const Player& hero, bool upward)
{
    const MoveConstants& k = moves(hero);
    return {hero.WalkSpeedX, hero.WalkSpeedY, 1, 10, 0, k.jumpSample, upward, upward};
}

WalkKind fastWalk(const Player& hero, bool upward)
{
    const MoveConstants& k = moves(hero);
    return {3 * hero.WalkSpeedX, 2 * hero.WalkSpeedY, 2, k.fastWalkLastActionAfter, 30,
            upward ? k.walkUpFastJumpSample : k.walkFastJumpSample, upward, false};
}

void finishWalkTick(Player& hero, const WalkKind& w)
{
    stepHeat(hero);
    hero.ActCount += w.actStep;
    // Overrides what setWalkFacing wrote earlier in the tick, so a long walk cannot open a double
    // tap. With a limit of 10, a walk begun at stand count 6 reaches 11 on its fifth tick and
    // loses its 30 or 31.
    if (hero.ActCount > w.lastActionAfter) hero.LastAction = 2;
    if (w.dustEvery != 0 && hero.ActCount % w.dustEvery == 0) {
        const int behind = hero.Flip == 1 ? 8 : -8;
        createDustEffect(hero.X + behind, hero.Y, hero.Y + hero.ViewOffsetY - 6, hero.Flip, 2);
    }
    // The point saved is where this tick's move leads: FixedX 25600 plus MoveX 384 is 25984, which
    // is pixel 101 in 8.8.
    saveSafePoint(hero, asr8(hero.FixedX + hero.MoveX), asr8(hero.FixedY + hero.MoveY));
}

void setWalkFacing(Player& hero, const Direction& d)
{
    // A walk straight up or down stores 29, which matches neither side of the double tap, and
    // keeps the facing it had.
    hero.LastAction = d.x < 0 ? 31 : d.x > 0 ? 30 : 29;
    if (d.x != 0) hero.Flip = d.x < 0 ? 1 : 0;
}

namespace {

// What a walk checks after its step, in the walk's order; true when it left the walk.
bool walkButtons(Player& hero, const WalkKind& w)
{
    const HeroConstants& in = hero.constants();
    if (hero.scanCatch() == 1) {
        hero.CurState = 41;
        hero.AttackCount = 0;
        hero.InAir = 0;
        hero.ActCount = 0;
        return true;
    }
    if (pressed(*in.attack)) {
        // No combo is tried: setWalkFacing has just overwritten LastAction with 29 to 31, below
        // what continueCombo accepts.
        if (!pickUp(hero)) startAttack(hero);
        return true;
    }
    // One flag cannot be both 1 and 3, so the place of this test matters against the item button:
    // with jump and item pressed on the same tick the plain walk away jumps, while the other walks
    // open the bar.
    if (w.jumpBeforeHold && pressed(*in.jump)) {
        enterJump(hero, w.jumpSample);
        return true;
    }
    if (held(*in.jump) && ++hero.ItemHoldCount > 25) {
        openBar(hero, 76);
        return true;
    }
    if (pressed(*in.item)) {
        openBar(hero, moves(hero).barFromWalk);
        return true;
    }
    if (!w.jumpBeforeHold && pressed(*in.jump)) {
        enterJump(hero, w.jumpSample);
        return true;
    }
    return false;
}

}  // namespace

void walk(Player& hero, const WalkKind& w)
{
    const MoveConstants& k = moves(hero);
    const HeroConstants& in = hero.constants();
    hero.Attribute = 1;
    if (isDown(*in.jump) && isDown(*in.attack)) {
        startThunder(hero);
        return;
    }
    const Direction d = pickDirection(hero, true);
    if (!d.any()) {
        settle(hero, 1);
        return;
    }
    // Walking away from the viewer belongs to the one state, everything else to the other.
    if ((d.y < 0) != w.upward) {
        hero.CurState = w.upward ? 2 : 3;
        return;
    }
    setWalkFacing(hero, d);
    hero.CurFrame = (w.upward ? k.walkUpBase : k.walkBase) + hero.ActCount % k.walkMod;
    // The step comes before the single buttons: a hero who walks off an edge falls even if jump or
    // attack was pressed on that tick.
    if (groundStep(hero, d.x * w.speedX, d.y * w.speedY, w.speedY)) return;
    if (walkButtons(hero, w)) return;
    finishWalkTick(hero, w);
}

void run(Player& hero, const RunKind& r)
{
    const MoveConstants& k = moves(hero);
    const HeroConstants& in = hero.constants();
    hero.Attribute = 1;
    hero.CurFrame = k.runBase + hero.ActCount % k.runMod;
    const int f = facing(hero);
    if (!held(f < 0 ? *in.left : *in.right)) {
        // A run cannot turn: letting go of its direction ends it.
        settle(hero, 1);
        hero.LastAction = 18;
        return;
    }
    const int dy = held(*in.up) ? -r.speedY : held(*in.down) ? r.speedY : 0;
    hero.MoveX = f * r.speedX;
    hero.MoveY = dy;
    if (dy != 0 ? hero.canGoDIAGONAL() : hero.canGoLTRT()) {
        if (hero.canFall()) {
            enterFall(hero);
            return;
        }
        hero.setCurHeight();
    } else {
        // Unlike groundStep, a blocked run tries no slide: it stays in place and goes on counting.
        hero.MoveX = hero.MoveY = 0;
    }
    if (pressed(*in.jump)) {
        // The count measures the run-up: at one per tick, 16 full ticks still give 33 and 17 give
        // 32; at the skates' two per tick, 9 are enough.
        hero.CurState = hero.ActCount < 17 ? 33 : 32;
        playSoundStereo(k.runJumpSample, hero.X, hero.Y, 0);
        hero.InAir = 1;
        hero.ActCount = 0;
        return;
    }
    if (pressed(*in.attack)) {
        hero.setNormalEnemy();
        hero.CurState = 23;
        hero.AttackCount = 0;
        hero.AttackHit = 0;
        hero.HeatDelta += 1;
        return;
    }
    hero.ActCount += r.actStep;
    if (r.dustEvery != 0 && hero.ActCount % r.dustEvery == 0) {
        const int row = hero.Y + hero.ViewOffsetY - 6;
        createDustEffect(hero.X - 2 * f, hero.Y, row, hero.Flip, 2);
        createDustEffect(hero.X - 12 * f, hero.Y, row, hero.Flip, 2);
    }
    saveSafePoint(hero, hero.X, hero.Y);
}

namespace {

// A slip with no ground under it falls and, where it lands, slips on.
void slipOffLedge(Player& hero, int push, int fallCount)
{
    hero.CurState = 67;
    hero.LastAction = 19;
    hero.FallZPush = push;
    hero.InAir = 1;
    hero.FallCount = fallCount;
    hero.Attribute = 0;
}

}  // namespace

void slip(Player& hero)
{
    const MoveConstants& k = moves(hero);
    // StateTime is both the clock and the picture index. The frame must be set before frameMoveY,
    // which reads CurFrame; a positive moveY lowers Z.
    hero.CurFrame = k.slipBase + hero.StateTime;
    hero.Z -= 3 * frameMoveY(hero);
    hero.Attribute = 4;
    hero.InAir = 1;
    // An earlier settle may have left GroundCheck at 1, which would skip the flying half of the
    // slip.
    if (hero.StateTime == 0) hero.GroundCheck = 0;
    if (hero.GroundCheck == 0) {
        // For hero 1 landing is tried from time 11 to 19. Ground found moves the clock to 20, past
        // the no-ground time, and the slide then runs until 158 is passed; no ground by 19 turns
        // into state 67.
        if (hero.StateTime > k.slipLandAfter && hero.canStandGround()) {
            if (!hero_hits::alive(hero)) {
                hero_hits::startDeathBounce(hero);
                return;
            }
            EffectList.addActor(new EffectQuake(1));
            hero.StateTime = k.slipLandedTo;
            hero.GroundCheck = 1;
            return;
        }
        if (hero.StateTime == k.slipNoGroundAt) {
            slipOffLedge(hero, hero.MoveX > 0 ? 1024 : -1024, 7);
            return;
        }
    } else {
        hero.InAir = 0;
        if (hero.canFall()) {
            slipOffLedge(hero, 0, 0);
            return;
        }
        hero.setCurHeight();
        if (hero.StateTime > k.slipGetUpAfter) {
            settle(hero, 1);
            hero.LastAction = 19;
            hero.Attribute = 1;
            return;
        }
    }
    hero.StateTime += 1;
}

void pickUpAnimation(Player& hero, bool gem)
{
    const MoveConstants& k = moves(hero);
    // Each picture lasts two ticks: counts 0 to 33 show offsets 0 to 16, and count 34 ends the
    // animation. pickUp zeroes the count beforehand.
    hero.CurFrame = (gem ? k.gemBase : k.itemBase) + hero.AttackCount / 2;
    if (hero.AttackCount / 2 > 16) {
        settle(hero, 1);
        hero.LastAction = gem ? 46 : 47;
        return;
    }
    hero.AttackCount += 1;
}

void tired(Player& hero)
{
    hero.Attribute = 1;
    hero.CurFrame = moves(hero).tiredBase + hero.ActCount % 22;
    hero.setHeight();
    if (hero.canFall()) {
        enterFall(hero);
        return;
    }
    if (hero.ActCount > hero.TiredTime) {
        settle(hero, 1);
        return;
    }
    hero.ActCount += 1;
}

void idle(Player& hero, int which)
{
    const MoveConstants& k = moves(hero);
    const HeroConstants& in = hero.constants();
    if (hero.ActCount > k.idleEnd[which]) {
        // Back to the stand, which starts the next idle animation 500 ticks later.
        hero.CurState = 1;
        hero.ActCount = 401;
        return;
    }
    // One picture per tick straight from the count, so the stand must hand over ActCount at 0:
    // hero 1's first idle runs from 2623 to 2978.
    hero.CurFrame = k.idleBase[which] + hero.ActCount;
    for (const char* flag : {in.up, in.down, in.right, in.left, in.attack, in.jump}) {
        // A fresh press wakes the hero and does nothing else on this tick; a button held since
        // before does not wake it.
        if (pressed(*flag)) {
            hero.CurState = 1;
            hero.ActCount = 0;
            return;
        }
    }
    hero.ActCount += 1;
}

}  // namespace hero_moves

using namespace hero_moves;

// The walk and run methods build their WalkKind or RunKind anew on each tick, so a change of
// WalkSpeedX or WalkSpeedY shows on the next step. The plain run takes half of WalkSpeedY for its
// diagonals and raises no dust.
ZINDLE_BOTH_HEROES(Stand, stand(*this))
ZINDLE_BOTH_HEROES(Walk, walk(*this, plainWalk(*this, false)))
ZINDLE_BOTH_HEROES(WalkUp, walk(*this, plainWalk(*this, true)))
ZINDLE_BOTH_HEROES(Run, run(*this, {moves(*this).runSpeedX, WalkSpeedY / 2, 1, 0}))
ZINDLE_BOTH_HEROES(Slip, slip(*this))
ZINDLE_BOTH_HEROES(PickUpGem, pickUpAnimation(*this, true))
ZINDLE_BOTH_HEROES(PickUpItem, pickUpAnimation(*this, false))
ZINDLE_BOTH_HEROES(Tired, tired(*this))
ZINDLE_BOTH_HEROES(Event1, idle(*this, 0))
ZINDLE_BOTH_HEROES(Event2, idle(*this, 1))
