/*
 * Runs the boss as a numbered state machine: runState() calls the code of CurState, then process()
 * commits the pending state, adds MoveX and MoveY to the 8.8 position and checks the height
 * limits. Outside orders arrive in NextState, from setAttacked() and from the scenes. The states
 * share small steps for ground, flight and reaction ends, which change state through go(), fall()
 * or strike(). The frame, box and dash blows test only target(), the thunder both heroes.
 */
#include "bosses/boss4/ruzidozi_boss.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "bosses/boss4/rocket_punch.h"
#include "bosses/boss4/ruzidozi_rules.h"
#include "bosses/boss4/snow_marks.h"
#include "bosses/boss_modules.h"
#include "enemies/enemy_info.h"
#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "heroes/status_bar.h"
#include "world/camera.h"
#include "world/effects/bursts.h"
#include "world/effects/pang_effects.h"
#include "objects/items/pickups.h"

// A second way to the boss beside EnemyList, null before he is made and again after his
// destructor.
RuzidoziBoss* MegaPTR = nullptr;

namespace {

constexpr EnemyFrameSet kSet = EnemyFrameSet::Boss;

using ruzidozi::between;
using ruzidozi::LostAbove;
using ruzidozi::LostBelow;
using ruzidozi::oneIn;

bool inside(int x, const Realactor& p) { return between(x, p.X - p.HalfWidth, p.X + p.HalfWidth); }

int top(const Realactor& p) { return p.Y - p.BodyHeight - p.Z; }
int foot(const Realactor& p) { return p.Y - p.Z; }

}  // namespace

RuzidoziBoss::RuzidoziBoss(int x, int y, int speedX, int speedY, int, int, int slot)
{
    placeEnemy(*this, x, y, speedX, speedY);
    CurState = 2;
    NextState = 0;
    HP = 600;
    Flip = 1;
    Attribute = 1;
    setBox(28, 12, 6, 7);
    HittableBy1 = HittableBy2 = 1;
    CurFrame = 10;
    if (slot != 0) {
        InfoSlot = slot;
        registerEnemyInfo(slot, this);
    }
    loadBar(28, &barImage, 720);
}

RuzidoziBoss::~RuzidoziBoss()
{
    delete[] barImage;
    if (MegaPTR == this)
        MegaPTR = nullptr;
}

// ---- shared pieces ----

Realactor* RuzidoziBoss::target() const { return heroTarget(Partner); }

void RuzidoziBoss::faceTarget()
{
    const Realactor* t = target();
    if (t == nullptr)
        return;
    // Within 10 pixels he keeps his facing, so he does not flicker round over a hero's middle: at
    // X 400 a hero at 395 changes nothing, one at 389 turns him left.
    if (t->X + 10 < X)
        Flip = 1;
    else if (t->X - 10 > X)
        Flip = 0;
}

bool RuzidoziBoss::targetNear() const
{
    const Realactor* t = target();
    return t != nullptr && between(t->X, X - 70, X + 70) && between(t->Y, Y - HalfDepth, Y + HalfDepth);
}

// With no hero to chase, every distance reads far away, so no attack is chosen.
int RuzidoziBoss::distX() const
{
    const Realactor* t = target();
    return t ? std::abs(t->X - X) : 1 << 20;
}

int RuzidoziBoss::distY() const
{
    const Realactor* t = target();
    return t ? std::abs(t->Y - Y) : 1 << 20;
}

void RuzidoziBoss::chooseNearest()
{
    if (Player* p = nearestLiveHeroInX(X, HeroTie::Hero1))
        Partner = p;
}

// StateTime restarts with the state; fall() by contrast leaves it as it is.
void RuzidoziBoss::go(char state)
{
    CurState = state;
    StateTime = 0;
}

void RuzidoziBoss::fall(char resume, int speed)
{
    CurState = 21;
    resumeState = resume;
    fallSpeed = speed;
}

void RuzidoziBoss::frameMove(int scale) { MoveX = frameStepX(kSet, CurFrame, Flip, scale); }

// After a frame move: a refused step stops him and, over a drop, starts the fall (false: the
// state's code ends there).
bool RuzidoziBoss::groundStep(char resume, int speed)
{
    getHeightXY();
    if (!canMoveNotFall()) {
        MoveX = MoveY = 0;
        getHeight();
        if (canFall()) {
            fall(resume, speed);
            return false;
        }
    }
    setCurHeight();
    return true;
}

bool RuzidoziBoss::attackGroundStep(char resume)
{
    if (groundStep(resume, 1))
        return true;
    // process() hands these to commitPending() as the carried speed, so the attack's momentum is
    // dropped where the fall begins.
    savedDx = savedDy = 0;
    return false;
}

// The three-way step of the rolling reactions; false when it started a fall.
bool RuzidoziBoss::mediumStep(char resume)
{
    getHeightXY();
    if (canMoveNotFall())
        return true;
    if (canMove()) {
        if (canFall()) {
            fall(resume, 1);
            return false;
        }
        getHeightXY();
        setCurHeight();
        return true;
    }
    MoveX = MoveY = 0;
    getHeight();
    if (canFall()) {
        fall(resume, 1);
        return false;
    }
    setCurHeight();
    return true;
}

RuzidoziBoss::Flight RuzidoziBoss::flightStep(int landAfter, char lie)
{
    airStepByFrame(*this, kSet);
    // Landing is tested only after landAfter ticks, or the ground he has just left could end the
    // flight at once. A flight past tick 27 turns into a fall with the same lying state to resume.
    if (StateTime > landAfter && canStandGround()) {
        setCurHeight();
        go(lie);
        return Flight::Landed;
    }
    if (StateTime > 27) {
        fall(lie, 4);
        return Flight::Fell;
    }
    ++StateTime;
    return Flight::Flying;
}

void RuzidoziBoss::getUpOrDie(char next)
{
    // The end scene watches for 118, so the defeat begins when the reaction is over, not at the
    // blow itself.
    if (HP <= 0) {
        go(118);
        Attribute = 4;
    } else {
        endReaction(next);
    }
}

void RuzidoziBoss::storeWalkSpeeds()
{
    savedDx = WalkSpeedX;
    savedDy = WalkSpeedY;
}

void RuzidoziBoss::sound(int slot) { playSoundStereo(slot, X, Y, 0); }

void RuzidoziBoss::footprint(int rowOffset) { leaveSnowPrint(X, BaseHeight + Y + rowOffset - Z, Flip, Y); }

bool RuzidoziBoss::holdsForHit()
{
    if (HitStop <= 0)
        return false;
    --HitStop;
    return true;
}

// Too many hits since the last escape: he vanishes.
bool RuzidoziBoss::escape()
{
    // setAttacked() counts the hits and lowers the limit as his health drops: with 3, the fourth
    // hit is one too many.
    if (hitCount <= hitLimit)
        return false;
    Attribute = 4;
    hitCount = 0;
    go(10);
    return true;
}

void RuzidoziBoss::strike()
{
    go(25);
    MoveX = MoveY = 0;
    InAir = 0;
    Attribute = 1;
}

// The end of a reaction: the escape, else a strike at a hero close by; false leaves the state's
// own last choice to the caller.
bool RuzidoziBoss::reactionEnd()
{
    if (escape())
        return true;
    if (!targetNear())
        return false;
    strike();
    return true;
}

bool RuzidoziBoss::ticksOver(int last)
{
    // Starting from 0 with `last` 30, it answers false 31 times, then true without counting
    // further.
    if (StateTime > last)
        return true;
    ++StateTime;
    return false;
}

void RuzidoziBoss::endReaction(char next)
{
    if (reactionEnd())
        return;
    go(next);
    Attribute = 1;
    InAir = 0;
    storeWalkSpeeds();
}

// ---- one tick ----

char RuzidoziBoss::process()
{
    if (!runState())
        return 0;
    CommitRule rule;
    rule.carryX = &savedDx;
    rule.carryY = &savedDy;
    rule.resetInAir = false;
    rule.dyingState = defeated ? 0 : 54;
    commitPending(*this, rule, target());
    FixedX += MoveX;
    FixedY += MoveY;
    MoveX = MoveY = 0;
    // Holds him 10 pixels above the map's lower edge: with MapYSize 20 the limit is 310, and 20 *
    // 4096 - 2560 is 310 * 256.
    if (FixedY / 256 > MapYSize * 16 - 10)
        FixedY = MapYSize * 4096 - 2560;
    X = FixedX >> 8;
    Y = FixedY >> 8;
    // Set again each tick, because states such as strike() assign Attribute whole and would lose
    // the bit.
    if (HP > 300)
        Attribute |= 0x10;
    ++StateCount;
    // The teleport and defeat states must be left out: go(11) on every tick would keep restarting
    // StateTime while he is hidden.
    const bool teleportOrDefeat = (CurState >= 10 && CurState <= 13) || CurState == 118 || CurState == 119;
    if ((Z < LostBelow || Z > LostAbove) && !teleportOrDefeat)
        go(11);
    return 1;
}

bool RuzidoziBoss::runState()
{
    switch (CurState) {
    case 1: stand(); break;
    case 2: case 3: case 4: case 5: pose(); break;
    case 30: walk(); break;
    case 31: run(); break;
    case 20: obstacleJump(); break;
    case 21: fallState(); break;
    case 25: case 29: case 101: case 102: case 103: attack(); break;
    case 28: volley(); break;
    case 104: bodySlam(); break;
    case 105: stamp(); break;
    case 10: vanish(); break;
    case 11: hidden(); break;
    case 12: case 13: reappear(); break;
    case 6: case 7: case 8: armouredReaction(); break;
    case 9: phaseChange(); break;
    case 50: lightHit(); break;
    case 52: rollingReaction(1068, 30); break;
    case 54: heavyHit(); break;
    // setAttacked() adds 1 to 50, 52 or 54 for a blow from behind. He turns here, and the plain
    // reaction runs from the next tick.
    case 51: case 53: case 55:
        Flip ^= 1;
        CurState = static_cast<char>(CurState - 1);
        break;
    case 108: down(); break;
    case 80: held(); break;
    case 72: heldStruck(); break;
    case 70: thrown(); break;
    case 107: lyingAfterThrow(); break;
    case 71: rollingReaction(203, 101); break;
    case 73: bodyHit(); break;
    case 74: knockedAway(); break;
    case 75: CurState = 74; break;
    case 79: launched(); break;
    case 106: lyingAfterLaunch(); break;
    case 118: defeatVanish(); break;
    case 119: defeatReappear(); break;
    case 120: return finalBurst();
    case 110: case 112: case 113: case 116: case 117: case 121: scriptPose(); break;
    default: break;
    }
    return true;
}

// ---- drawing ----

void RuzidoziBoss::show()
{
    if (CurState != 11)
        showHeightShadow(*this, SoldierShadow);
    showEnemyFrame(kSet, Flip, X, BaseHeight + Y - Z, CurFrame);
    // setAttacked() can take HP below 0, and at -30 the divisor of the blink below would be 0.
    HP = std::max(HP, 0);
    if (HP < 70) {
        constexpr unsigned char kWarm[5][3] = {{61, 57, 63}, {46, 43, 54}, {39, 32, 45}, {32, 26, 37}, {18, 14, 21}};
        // The blink quickens as he weakens: HP 65 gives a cycle of 3, white for 2 ticks in 6, and
        // below 30 the cycle is 1, white throughout.
        const bool white = (StateCount / 2) % (HP / 30 + 1) == 0;
        for (int i = 0; i < 5; ++i)
            if (white)
                BossSetPal(static_cast<unsigned char>(237 + i), 0xFF, 0xFF, 0xFF);
            else
                BossSetPal(static_cast<unsigned char>(237 + i), kWarm[i][0], kWarm[i][1], kWarm[i][2]);
    }
    putBar(102, 6, 120, 6, HP / 5, barImage);
    putFixedSprite(98, 4, 16, 732);
}

// ---- the blows ----

namespace {

// The partner can take the blow: it stands within reach in depth and can be hit.
bool open(const Realactor* p, int y, int depth)
{
    // Attribute must be exactly 1 or 3, so a higher bit shields the hero. The null test also
    // covers the callers' later use of p.
    return p != nullptr && std::abs(p->Y - y) < depth + p->HalfDepth && (p->Attribute == 1 || p->Attribute == 3);
}

}  // namespace

char RuzidoziBoss::scanAttack(char power, char kind, int n, int, int, int depth)
{
    Realactor* p = target();
    EnemyFramePart part{};
    // A frame too short to have the part asked for has no hot spot.
    if (!open(p, Y, depth) || !enemyFramePartFromEnd(kSet, CurFrame, n, part))
        return 0;
    // The hot spot is mirrored with him and set 4 pixels in: at X 200 and dx 30 it is 226 facing
    // right or 174 facing left. The blow reaches 35 pixels on from it, to 261 or 139, and 25 rows
    // down.
    const int hx = Flip ? X - part.dx + 4 : X + part.dx - 4;
    const int hy = Y + part.dy - Z;
    if (!(top(*p) < hy + 25 && foot(*p) > hy))
        return 0;
    const int lead = Flip ? hx - 35 : hx + 35;
    if (!inside(lead, *p) && !inside(hx, *p))
        return 0;
    p->setAttacked(power, Flip, kind);
    p->EnergyLossFlag = 1;
    createEnemyEffect(Flip ? hx : hx + 35, Y, hy + BaseHeight, kind);
    return 1;
}

char RuzidoziBoss::scanAttack2(char power, char kind, int offset, int width, int height, int depth)
{
    Realactor* p = target();
    if (!open(p, Y, depth))
        return 0;
    // `offset` is the far edge and the box runs back from it: X 200, offset 60 and width 40 give
    // 220 to 260 facing right, 140 to 180 facing left.
    const int left = Flip ? X - offset : X + offset - width;
    const int right = left + width;
    const int bottom = Y - Z, boxTop = bottom - height;
    if (!(top(*p) < bottom && foot(*p) > boxTop))
        return 0;
    const bool leftIn = inside(left, *p), rightIn = inside(right, *p);
    // The last test catches a hero narrower than the box, standing inside it with neither edge in
    // his body.
    if (!leftIn && !rightIn && !between(p->X, left, right))
        return 0;
    p->setAttacked(power, Flip, kind);
    p->EnergyLossFlag = 1;
    const int ex = Flip ? right : (leftIn || rightIn ? right : left);
    createEnemyEffect(ex, Y, boxTop + BaseHeight, kind);
    return 1;
}

char RuzidoziBoss::scanDashAttack(char power, char kind, int, int, int depth)
{
    Realactor* p = target();
    if (!open(p, Y, depth))
        return 0;
    const int r = Y - Z;
    if (!(top(*p) < r + 25 && foot(*p) > r))
        return 0;
    const int lead = Flip ? X - 35 : X + 35;
    if (!inside(lead, *p) && !inside(X, *p))
        return 0;
    p->setAttacked(power, Flip, kind);
    p->EnergyLossFlag = 1;
    createEnemyEffect(Flip ? X : X + 35, Y, r + BaseHeight, kind);
    return 1;
}

char RuzidoziBoss::scanThunderAttack(char damage)
{
    char hit = 0;
    // Unlike the blows above, this one takes both heroes in turn and asks its own guard bit and
    // distances instead of open().
    for (int n : {1, 2}) {
        Player* h = liveHero(n);
        // Bit 2 (value 4) is the heroes' guard against thunder, as in their own thunder strike.
        if (h == nullptr || (h->Attribute & 4) != 0 || std::abs(h->Y - Y) >= 50 || std::abs(h->X - X) >= 80)
            continue;
        h->setAttacked(damage, Flip, 0);
        EffectList.addActor(new EffectSPAttack(h->X, h->Y, BaseHeight + h->Y - h->Z));
        hit = 1;
    }
    return hit;
}

void RuzidoziBoss::scanThrowAttacked() { scanThrown(*this); }

// ---- taking hits ----

char RuzidoziBoss::setAttacked(char damage, char fromFacing, char kind)
{
    HittableBy1 = HittableBy2 = 0;
    ++hitCount;
    const bool fromBehind = fromFacing == Flip;
    auto turn = [&] {
        if (fromBehind)
            Flip ^= 1;
    };
    // By chance a blow is shrugged off: it costs 1 HP, sets no HitStop and is answered with state
    // 29, an attack.
    if (oneIn(7)) {
        NextState = 29;
        turn();
        HP -= 1;
        sound(45);
        return 1;
    }
    // Read as unsigned, so damage above 127 does not turn negative where char is signed.
    unsigned char d = static_cast<unsigned char>(damage);
    if (HP > 300) {
        // Armour by health: above 400 he takes a third of the damage, from there down to 301 half.
        // At 380 a blow of 20 takes 10 and gives state 7.
        const char band = HP > 400 ? 6 : (HP > 350 ? 7 : 8);
        hitLimit = band == 8 ? 5 : 6;
        NextState = band;
        turn();
        d = static_cast<unsigned char>(d / (band == 6 ? 3 : 2));
        HP -= d;
        // The crossing of 300 counts once: at 305 a blow of 20 takes 10, then 5 more, leaves 290
        // and starts state 9 in place of 8.
        if (band == 8 && HP < 300 && phaseChangeDone == 0) {
            NextState = 9;
            Attribute = 4;
            d = static_cast<unsigned char>(d / 2);
            phaseChangeDone = 1;
            HP -= d;
            sound(45);
        }
        sound(45);
        return static_cast<char>(d);
    }
    HP -= d;
    hitLimit = 3;
    const char b = fromBehind ? 1 : 0;
    const unsigned char k = static_cast<unsigned char>(kind);
    if (k == 79) {
        NextState = 79;
        Attribute = HP > 0 ? 1 : 0;
        turn();
        sound(6);
    } else if (k == 48) {
        NextState = static_cast<char>(54 + b);
        sound(6);
        HitStop = 15;
    } else if (k == 76 || k == 77) {
        NextState = 74;
        sound(4);
    } else if (k > 43 || d < 10) {
        NextState = static_cast<char>(50 + b);
        sound(4);
        HitStop = 5;
    } else {
        // Damage of 10 to 14 rolls him, 15 and more is the heavy hit: 12 from behind gives 53,
        // which runState() turns into 52.
        NextState = static_cast<char>((d < 15 ? 52 : 54) + b);
        sound(6);
        HitStop = 15;
    }
    return static_cast<char>(d);
}
