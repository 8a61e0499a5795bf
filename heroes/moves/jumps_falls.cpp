// The heroes in the air: the standing jump and its descent, the run jumps with their descents
// and landings, the fall off an edge, the teeter before it and the fall that returns to the state
// it interrupted. Heights step by whole pixels from the tables; the fall tables keep their last
// step as the terminal speed once they run out.
#include "heroes/moves/jumps_falls.h"

#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/moves/hero_moves.h"
#include "heroes/moves/move_tables.h"

namespace hero_moves {

namespace {

constexpr int JumpSpeedX = 512;

void jumpAttack(Player& hero, char state)
{
    hero.HeatDelta += 2;
    hero.setNormalEnemy();
    hero.CurState = state;
    hero.InAir = 1;
    hero.AttackCount = 0;
    hero.ActCount += 1;
}

void land(Player& hero, char lastAction)
{
    settle(hero, 1);
    hero.LastAction = lastAction;
}

// A blow of the jump fall on its hitting ticks: hero 1 scans with its last frame part, hero 2
// with the one before.
void jumpFallBlow(Player& hero, int paramByte, char kind)
{
    const char power = levelParam(hero, paramByte);
    if (moves(hero).blowsWithScan2) hero.scanAttack2(power, kind);
    else hero.scanAttack(power, kind);
}

void runJumpAttack(Player& hero, bool longJump)
{
    hero.HeatDelta += 2;
    hero.setNormalEnemy();
    hero.LastAction = longJump ? 32 : 33;
    hero.CurState = 48;
    hero.AttackCount = 0;
}

void landRunJump(Player& hero, bool longJump)
{
    hero.CurState = longJump ? 35 : 34;
    landingDust(hero);
    hero.InAir = 0;
    hero.ActCount = 0;
}

}  // namespace

void jump(Player& hero, const std::array<int8_t, 32>& heights, int depthSpeed, bool readFloor)
{
    const MoveConstants& k = moves(hero);
    const HeroConstants& in = hero.constants();
    const int t = hero.ActCount;
    hero.CurFrame = at(k.jumpFrames, t);
    hero.Z += at(heights, t);
    if (t >= 2) {
        const Direction d = pickDirection(hero, false);
        const bool attack = pressed(*in.attack);
        // A blow sideways starts before the step, one straight up or down after it.
        if (d.x != 0 && attack && t < 27) {
            jumpAttack(hero, 22);
            return;
        }
        if (d.any()) {
            airStep(hero, d.x * JumpSpeedX, d.y * depthSpeed);
        } else {
            if (readFloor) hero.FloorHeight = getZHeight(hero.X, hero.Y);
            hero.setHeight();
        }
        if (attack && t < 27) {
            jumpAttack(hero, 21);
            return;
        }
        if (attack) hero.JumpQueued = 1;
        if (t > 20 && hero.canStandGround()) {
            land(hero, 4);
            return;
        }
    }
    if (t > 30) {
        hero.FallCount = 0;
        hero.CurState = 8;
        hero.BodyAttackTop = hero.Z + 10;
        hero.InAir = 1;
        if (hero.JumpQueued != 0) {
            // The late press becomes a moving blow in the descent.
            hero.AttackCount = 6;
            hero.LastAction = 22;
            hero.HeatDelta += 2;
        } else {
            hero.LastAction = 4;
        }
        return;
    }
    hero.ActCount += 1;
}

void jumpFall(Player& hero)
{
    const MoveConstants& k = moves(hero);
    const HeroConstants& in = hero.constants();
    hero.Z += fallStep(ActCPUJUMPFALLZ, hero.FallCount);
    hero.CurFrame = k.fallFrame;
    hero.Attribute = 1;
    if (hero.LastAction == 22) {
        if (hero.AttackCount < 15) {
            hero.CurFrame = at(k.moveAttackFrames, hero.AttackCount);
            hero.Attribute = at(AtrCPUJUMPMOVEATTACK, hero.AttackCount);
            if (hero.Attribute == 3) jumpFallBlow(hero, k.moveBlowParam, 41);
        }
    } else if (hero.LastAction == 21) {
        if (hero.AttackCount < 19) {
            hero.CurFrame = k.jumpAttackFrame;
            hero.Attribute = at(k.jumpAttackAttributes, hero.AttackCount);
            if (hero.Attribute == 3) jumpFallBlow(hero, k.jumpBlowParam, 40);
        }
    } else if (pressed(*in.attack)) {
        hero.AttackCount = 6;
        hero.LastAction = 22;
        hero.HeatDelta += 2;
    } else if (hero.scanBodyAttack() != 0) {
        // Landed on an enemy: bounce off it into a new jump.
        hero.ActCount = 0;
        hero.CurState = 4;
        hero.InAir = 1;
        hero.JumpQueued = 0;
        return;
    }
    airControl(hero);
    if (hero.canStandGround()) {
        land(hero, 8);
        landingDust(hero);
        return;
    }
    if (offScreen(hero)) return;
    hero.FallCount += 1;
    hero.AttackCount += 1;
    hero.ViewOffsetY = BaseHeight - hero.Z;
}

void fall(Player& hero)
{
    hero.CurFrame = moves(hero).fallFrame;
    hero.Z += fallStep(ActCPUFALLZ, hero.FallCount);
    airControl(hero);
    if (hero.canStandGround()) {
        land(hero, 7);
        return;
    }
    if (offScreen(hero)) return;
    hero.FallCount += 1;
    hero.ViewOffsetY = BaseHeight - hero.Z;
}

void teeter(Player& hero, int drop)
{
    const MoveConstants& k = moves(hero);
    const HeroConstants& in = hero.constants();
    if (hero.FallCount == 2) playChSoundStereo(k.teeterSample, hero.X, hero.Y, in.voiceChannel, 0);
    const bool facingDrop = facing(hero) == drop;
    hero.CurFrame = (facingDrop ? k.teeterFacing : k.teeterBack) + hero.FallCount;
    if (hero.FallCount > 50) {
        hero.MoveX = drop * 2048;
        if (!hero.canGoLTRT()) hero.MoveX = 0;
        enterFall(hero);
        return;
    }
    if (held(*in.right)) hero.Flip = 0;
    if (held(*in.left)) hero.Flip = 1;
    if (pressed(*in.jump)) {
        // Saved by a jump, which makes no sound of its own: the wobble's sound just stops.
        hero.CurState = 4;
        hero.InAir = 1;
        hero.JumpQueued = 0;
        hero.ActCount = 0;
        SBCHSTOP(in.voiceChannel);
        return;
    }
    hero.FallCount += 1;
}

void runJump(Player& hero, bool longJump)
{
    const MoveConstants& k = moves(hero);
    const int t = hero.ActCount;
    if (longJump) {
        // The long jump's arc is stored in its frames.
        hero.CurFrame = k.longRunJumpBase + t;
        hero.Z -= frameMoveY(hero);
    } else {
        hero.CurFrame = at(k.shortRunJumpFrames, t);
        hero.Z += at(ActCPUSHORTRUNJUMPZ, t);
    }
    if (t >= 5) {
        hero.MoveX = facing(hero) * (longJump ? 1024 : 768);
        if (!hero.canGoLTRTinAIR()) {
            hero.MoveX = 0;
            hero.setHeight();
        }
        hero.FloorHeight = hero.FloorProbe[k.runJumpProbe];
    }
    if (t > (longJump ? 21 : 17) && hero.canStandGround()) {
        if (!teeterAtEdge(hero)) landRunJump(hero, longJump);
        return;
    }
    if (pressed(*hero.constants().attack)) {
        runJumpAttack(hero, longJump);
        return;
    }
    if (t > (longJump ? 37 : 29)) {
        hero.FallCount = 0;
        hero.CurState = longJump ? 37 : 36;
        hero.InAir = 1;
    }
    hero.ActCount += 1;
}

void runJumpFall(Player& hero, bool longJump)
{
    hero.CurFrame = moves(hero).runJumpFallFrame;
    hero.Z += longJump ? fallStep(ActCPULONGRUNJUMPFALLZ, hero.FallCount) : fallStep(ActCPUSHORTRUNJUMPFALLZ, hero.FallCount);
    airStep(hero, facing(hero) * (longJump ? 1024 : 768), 0);
    if (hero.canStandGround()) {
        landRunJump(hero, longJump);
        return;
    }
    if (offScreen(hero)) return;
    if (pressed(*hero.constants().attack)) {
        runJumpAttack(hero, longJump);
        // The blow's count goes on from where the jump's would be.
        hero.ActCount = hero.FallCount + (longJump ? 39 : 31);
        return;
    }
    hero.ViewOffsetY = BaseHeight - hero.Z;
    hero.FallCount += 1;
}

void runJumpEnd(Player& hero, bool longJump)
{
    const int t = hero.ActCount;
    hero.CurFrame = moves(hero).runJumpLandBase + t;
    const int slide = longJump ? frameMoveX(hero) : at(MovCPUSHORTRUNJUMPEND, t);
    if (slide != 0) {
        hero.MoveX = facing(hero) * slide * 256;
        if (!hero.canGoLTRT()) hero.MoveX = 0;
        if (hero.canFall()) {
            enterFall(hero);
            return;
        }
        hero.setCurHeight();
    }
    if (t > 15) {
        land(hero, longJump ? 35 : 34);
        return;
    }
    hero.ActCount += 1;
}

void fallZ(Player& hero)
{
    hero.Z += fallStep(ActCPUFALLZ, hero.FallCount);
    if (hero.FallZPush != 0) airStep(hero, hero.FallZPush, 0);
    else {
        hero.setHeight();
        hero.FloorHeight = hero.FloorProbe[2];
    }
    if (hero.canStandGround()) {
        // Back to the state the fall interrupted, its counters as they were.
        hero.CurState = hero.LastAction;
        hero.InAir = 0;
        return;
    }
    if (offScreen(hero)) return;
    hero.ViewOffsetY = BaseHeight - hero.Z;
    hero.FallCount += 1;
}

}  // namespace hero_moves

using namespace hero_moves;

ZINDLE_BOTH_HEROES(Jump, jump(*this, ActCPUJUMPZ, JumpDepthSpeed, true))
ZINDLE_BOTH_HEROES(JumpFall, jumpFall(*this))
ZINDLE_BOTH_HEROES(Fall, fall(*this))
ZINDLE_BOTH_HEROES(RightFall, teeter(*this, 1))
ZINDLE_BOTH_HEROES(LeftFall, teeter(*this, -1))
ZINDLE_BOTH_HEROES(ShortRunJump, runJump(*this, false))
ZINDLE_BOTH_HEROES(LongRunJump, runJump(*this, true))
ZINDLE_BOTH_HEROES(ShortRunJumpFall, runJumpFall(*this, false))
ZINDLE_BOTH_HEROES(LongRunJumpFall, runJumpFall(*this, true))
ZINDLE_BOTH_HEROES(ShortRunJumpEnd, runJumpEnd(*this, false))
ZINDLE_BOTH_HEROES(LongRunJumpEnd, runJumpEnd(*this, true))
ZINDLE_BOTH_HEROES(FallZ, fallZ(*this))
