/*
 * Runs the motor boss as a state machine over CurState. In each tick handleState() picks the
 * frame, sets the speeds and height and may change the state; process() then counts StateTime, and
 * tail() takes up a pending NextState and applies the speeds. Floor tests follow a probe, so a
 * changed speed needs a new probe before the next test. Hits on the boss come in through
 * setAttacked() and its own go out through scanAttack(); the script uses the same NextState as the
 * hits do.
 */
#include "bosses/boss2/motor_boss.h"

#include <algorithm>
#include <cstdlib>

#include "bosses/boss2/boss2_stage.h"
#include "bosses/boss2/prop.h"
#include "bosses/boss_stage.h"
#include "enemies/drifters/diod.h"
#include "enemies/enemy_info.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "heroes/status_bar.h"
#include "platform/pc.h"
#include "world/effects/pang_effects.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"

namespace {

constexpr int kHalfDepth = 6;

int sign(int v) { return (v > 0) - (v < 0); }

// Gives null for a frame outside the loaded table; the move bytes then count as 0 and scanAttack()
// misses.
const FRAMEHEADER* bossFrame(int frame)
{
    if (BossFrameInfo == nullptr || frame < 0 || frame >= frameCount(BossFrameInfo))
        return nullptr;
    return &BossFrameInfo[frame];
}

struct Point {
    int x, y, z;
};
// The high platforms by area 1 to 4: where the boss climbs first, then where it throws from.
constexpr Point kWaypoint[4] = {{180, 340, 400}, {220, 340, 400}, {240, 340, 400}, {320, 340, 400}};
constexpr Point kFiringPoint[4] = {{110, 295, 446}, {205, 295, 448}, {295, 295, 455}, {390, 295, 454}};

// The Diod drop's three summons by third of the state (facing left, facing right): probe point,
// Diod point, colour code.
struct Summon {
    int probeX, probeY, x, y;
    char colour;
};
constexpr Summon kDiodDrop[3][2] = {
    {{-35, 3, -15, 0, 2}, {35, 5, 15, 0, 2}},
    {{-57, -12, -57, -15, 1}, {57, -12, 57, -15, 1}},
    {{-82, 9, -85, 15, 3}, {82, 2, 85, 15, 1}},
};
// The counter-attack's four frames: one bomb and one Diod each.
struct CounterShot {
    int frame;
    int bombX, bombY;
    char direction;
    Summon diod;
};
constexpr CounterShot kCounter[4] = {
    {550, -7, -15, 1, {26, 25, 16, 25, 3}},
    {555, 29, 10, 0, {-52, -17, -52, -17, 1}},
    {560, -49, 7, 1, {72, -9, 72, -9, 2}},
    {565, 60, 2, 0, {-90, -1, -90, -1, 1}},
};

// The warning colours 237 to 241 while energy is low.
constexpr unsigned char kWarning[5][3] = {{63, 49, 51}, {63, 27, 33}, {57, 9, 18}, {46, 7, 14}, {30, 5, 9}};

}  // namespace

MotorBoss::MotorBoss(int x, int y, int speedX, int speedY, int, int, int slot)
{
    X = x;
    Y = y;
    FixedX = x << 8;
    FixedY = y << 8;
    // Speeds are in 1/256 pixel per tick: the script's 256 and 128 mean one pixel across and half
    // a pixel in depth.
    WalkSpeedX = speedX;
    WalkSpeedY = speedY;
    Z = FloorHeight = getZHeight(x, y);
    // show() draws a third of this, so 360 fills the bar's 120 pixels.
    HP = 360;
    CurState = 20;
    NextState = 0;
    OldState = 1;
    CurFrame = 10;
    Flip = 0;
    Attribute = 1;
    HittableBy1 = HittableBy2 = 1;
    setBox(28, 12, kHalfDepth, 7);
    targetX = 246;
    targetY = 357;
    targetZ = 345;
    Partner = CPUIsLive ? static_cast<Realactor*>(PlayerCPUPTR) : static_cast<Realactor*>(PlayerFANPTR);
    if (slot != 0) {
        InfoSlot = slot;
        registerEnemyInfo(slot, this);
    }
    loadBar(28, &barImage, 720);
}

MotorBoss::~MotorBoss() { delete[] barImage; }

// moved_ keeps process() from counting this tick, so the new state sees StateTime 0 on its first
// run. OldState is overwritten; a caller that needs the older value has to save it and put it
// back.
void MotorBoss::go(char state)
{
    OldState = CurState;
    CurState = state;
    StateTime = 0;
    moved_ = true;
}

// State 19 does the falling, and OldState tells it which state to return to on landing. That state
// then begins again at tick 0.
void MotorBoss::fall(char from, int speed)
{
    CurState = 19;
    OldState = from;
    StateTime = 0;
    fallSpeed = speed;
    moved_ = true;
}

int MotorBoss::moveXByte() const
{
    const FRAMEHEADER* h = bossFrame(CurFrame);
    return h ? h->moveX : 0;
}

int MotorBoss::moveYByte() const
{
    const FRAMEHEADER* h = bossFrame(CurFrame);
    return h ? h->moveY : 0;
}

// The byte counts whole pixels and is mirrored when the boss faces left: 3 gives 768, or -768 with
// Flip set.
void MotorBoss::pushedByMoveX() { MoveX = (Flip ? -moveXByte() : moveXByte()) * 256; }

Realactor* MotorBoss::hero() { return heroTarget(Partner); }

void MotorBoss::faceHero()
{
    if (const Realactor* h = hero())
        Flip = h->X < X ? 1 : 0;
}

// Within 2 pixels of the point the facing stays as it is, so the boss does not turn to and fro on
// arrival.
void MotorBoss::facePoint(int x)
{
    if (X - 2 > x)
        Flip = 1;
    else if (X + 2 < x)
        Flip = 0;
}

void MotorBoss::retarget()
{
    if (Player* p = nearestLiveHeroInX(X, HeroTie::Hero1))
        Partner = p;
}

void MotorBoss::groundCheck(char from)
{
    getHeight();
    if (canFall()) {
        fall(from, 0);
        if (from != 7)
            carryX = carryY = 0;
    } else {
        setCurHeight();
    }
}

// Checks a shove along the ground. If the way is blocked or leads over an edge, the sideways push
// is dropped and the floor is probed again, so that the boss is not pushed off an edge but falls
// if it has no ground where it is.
void MotorBoss::groundStep(char state)
{
    getHeightX();
    if (canMoveNotFall())
        return;
    MoveX = 0;
    if (state == 24)
        MoveY = 0;
    getHeight();
    if (!canFall()) {
        setCurHeight();
        return;
    }
    fall(state, 1);
    if (state == 18)
        carryX = carryY = 0;
}

// Tries the whole step, then drops the sideways part if that alone is blocked, then reverses the
// depth part and at last drops that too. The reversed sign stays in carryY. If the boss would
// touch the ground after this, it is lifted by 1 to keep the flight going.
void MotorBoss::airMoveCheck()
{
    getHeightXY();
    if (!canMoveinAir()) {
        getHeightX();
        if (!canMoveinAir())
            MoveX = 0;
        getHeightXY();
        if (!canMoveinAir()) {
            carryY = -carryY;
            MoveY = carryY;
            getHeightXY();
            if (!canMoveinAir())
                MoveY = 0;
        }
    }
    getHeightXY();
    if (canStandGround())
        Z += 1;
}

// Moves the view towards the boss without passing the goal: with X 246 the goal is 86, so a ViewX
// of 50 becomes 51. Both values stay between 0 and 184.
void MotorBoss::cameraFollow(int stepY)
{
    auto toward = [](int v, int goal, int step) {
        return v < goal ? std::min(v + step, goal) : v > goal ? std::max(v - step, goal) : v;
    };
    ViewX = std::clamp(toward(ViewX, X - 160, 1), 0, 184);
    ViewY = std::clamp(toward(ViewY, Y - Z + BaseHeight - 130, stepY), 0, 184);
}

bool MotorBoss::groundWindow()
{
    const Realactor* h = hero();
    return h && std::abs(h->Y - Y) < kHalfDepth && std::abs(h->X - X) < 50;
}

bool MotorBoss::airWindow()
{
    const Realactor* h = hero();
    return groundWindow() && std::abs(h->Z - Z) < 25;
}

// After a hit the swing stands still for 4 ticks: frozen_ stops StateTime, and false tells the
// caller to leave out its movement. hitDone limits a swing to one hit, and the caller clears it
// when the state ends.
bool MotorBoss::swing(int firstHit, int lastHit)
{
    if (AttackPause > 0) {
        --AttackPause;
        frozen_ = true;
        return false;
    }
    if (CurFrame >= firstHit && CurFrame <= lastHit && hitDone == 0) {
        const Realactor* h = hero();
        if (scanAttack(7, h && h->InAir ? 13 : 11, 0)) {
            hitDone = 1;
            AttackPause = 4;
        }
    }
    return true;
}

// Close to the target the frame's own move byte takes over. The band grows with the step: for
// target 400 and step 2 it covers 399 to 401, so the boss does not jump back and forth over the
// target.
void MotorBoss::zToward(int target, int step)
{
    if (Z < target - (step - 1))
        Z += step;
    else if (Z > target + (step - 1))
        Z -= step;
    else
        Z += moveYByte();
}

// The flight to the target point of the retreat and the platform approach.
void MotorBoss::flyToTarget(int speedScale)
{
    facePoint(targetX);
    InAir = 1;
    Attribute = 1;
    zToward(targetZ, 2);
    // Being 1 pixel off counts as there, because at scale 2 the boss moves 2 pixels across per
    // tick and could step over the exact column.
    MoveX = std::abs(X - targetX) > 1 ? sign(targetX - X) * speedScale * WalkSpeedX : 0;
    MoveY = std::abs(Y - targetY) > 1 ? sign(targetY - Y) * speedScale * WalkSpeedY : 0;
    airMoveCheck();
    middleFloor();
}

void MotorBoss::summonDiod(int probeX, int probeY, int x, int y, char colour)
{
    // Nothing is summoned where the floor at the probe point reaches the height at which the Diod
    // would appear.
    if (getZHeight(probeX, probeY) >= Z + 20)
        return;
    if (Diod* d = makeDiod(colour, x, y, Z + 20, 1))
        Enemy2List.addActor(d);
}

void MotorBoss::summonBomb(int x, int y, char direction)
{
    if (getZHeight(x, y) >= Z + 20)
        return;
    ItemList.addActor(ItemBomb::thrown(x, y, Z + 20, direction));
}

// Plays one frame per tick and then goes to hover. setAttacked() switched both Hittable flags off,
// so they are set again at the end. Counting on tick 0 makes one reaction count once towards the
// counter-attack.
void MotorBoss::commonReaction(int firstFrame, int lastTick, bool pushed, bool countsReaction)
{
    const int t = StateTime;
    CurFrame = firstFrame + t;
    if (pushed) {
        pushedByMoveX();
        InAir = 1;
    }
    Z -= moveXByte();
    if (countsReaction && t == 0)
        ++reactions;
    getHeightXY();
    if (pushed && !canMoveinAir()) {
        MoveX = MoveY = 0;
        getHeight();
    }
    if (!canStandGround())
        middleFloor();
    if (t > lastTick) {
        go(14);
        Attribute = 1;
        HittableBy1 = HittableBy2 = 1;
    }
}

// Names the platform to attack from, which is two places along the row from the hero's. A hero at
// X 110 gives 3, and the firing point of area 3 is at X 295. The result is 0 when the hero is
// missing, too low or off the platforms.
char MotorBoss::IsInArea()
{
    const Realactor* h = hero();
    if (!h || h->Z <= 440 || h->Y >= 310)
        return 0;
    const int x = h->X;
    if (x >= 81 && x <= 135)
        return 3;
    if (x >= 186 && x <= 230)
        return 4;
    if (x >= 273 && x <= 318)
        return 1;
    if (x >= 369 && x <= 423)
        return 2;
    return 0;
}

void MotorBoss::stand()
{
    CurFrame = 60;
    InAir = 0;
    groundCheck(1);
    if (moved_ || StateTime <= 50)
        return;
    // The chained draws come out even: 1/7 for walking, 6/7 * 1/6 = 1/7 for state 20, again 1/7
    // for state 21, and the other 4/7 take off.
    if (rand() % 7 == 0) {
        go(30);
        carryX = WalkSpeedX;
        carryY = WalkSpeedY;
    } else if (rand() % 6 == 0) {
        go(20);
    } else if (rand() % 5 == 0) {
        go(21);
    } else {
        go(5);
    }
    OldState = 1;
    retarget();
}

// The idles: 20 and 21 decide for the walk; 2 and 3 loop into each other while the script talks.
void MotorBoss::idle(int firstFrame, int frames, int last, char from, char next, bool decides)
{
    // A frame lasts two ticks. State 20 changes at tick 111, after two full rounds of its 28
    // frames.
    CurFrame = firstFrame + (StateTime / 2) % frames;
    InAir = 0;
    groundCheck(from);
    if (moved_ || StateTime <= last)
        return;
    go(next);
    if (decides) {
        OldState = 1;
        carryX = WalkSpeedX;
        carryY = WalkSpeedY;
        retarget();
    } else {
        carryX = carryY = 0;
    }
}

// Closes in on the hero, with no sideways speed while within 25 pixels. Open ground, a drop and a
// wall are handled first; then the boss strikes if near enough, now and then throws from a
// distance, or takes off after 200 ticks.
void MotorBoss::walk()
{
    CurFrame = StateTime % 24;
    faceHero();
    InAir = 0;
    const Realactor* h = hero();
    if (!h)
        return;
    MoveX = h->X > X + 25 ? WalkSpeedX : h->X < X - 25 ? -WalkSpeedX : 0;
    MoveY = sign(h->Y - Y) * WalkSpeedY;
    getHeightXY();
    if (canMoveNotFall()) {
        carryY = WalkSpeedY;
    } else if (canMove()) {
        // When no probe lies more than 80 below, the boss lets itself fall and keeps half its
        // sideways speed. From Z 345 that means floors of 265 or higher. It returns at once, as
        // the attack choice below could replace the fall.
        if (canFall() && std::min({FloorProbe[0], FloorProbe[1], FloorProbe[2]}) >= Z - 80) {
            fall(30, 0);
            carryY = 0;
            carryX = MoveX / 2;
            return;
        }
        // A deep drop ahead is walked around; a shallow one is stepped down.
        const int leading = Flip ? FloorProbe[0] : FloorProbe[2];
        if (leading < Z - 80) {
            slideAlong(*this, carryY, SlideTest::MoveNotFall, SlideY::TakeCarry);
        } else {
            getHeightXY();
            setCurHeight();
        }
    } else {
        // With nothing ahead more than 39 above Z, the boss takes off instead of looking for a way
        // round.
        if (std::max({FloorProbe[0], FloorProbe[1], FloorProbe[2]}) <= Z + 39) {
            go(5);
            return;
        }
        getHeightX();
        if (!canMoveNotFall())
            MoveX = 0;
        getHeightXY();
        if (!canMoveNotFall()) {
            if (MoveX != 0) {
                MoveY = 0;
            } else {
                carryY = -carryY;
                MoveY = carryY;
                getHeightXY();
                if (!canMoveNotFall())
                    MoveY = 0;
            }
        }
        getHeightXY();
        setCurHeight();
    }
    if (groundWindow()) {
        go(24);
        InAir = 0;
    } else if (std::abs(h->Y - Y) < kHalfDepth && std::abs(h->X - X) < 180 && rand() % 20 == 0) {
        const char from = OldState;
        go(102);
        OldState = from;
    } else if (StateTime > 200) {
        go(5);
    }
}

// Flies to the waypoint, then to the firing point, and throws from there. The arrival test comes
// before the new target is set, so it measures against the target of the tick before. A hero who
// comes close on the way is struck instead.
void MotorBoss::platformAttack()
{
    if (platformArea < 1 || platformArea > 4) {
        go(13);
        return;
    }
    if (std::abs(X - targetX) < 2 && std::abs(Y - targetY) < 2 && std::abs(Z - targetZ) < 4)
        ++platformPhase;
    const int a = platformArea - 1;
    if (platformPhase >= 2) {
        const char from = OldState;
        go(102);
        OldState = from;
        Flip = platformArea <= 2 ? 0 : 1;
        return;
    }
    const Point& p = platformPhase == 0 ? kWaypoint[a] : kFiringPoint[a];
    targetX = p.x;
    targetY = p.y;
    targetZ = p.z;
    CurFrame = 350 + StateTime % 12;
    flyToTarget(2);
    if (airWindow()) {
        go(22);
        InAir = 0;
    }
}

void MotorBoss::retreat()
{
    CurFrame = 350 + StateTime % 12;
    if (StateTime == 0) {
        if (const Realactor* h = hero()) {
            // Mirrors the hero's place through the boss: at X 200, with the hero at 170, it makes
            // for 230.
            targetX = 2 * X - h->X;
            targetY = 2 * Y - h->Y;
        }
    }
    targetZ = std::min(targetZ, 540);
    flyToTarget(2);
    // No speed left means that the point is reached or the way is blocked. Before tick 50 the boss
    // then starts a platform attack or takes a new point across the arena, 40 higher; later it
    // goes back to hovering by way of 13.
    if (MoveX == 0 && MoveY == 0) {
        if (StateTime >= 50) {
            go(13);
            return;
        }
        platformArea = IsInArea();
        if (platformArea >= 1 && platformArea <= 4) {
            // The approach goes on counting the retreat's ticks.
            CurState = 105;
            platformPhase = 0;
        }
        targetX = X > 240 ? 150 : 300;
        targetY = Y > 230 ? 200 : 170;
        targetZ += 40;
        if (CurState == 105)
            return;
    }
    if (airWindow()) {
        go(23);
        InAir = 0;
    } else if (StateTime > 150) {
        go(13);
    }
}

void MotorBoss::hover()
{
    CurFrame = 400 + StateTime % 13;
    faceHero();
    Attribute = 1;
    Z -= moveYByte();
    getHeight();
    middleFloor();
    if (rand() % 10 == 0) {
        platformArea = IsInArea();
        if (platformArea >= 1 && platformArea <= 4) {
            go(105);
            platformPhase = 0;
            return;
        }
    }
    if (StateTime > 70) {
        // As in stand(), the draws give 15, 16, 17 and 6 a share of 1/7 each; the other 3/7 go to
        // 10, which leads into the chase.
        if (rand() % 7 == 0)
            go(15);
        else if (rand() % 6 == 0)
            go(16);
        else if (rand() % 5 == 0)
            go(17);
        else if (rand() % 4 == 0)
            go(6);
        else
            go(10);
    } else if (airWindow()) {
        go(23);
        InAir = 0;
    }
}

// States 15, 16 and 17: the drops from the air.
void MotorBoss::drops()
{
    const int t = StateTime;
    Attribute = 1;
    if (CurState == 15)
        CurFrame = 420 + t % 49;
    else if (CurState == 16)
        CurFrame = 470 + t % 57;
    else
        CurFrame = 530 + t % 62;
    Z -= moveXByte();
    const int side = Flip ? 0 : 1;
    // Frame 454 comes at ticks 34, 83 and 132, so t / 50 picks rows 0, 1 and 2. The limit of 150
    // keeps the index inside the table.
    if (CurState == 15 && CurFrame == 454 && t < 150) {
        const Summon& s = kDiodDrop[t / 50][side];
        summonDiod(X + s.probeX, Y + s.probeY, X + s.x, Y + s.y, s.colour);
    } else if (CurState == 16 && CurFrame == 496) {
        summonBomb(Flip ? X - 27 : X - 20, Flip ? Y - 5 : Y + 5, Flip ? 1 : 0);
    } else if (CurState == 16 && CurFrame == 515) {
        summonBomb(Flip ? X - 40 : X + 40, Y + 9, Flip ? 1 : 0);
        summonBomb(Flip ? X - 47 : X + 47, Y - 9, Flip ? 1 : 0);
    } else if (CurState == 17) {
        // The offsets are used as they stand, whichever way the boss faces.
        for (const CounterShot& c : kCounter)
            if (CurFrame == c.frame) {
                summonBomb(X + c.bombX, Y + c.bombY, c.direction);
                summonDiod(X + c.diod.probeX, Y + c.diod.probeY, X + c.diod.x, Y + c.diod.y, c.diod.colour);
            }
        if (CurFrame >= 543 && CurFrame <= 565 && hitDone == 0) {
            const Realactor* h = hero();
            if (scanAttack(7, h && h->InAir ? 13 : 11, 0))
                hitDone = 1;
        }
    }
    getHeightXY();
    middleFloor();
    const int last = CurState == 15 ? 150 : CurState == 16 ? 110 : 120;
    if (t > last) {
        go(10);
        Attribute = 1;
    }
}

// Brings the beaten boss back above its starting place. At 85 and 128 per tick it moves less than
// a pixel, so it cannot step over the target, which is compared exactly. Setting Boss2Event_Flag
// keeps tail() from starting the defeat again.
void MotorBoss::homecoming()
{
    CurFrame = 350 + StateTime % 12;
    if (StateTime == 0) {
        targetX = 246;
        targetY = 357;
        targetZ = 457;
        carryY = WalkSpeedY;
        ControlList.addControl(new ControlDiodKiller());
    }
    Boss2Event_Flag = 1;
    BSstageViewFlag = 0;
    Attribute = 4;
    facePoint(targetX);
    InAir = 1;
    Z += sign(457 - Z);
    MoveX = sign(targetX - X) * (WalkSpeedX / 3);
    MoveY = sign(targetY - Y) * std::abs(carryY);
    if (X == targetX && Y == targetY) {
        // The landing leads to state 27 and from there to 26, which the script waits for.
        fall(27, 1);
        carryX = carryY = 0;
        MoveX = MoveY = 0;
        return;
    }
    airMoveCheck();
    middleFloor();
    cameraFollow(1);
}

// State 81; false on its last tick, when the rewards are dropped and the boss goes.
bool MotorBoss::dissolve()
{
    const int t = StateTime;
    CurFrame = 1280 + (t / 2) % 28;
    Attribute = 4;
    InAir = 1;
    groundCheck(81);
    if (t == 56)
        ItemList.addActor(new Gem(290, 357, 0, 10));
    if (t == 220)
        EffectList.addActor(new EffectItemPang(X, Y + 2, Y + BaseHeight - getZHeight(X, Y) - 14, 556, 8, 4));
    if (t > 224) {
        if (CPUIsLive)
            ItemList.addActor(new ItemEnergy2(210, 357, 0, nullptr));
        if (FANIsLive)
            ItemList.addActor(new ItemEnergy2(338, 357, 0, nullptr));
        return false;
    }
    return true;
}

void MotorBoss::handleState(bool& removed)
{
    const int t = StateTime;
    switch (CurState) {
    case 1: stand(); break;
    case 20: idle(30, 28, 110, 1, 30, true); break;
    case 21: idle(70, 67, 130, 1, 30, true); break;
    case 2: idle(70, 67, 130, 2, 3, false); break;
    case 3: idle(30, 28, 110, 3, 2, false); break;
    // Has no end of its own; the script's next order ends it.
    case 4:
        CurFrame = 140 + (t / 2) % 64;
        InAir = 0;
        groundCheck(4);
        break;
    case 30: walk(); break;
    case 24:
        CurFrame = 1060 + t;
        if (!swing(1067, 1077))
            break;
        pushedByMoveX();
        Z -= moveXByte();
        InAir = 1;
        Attribute = 1;
        groundStep(24);
        if (!moved_ && t > 22) {
            go(1);
            hitDone = 0;
        }
        break;
    case 18:
        CurFrame = 740 + t;
        // Pushed from behind it gives half the way.
        MoveX = Flip ? -moveXByte() * 128 : moveXByte() * 256;
        InAir = 0;
        if (t == 0)
            ++reactions;
        groundStep(18);
        if (!moved_ && t > 11) {
            go(1);
            Attribute = 1;
            HittableBy1 = HittableBy2 = 1;
        }
        break;
    case 7:
        CurFrame = 833 + t;
        groundCheck(7);
        if (!moved_ && t > 18)
            go(1);
        break;
    case 27:
        CurFrame = 1160 + (t / 2) % 87;
        Attribute = 4;
        InAir = 0;
        groundCheck(27);
        cameraFollow(1);
        if (!moved_ && t > 170) {
            go(26);
            carryX = carryY = 0;
        }
        break;
    case 26:
    case 25:
    case 28:
    // Poses of the end scene. 25, 26 and 100 go on until the script orders the next one. 28 shows
    // its 29 frames once, two ticks each, and then holds in 101, which lets the talk continue.
    case 100: {
        CurFrame = CurState == 26 ? 1090 : CurState == 25 ? 1090 + (t / 2) % 64
                 : CurState == 28 ? 1250 + (t / 2) % 29 : 1323 + (t / 2) % 65;
        Attribute = 4;
        InAir = 0;
        groundCheck(CurState);
        if (!moved_ && CurState == 28 && t > 56) {
            go(101);
            carryX = carryY = 0;
        }
        break;
    }
    case 101:
        CurFrame = 1333;
        Attribute = 4;
        InAir = 0;
        break;
    case 81:
        removed = !dissolve();
        break;
    case 5:
        CurFrame = 210 + t;
        InAir = 1;
        Z -= moveYByte() / 2;
        getHeight();
        middleFloor();
        if (t > 105)
            go(10);
        break;
    case 10:
        CurFrame = 320 + t;
        Attribute = 1;
        Z -= moveYByte();
        getHeight();
        middleFloor();
        if (t > 21) {
            go(11);
            const Realactor* h = hero();
            targetZ = std::min((h ? h->Z : Z) + 70, 400);
        }
        break;
    case 11: {
        CurFrame = 350 + t % 12;
        faceHero();
        InAir = 1;
        Attribute = 1;
        const Realactor* h = hero();
        if (!h)
            break;
        // Keeps 70 above a low hero but 10 above one higher than 400, up to a limit of 470: a hero
        // at 345 gives 415, at 450 gives 460 and at 465 gives 470.
        targetZ = std::min(h->Z > 400 ? h->Z + 10 : h->Z + 70, 470);
        zToward(targetZ, 1);
        MoveX = h->X > X + 45 ? 2 * WalkSpeedX : h->X < X - 45 ? -2 * WalkSpeedX : 0;
        MoveY = sign(h->Y - Y) * WalkSpeedY;
        airMoveCheck();
        middleFloor();
        if (airWindow()) {
            go(22);
            InAir = 0;
        } else if (t > 300) {
            go(13);
        }
        break;
    }
    case 12: retreat(); break;
    case 13:
        CurFrame = 370 + t;
        Attribute = 1;
        Z -= moveYByte();
        getHeight();
        middleFloor();
        if (t > 26)
            go(14);
        break;
    case 14: hover(); break;
    case 15:
    case 16:
    case 17: drops(); break;
    case 6:
        CurFrame = 400 + t % 12;
        InAir = 1;
        Z -= 1;
        getHeight();
        if (canStandGround())
            go(7);
        else
            middleFloor();
        break;
    case 22:
    case 23: {
        const bool a = CurState == 22;
        CurFrame = (a ? 1020 : 1040) + t;
        if (!swing(a ? 1023 : 1047, a ? 1031 : 1054))
            break;
        pushedByMoveX();
        Z -= moveXByte();
        InAir = 1;
        Attribute = 1;
        getHeightX();
        middleFloor();
        if (t > (a ? 13 : 16)) {
            go(14);
            hitDone = 0;
        }
        break;
    }
    case 19:
        // The speed grows by 1 per tick, so a fall begun at 1 has covered 1, 3 and 6 after three
        // ticks.
        Z -= fallSpeed;
        MoveX = carryX;
        carryX -= sign(carryX);
        getHeightXY();
        if (!canMoveinAir()) {
            MoveX = MoveY = 0;
            getHeight();
        }
        middleFloor();
        if (canStandGround()) {
            Attribute = 1;
            HittableBy1 = HittableBy2 = 1;
            const char back = OldState;
            go(back);
            OldState = 1;
        } else {
            if (OldState == 27)
                cameraFollow(fallSpeed);
            ++fallSpeed;
        }
        break;
    case 29: homecoming(); break;
    case 102:
        // The prop leaves at tick 33, and the frames above 1419 also strike a hero close by. State
        // 103 then holds one frame, and 104 leads back to the chase in 11.
        CurFrame = 1390 + t % 36;
        getHeight();
        if (!canFall())
            setCurHeight();
        if (CurFrame == 1423)
            EffectList.addActor(new Prop(X, Y, Z, Flip));
        if (CurFrame > 1419)
            scanAttack(13, 72, 0);
        if (t > 34) {
            const char from = OldState;
            go(103);
            OldState = from;
        }
        break;
    case 103:
        CurFrame = 1425;
        if (t > 140) {
            const char from = OldState;
            go(104);
            OldState = from;
        }
        break;
    case 104:
        CurFrame = 1431 + t % 36;
        if (t > 34) {
            go(11);
            OldState = 11;
        }
        break;
    case 105: platformAttack(); break;
    case 50: commonReaction(660, 42, true, true); break;
    case 51: commonReaction(710, 27, true, true); break;
    case 73: commonReaction(600, 50, false, false); break;
    case 52:
        CurFrame = 760 + t;
        pushedByMoveX();
        Attribute = 0;
        if (t == 0)
            ++reactions;
        getHeightXY();
        if (!canMoveinAir()) {
            MoveX = MoveY = 0;
            getHeightXY();
        }
        if (!canStandGround())
            middleFloor();
        // The defeat branches off at tick 10 of the knockback. With energy left the boss plays it
        // to the end and retreats.
        if (CurFrame == 770 && HP <= 0) {
            CurState = 29;
            StateTime = 0;
            moved_ = true;
            Attribute = 4;
        } else if (t > 41) {
            go(12);
            Attribute = 1;
            HittableBy1 = HittableBy2 = 1;
            targetZ = Z + 80;
            Flip ^= 1;
        }
        break;
    case 53:
        // Turns the boss round after a hit from behind. frozen_ keeps StateTime at 0, so state 52
        // starts at its first tick and counts the reaction.
        Flip ^= 1;
        Attribute = 0;
        CurState = 52;
        frozen_ = true;
        break;
    case 74:
    case 75:
        CurState = 52;
        frozen_ = true;
        break;
    default: break;
    }
}

// Takes up the pending state after the current one has run. The speed of that tick is kept in
// carryX and carryY, and the boss does not move during the change.
void MotorBoss::tail()
{
    if (NextState != 0) {
        if (CurState != 29)
            CurState = NextState;
        StateTime = 0;
        carryX = MoveX;
        MoveX = 0;
        carryY = MoveY;
        MoveY = 0;
        // After six counted reactions the next pending state is replaced by the counter-attack.
        if (HP > 0 && reactions > 5) {
            CurState = 17;
            reactions = 0;
        }
        // With no energy left, a pending state becomes the knockback that leads to the defeat,
        // whatever the strength of the hit. Equal facings put the hero behind the boss, hence 53.
        // The flag test is needed because the end poses arrive the same way and would be replaced
        // too.
        if (HP <= 0 && Boss2Event_Flag == 0) {
            const Realactor* h = hero();
            CurState = h && h->Flip == Flip ? 53 : 52;
        }
        NextState = 0;
    }
    FixedX += MoveX;
    FixedY += MoveY;
    // Speeds last for one tick; a state that wants to go on moving sets them again.
    MoveX = MoveY = 0;
    const int lowest = MapYSize * 16 - 10;
    if ((FixedY >> 8) > lowest)
        FixedY = lowest << 8;
    X = FixedX >> 8;
    Y = FixedY >> 8;
    if (InAir && CurState != 81 && StateCount % 60 == 0)
        playSoundStereo(80, X, Y, 0);
    ++StateCount;
}

char MotorBoss::process()
{
    moved_ = frozen_ = false;
    bool removed = false;
    handleState(removed);
    if (removed)
        return 0;
    if (!moved_ && !frozen_)
        ++StateTime;
    tail();
    return 1;
}

// Takes off the energy and orders a reaction that tail() starts. Damage below 6 gives a light one,
// chosen by air or ground and by side; from 6 on the boss is knocked back. If the striker faces
// the same way as the boss, the hit came from behind.
char MotorBoss::setAttacked(char damage, char facing, char)
{
    HittableBy1 = HittableBy2 = 0;
    const int d = static_cast<unsigned char>(damage);
    HP -= d;
    const bool behind = facing == Flip;
    if (d < 6) {
        if (InAir) {
            NextState = behind ? 51 : 50;
        } else {
            NextState = 18;
            if (behind)
                Flip ^= 1;
        }
        playSoundStereo(4, X, Y, 0);
        HitStop = 4;
    } else {
        NextState = behind ? 53 : 52;
        playSoundStereo(6, X, Y, 0);
        HitStop = 12;
    }
    return damage;
}

char MotorBoss::scanAttack(char damage, char kind, char wide)
{
    const int reachY = wide ? 35 : 15, reachX = wide ? 55 : 15;
    Realactor* h = hero();
    if (!h || std::abs(h->Y - Y) >= h->HalfDepth + HalfDepth || (h->Attribute != 1 && h->Attribute != 3))
        return 0;
    // The hot spot is the frame's second-to-last part; a frame without one cannot hit.
    const FRAMEHEADER* f = bossFrame(CurFrame);
    if (!f || f->parts < 2 || BossFrame == nullptr)
        return 0;
    const FRAME& part = BossFrame[f->first + f->parts - 2];
    // With X 200 and a part offset of 40 the spot is at 236 facing right and 164 facing left, and
    // the far end lies reachX further out. The hero is hit when either end falls within its width.
    const int hx = Flip ? X - part.dx + 4 : X + part.dx - 4;
    const int top = Y - Z + part.dy;
    if (!(h->Y - h->BodyHeight - h->Z < top + reachY && h->Y - h->Z > top))
        return 0;
    auto within = [h](int px) { return px > h->X - h->HalfWidth && px < h->X + h->HalfWidth; };
    const int far = Flip ? hx - reachX : hx + reachX;
    if (!within(far) && !within(hx))
        return 0;
    h->setAttacked(damage, Flip, kind);
    h->EnergyLossFlag = 1;
    createEnemyEffect(Flip ? hx : hx + reachX, Y, top + BaseHeight, kind);
    return 1;
}

void MotorBoss::show()
{
    const int h = Z - FloorHeight;
    if (h < 110) {
        // The first 10 of height are band 0, then a new band starts every 20: height 50 gives band
        // 3 and sprite 253 or 254, changing with each tick.
        const int band = h < 10 ? 0 : (h - 10) / 20 + 1;
        const int offset = (Flip ? -17 : -13) + band;
        putSprite(X + offset, BaseHeight + Y - FloorHeight - 2, 4, 247 + 2 * band + (StateCount & 1));
    }
    if (Flip)
        showFlipBossFrame(X, BaseHeight + Y - Z, CurFrame);
    else
        showBossFrame(X, BaseHeight + Y - Z, CurFrame);
    // A last hit can take the energy below 0. At -18 the divisor HP / 18 + 1 below would be 0.
    if (HP < 0)
        HP = 0;
    // The colours are white for 2 ticks in 6 from 36 to 39, for 2 in 4 from 18 to 35, and without
    // a break below 18.
    if (HP < 40) {
        // The warning quickens as the energy falls, and stays white at the end.
        const bool white = (StateCount / 2) % (HP / 18 + 1) == 0;
        // On VGA, port 0x3C8 takes the first colour number and 0x3C9 three values per colour,
        // moving on by itself, so the 15 writes fill 237 to 241.
        pc_outb(0x3C8, 237);
        for (const auto& c : kWarning)
            for (unsigned char v : c)
                pc_outb(0x3C9, white ? 255 : v);
    }
    putBar(102, 6, 120, 6, HP / 3, barImage);
    putFixedSprite(98, 4, 16, 446);
}

// Repeats the order every 10 ticks until Enemy2List is empty, so that a Diod added later, or one
// whose pending state was replaced, is caught as well.
char ControlDiodKiller::process()
{
    if (counter % 10 == 0) {
        if (Enemy2List.head == nullptr)
            return 0;
        for (Realactor* a = Enemy2List.head; a != nullptr; a = a->next)
            if (a->CurState != 73)
                a->NextState = 73;
    }
    ++counter;
    return 1;
}
