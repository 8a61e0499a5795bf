/*
 * Runs a large boss as a state machine: once a tick process() switches on CurState, sets the
 * frame, Attribute and motion, and changes state through go(). State 1 is the hub, where think()
 * picks a move from the target's distance and the parity of positions and the clock, and many
 * moves lead back there. A hit takes energy in setAttacked() and leaves its reaction in NextState,
 * while a killing blow writes CurState 81 directly. Landings and charges reach the arena floor
 * through the command field of the Boss1Badak created with the boss.
 */
#include "bosses/boss1.h"

#include <algorithm>
#include <cstdlib>

#include "bosses/boss1_arena.h"
#include "bosses/boss1_scripts.h"
#include "bosses/boss_stage.h"
#include "enemies/enemy_info.h"
#include "scripts/kit/script_slots.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/soldiers/trans1.h"
#include "engine/actors/enemy_control.h"
#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "heroes/status_bar.h"
#include "platform/pc.h"
#include "world/effects/pang_effects.h"
#include "world/effects/quake.h"
#include "world/effects/talk_box.h"
#include "objects/items/pickups.h"

namespace {

constexpr int kBossBank = 16;
constexpr int kDeathFirst = 1761, kDeathLast = 1813;

// Tests the low bit instead of v % 2, so negative sums work too: -3 & 1 is 1, but -3 % 2 is -1.
// Sums of positions and the clock go through it as a coin toss.
bool odd(int v) { return (v & 1) != 0; }

void addEffect(Effectactor* e) { EffectList.addActor(e); }

// The live heroes, hero 1 first.
template <class F>
void forLiveHeroes(F f)
{
    if (CPUIsLive && PlayerCPUPTR)
        f(*static_cast<Player*>(PlayerCPUPTR));
    if (FANIsLive && PlayerFANPTR)
        f(*static_cast<Player*>(PlayerFANPTR));
}

// The minions of slots 1 and 2, while they live.
template <class F>
void forMinions(F f)
{
    for (int slot : {1, 2})
        if (Realactor* minion = steer(slot))
            f(*minion);
}

// The frame's last part: where the boss's blow lands. False when the frame is outside the set or
// has no parts.
bool lastPart(int frame, FRAME& part)
{
    if (BossFrameInfo == nullptr || frame < 0 || frame >= frameCount(BossFrameInfo))
        return false;
    const FRAMEHEADER& h = BossFrameInfo[frame];
    if (h.parts < 1)
        return false;
    // A frame's parts lie side by side in BossFrame: with first 40 and parts 3, the last one is
    // entry 42.
    part = BossFrame[h.first + h.parts - 1];
    return true;
}

// Resting colours of the five palette entries from 237 on, as red, green and blue from 0 to 63.
// show() writes them back when the flash is off.
constexpr unsigned char kFlashNormal[5][3] = {{63, 58, 46}, {60, 44, 30}, {55, 34, 27}, {42, 23, 21}, {32, 17, 16}};

}  // namespace

bool isBoss1State(int s)
{
    switch (s) {
    case 1: case 2: case 4: case 11: case 12: case 13: case 15: case 16: case 17: case 18: case 19: case 20:
    case 21: case 22: case 23: case 24: case 30: case 33: case 50: case 51: case 52: case 53: case 54: case 55:
    case 73: case 74: case 75: case 76: case 77: case 78: case 80: case 81:
        return true;
    default:
        return false;
    }
}

Boss1::Boss1(int x, int y, int, int gems)
{
    X = x;
    Y = y;
    // The fixed positions carry 8 fraction bits: x 100 is stored as 25600. Code that sets X or Y
    // directly must set these too.
    FixedX = x << 8;
    FixedY = y << 8;
    Flip = 0;
    // State 33 lowers the boss until it can stand, then hands over to state 1.
    CurState = 33;
    NextState = 0;
    HP = 120;
    Attribute = 0x11;
    HittableBy1 = HittableBy2 = 1;
    setBox(60, 20, 9, 20);
    Z = FloorHeight = BaseHeight;
    Gems = gems;
    Partner = CPUIsLive ? static_cast<Realactor*>(PlayerCPUPTR) : static_cast<Realactor*>(PlayerFANPTR);
    // 720 is 120 by 6, the size show() passes to putBar().
    loadBar(28, &barImage, 720);
    badak = new Boss1Badak();
    EffectList.addActor(badak);
}

Boss1::~Boss1() { delete[] barImage; }

// Restarts stepCount but leaves StateTime alone. The hit and death states run on StateTime, so a
// caller that needs a certain value there sets it separately.
void Boss1::go(char state, int count)
{
    CurState = state;
    stepCount = count;
}

// Without a target this gives the boss's own X, and targetY() its own Y. think() then measures a
// distance of 0 and picks the short blow, state 19 from step 96.
int Boss1::targetX() const
{
    const Realactor* t = heroTarget(Partner);
    return t ? t->X : X;
}

int Boss1::targetY() const
{
    const Realactor* t = heroTarget(Partner);
    return t ? t->Y : Y;
}

void Boss1::floorCommand(char command)
{
    if (badak)
        badak->floorCommand = command;
}

bool Boss1::frameStep(bool withY)
{
    const FRAMEHEADER* h =
        BossFrameInfo && CurFrame >= 0 && CurFrame < frameCount(BossFrameInfo) ? &BossFrameInfo[CurFrame] : nullptr;
    // Whole pixels become 1/256 units and Flip gives the sign: a move of 3 is 768, or -768 when
    // flipped. A frame outside the set means no motion.
    MoveX = h ? h->moveX * 256 : 0;
    if (Flip)
        MoveX = -MoveX;
    if (withY) {
        MoveY = h ? h->moveY * 256 : 0;
        getHeightXY();
    } else {
        getHeightX();
    }
    if (canMove())
        return false;
    // Clears the refused motion, which would otherwise still stand when process() reaches its
    // shared tail.
    MoveX = 0;
    if (withY)
        MoveY = 0;
    return true;
}

void Boss1::chooseTarget()
{
    // When no hero is found the old Partner stays.
    if (Player* p = nearestLiveHeroInX(X, HeroTie::Hero2))
        Partner = p;
}

void Boss1::think()
{
    const int B = frameBase;
    const int T = static_cast<int>(CurTimeCount);
    CurFrame = B;
    Attribute = 0x11;
    InAir = 0;
    // Tested before the waiting time below, so the change of body starts on the first tick in
    // state 1 with energy under 30. secondPhase keeps it from happening twice.
    if (!secondPhase && HP < 30) {
        go(20);
        Attribute = 0x14;
        NextState = 0;
        return;
    }
    // Standing more than 10 above the base height, the boss jumps off at once instead of walking.
    if (Z > BaseHeight + 10) {
        go(18);
        return;
    }
    // A rest of 31 ticks (stepCount 0 to 30) after each entry with count 0, before a move is
    // chosen.
    if (stepCount <= 30) {
        ++stepCount;
        return;
    }
    resumeState = 0;
    chooseTarget();
    const Realactor* t = heroTarget(Partner);
    const int tx = targetX(), ty = targetY();
    // After a blow that landed, a target in state 2 more than 180 away is followed by a jump.
    if (hitLanded && t && t->CurState == 2 && std::abs(tx - X) > 180) {
        go(18);
        hitCount = recoverHits = 0;
    } else if (std::abs(tx - X) <= 20 && std::abs(ty - Y) <= 20) {
        hitCount = recoverHits = 0;
        // A target close in X and Y but at another height gets the jump on odd sums; otherwise the
        // charge starts at step 96, which leaves only its closing blow.
        if (t && Z != t->Z && odd(X + Y - tx + T / 16)) {
            go(18);
        } else {
            go(19, 96);
            hitLanded = 0;
        }
    } else if (tx < X - 30 || tx > X + 30) {
        // Flip 0 faces right, so a target more than 30 to the left is behind when Flip is 0. Past
        // 90 the boss may play state 17 instead of walking.
        bool behind = tx < X - 30 ? Flip == 0 : Flip == 1;
        bool far = tx < X - 30 ? tx < X - 90 : tx > X + 90;
        if (behind)
            go(2);
        else if (far && odd(tx + X + T / 4))
            go(17);
        else
            go(30, 1);
    } else if (stepCount > 90) {
        // Reached when the target is within 30 in X but not within 20 in both axes. The boss
        // stands until stepCount passes 90, then plays state 17.
        go(17);
    } else {
        ++stepCount;
    }
}

void Boss1::walk(int firstFrame, int step1, int step2, bool depth)
{
    const int B = frameBase;
    const int c = stepCount;
    const int tx = targetX(), ty = targetY();
    // Each frame lasts three ticks, so the 34 frames take 102. The step below is taken only on the
    // first tick of a frame, or the stride would count three times.
    CurFrame = B + firstFrame + (c / 3) % 34;
    if (CurFrame == B + step1 || CurFrame == B + step2)
        addEffect(new EffectQuake(1));
    if (c % 3 == 0 && frameStep(depth)) {
        MoveX = 0;
        go(17);
        return;
    }
    if (depth) {
        // The depth walk runs one full cycle, c 0 to 101. From state 16 the level walk resumes at
        // 51, which is frame 1 + 51 / 3 = 18, the very frame it was left on; state 15 was entered
        // on frame 1 and returns to 0.
        if (c > 100)
            go(30, CurState == 16 ? 51 : 0);
        else
            ++stepCount;
        return;
    }
    // The punch needs the target in front within 60 and less than 20 away in depth; a target past
    // the boss by more than 10 makes it turn.
    bool ahead = Flip ? (X - 60 < tx && tx < X) : (X < tx && tx < X + 60);
    if (ahead && odd(tx + Y) && std::abs(ty - Y) < 20) {
        go(4);
        hitLanded = 0;
    } else if ((tx < X - 10 && Flip == 0) || (tx > X + 10 && Flip == 1)) {
        go(2);
    } else if (CurFrame == B + 1 && ty > Y + 10) {
        go(15);
    } else if (CurFrame == B + 18 && ty < Y - 10) {
        bool farAhead = Flip ? tx < X - 100 : tx > X + 100;
        go(farAhead ? 17 : 16);
    } else {
        ++stepCount;
    }
}

void Boss1::hitReaction(int firstFrame, int lastTick, bool countsRecovery)
{
    InAir = 0;
    // hitCount rises on a reaction's first unfrozen tick, so this fires one tick later. The first
    // body answers the second counted hit with a full charge, the second body already the first.
    if ((secondPhase && hitCount == 1) || (!secondPhase && hitCount == 2)) {
        go(19);
        NextState = 0;
        hitLanded = 0;
        Attribute = 0x10;
        return;
    }
    if (HitStop > 0) {
        Shake = 1;
        --HitStop;
        return;
    }
    if (StateTime == 0) {
        // resumeState is still 13 if the hit fell in the recovery after a landing. Such hits do
        // not count towards the charge; the ninth in state 50 sets resumeState to 1, so later ones
        // count again.
        if (resumeState != 13) {
            ++hitCount;
        } else if (countsRecovery && ++recoverHits > 8) {
            resumeState = 1;
            recoverHits = 0;
        }
    }
    CurFrame = frameBase + firstFrame + StateTime;
    frameStep();
    if (StateTime > lastTick)
        go(1);
    else
        ++StateTime;
}

void Boss1::knockDown()
{
    // An ordinary knockdown starts at offset 288 + 13 = 301. States 75 to 77 set StateTime to 1
    // first and so play from 289.
    if (StateTime == 0)
        StateTime = 13;
    InAir = 1;
    Attribute = 0x14;
    if (HitStop > 0) {
        Shake = 1;
        --HitStop;
        return;
    }
    if (AttackPause > 0) {
        --AttackPause;
        return;
    }
    CurFrame = frameBase + 288 + StateTime;
    if (!frameStep()) {
        // Tested only after a step that went through. State 11 then does the falling, and
        // resumeState 54 leads back here on landing.
        if (canFall()) {
            go(11);
            fallStep = 0;
            resumeState = 54;
            return;
        }
        setCurHeight();
    }
    if (StateTime == 24)
        addEffect(new EffectQuake(2));
    if (StateTime > 98 && StateTime < 112 && scanAttack(10, 13)) {
        AttackPause = 6;
        // Cancels the increment at the end, so the frame that struck is shown again once the pause
        // is over.
        --StateTime;
    }
    if (StateTime > 116) {
        resumeState = 0;
        go(1);
    }
    ++StateTime;
}

void Boss1::charge()
{
    int& c = stepCount;
    CurFrame = frameBase + 448 + c;
    Attribute = 0x10;
    if (c == 0) {
        // No slide where the floor ahead is not level with the boss.
        int ahead = Flip ? -1 : 1;
        if (getZHeight(X + 50 * ahead, Y) != Z || getZHeight(X + 100 * ahead, Y) != Z) {
            // Step 96 opens the window of the swing below, so both the slide and the ground blast
            // are skipped.
            c = 96;
            hitCount = 0;
        }
    }
    if (!swing(95, 109, 10, 6))
        return;
    if (c == 46)
        scanFallDownAttack();
    if (c == 48)
        floorCommand(3);
    // Steps 48 to 53: six ticks in which a hero on the ground can be caught by the quake.
    if (c > 47 && c < 54)
        scanQuakeAttack(6);
    if (c <= 113) {
        ++c;
        return;
    }
    if (secondPhase) {
        // The second body holds its last frame until the sum comes out odd.
        if (odd(targetY() + X - Y))
            go(18);
        return;
    }
    hitCount = recoverHits = 0;
    go(1);
}

bool Boss1::swing(int after, int before, char power, int pause)
{
    if (AttackPause > 0) {
        --AttackPause;
        return false;
    }
    frameStep();
    // hitLanded allows one hit per move. The caller adds one to stepCount in the same tick, so
    // taking one off here holds the striking frame through the pause.
    if (stepCount > after && stepCount < before && !hitLanded && scanAttack(power, 13)) {
        AttackPause = pause;
        hitLanded = 1;
        --stepCount;
    }
    return true;
}

void Boss1::warnings(const int (&spots)[2][4])
{
    // The row at which show() draws the boss, so the effects keep to its height.
    const int row = BaseHeight + Y - Z;
    for (const auto& s : spots)
        addEffect(new EffectItemPang(X + s[0], Y + s[1], row + s[2], 604, 7, s[3]));
}

void Boss1::knockMinions(bool takeEnergy)
{
    forMinions([&](Realactor& m) {
        m.NextState = 54;
        if (takeEnergy)
            m.HP -= 1;
    });
}

void Boss1::drop()
{
    // Both are read before X and Y change, because without a target they fall back on the boss's
    // own position.
    const int tx = targetX(), ty = targetY();
    go(12);
    X = tx;
    Y = ty;
    getHeight();
    // A different height four rows away means a ledge, so the boss moves four rows to the other
    // side before the floor is sampled again.
    if (getZHeight(X, Y + 4) != FloorProbe[1])
        Y -= 4;
    else if (getZHeight(X, Y - 4) != FloorProbe[1])
        Y += 4;
    getHeight();
    // Onto level floor: slide until both side samples agree. The walk is bounded by the map, whose
    // edges read as a wall, so a floor that never levels out cannot hold the loop.
    const int mapRight = _MapXSize * 16;
    if (FloorProbe[0] != FloorProbe[1])
        while (FloorProbe[0] != FloorProbe[2] && X < mapRight) {
            ++X;
            getHeight();
        }
    if (FloorProbe[2] != FloorProbe[1])
        while (FloorProbe[0] != FloorProbe[2] && X > 0) {
            --X;
            getHeight();
        }
    FixedX = X << 8;
    FixedY = Y << 8;
    MoveX = MoveY = 0;
    // show() draws at Y + BaseHeight - Z. With Y still equal to ty that is ViewY - 30, so the fall
    // starts 30 rows above the view.
    Z = ty + BaseHeight + 30 - ViewY;
    stepCount = 0;
}

// Runs on the tick state 12 touches the ground. Parity picks one of two lift patterns for the
// floor, and the minions are knocked down without losing energy.
void Boss1::crushLanding()
{
    go(13);
    hitCount = 0;
    scanFallBodyAttack();
    floorCommand(odd(X + Y) ? 1 : 2);
    knockMinions(false);
}

// Counts StateTime from 0 to 80 and clears alive at 80, upon which process() returns 0 without its
// shared tail.
void Boss1::death(char& alive)
{
    Attribute = 0x14;
    const int t = StateTime;
    if (AttackPause > 0) {
        --AttackPause;
        return;
    }
    // StateTime leaves 0 within this same tick, so the minions lose their point only once.
    if (t == 0)
        knockMinions(true);
    if (t == 8)
        addEffect(new TalkBox(170, 1000, 110, 365, 380, 4, nullptr, 0));
    if (t == 48 || t == 62 || t == 80) {
        static constexpr int kPairs[3][2][4] = {
            {{-8, 12, 8, 2}, {5, 13, -2, 3}}, {{-30, 12, 0, 4}, {20, 13, 4, 3}}, {{-8, 12, 0, 3}, {5, 13, 7, 4}}};
        warnings(kPairs[t == 48 ? 0 : t == 62 ? 1 : 2]);
        playSoundStereo(17, X, Y, 0);
    }
    if (t == 80) {
        ControlList.addControl(new BossEndControl());
        if (CPUIsLive)
            ItemList.addActor(new ItemEnergy2(180, 335, 0, nullptr));
        if (FANIsLive)
            ItemList.addActor(new ItemEnergy2(238, 360, 0, nullptr));
        alive = 0;
        return;
    }
    // The frames are absolute, the same for both bodies. The last one is reached at t 52 (1761 +
    // 52 = 1813) and held until the end.
    CurFrame = std::min(kDeathFirst + t, kDeathLast);
    frameStep();
    if (t == 24)
        addEffect(new EffectQuake(1));
    ++StateTime;
    // Steps 0 to 12 are each followed by seven frozen ticks, so the collapse starts at an eighth
    // of its later pace.
    if (StateTime < 14)
        AttackPause = 7;
}

char Boss1::process()
{
    const int B = frameBase;
    int& c = stepCount;
    char alive = 1;
    switch (CurState) {
    case 33:
        Attribute = 0x11;
        Z += movZEnemyFall(c);
        getHeight();
        if (canStandGround())
            go(1);
        else {
            // show() draws the sprite below the boss at FloorHeight, so it must follow the floor
            // during a fall.
            FloorHeight = FloorProbe[1];
            ++c;
        }
        break;
    // States 23, 24 and 21 loop over absolute frames and have no exit of their own in this switch;
    // state 22 turns the boss and leads into 21.
    case 23: CurFrame = 779 + (c / 2) % 184; ++c; break;
    case 24: CurFrame = 661 + c % 117; ++c; break;
    case 21: CurFrame = 964 + (c / 2) % 117; ++c; break;
    case 22:
        CurFrame = B + 564 + c;
        if (c == 26) {
            go(21);
            Flip ^= 1;
        } else {
            ++c;
        }
        break;
    case 1: think(); break;
    case 2:
        // Flip changes only on the last frame, c 26. At c 12 an odd distance breaks the turn off
        // into a jump.
        CurFrame = B + 564 + c;
        Attribute = 0x11;
        InAir = 0;
        if (c == 26) {
            go(1);
            Flip ^= 1;
        } else if (c == 12 && odd(X + 1000 - targetX())) {
            go(18);
        } else {
            ++c;
        }
        break;
    case 30: Attribute = 0x11; InAir = 0; walk(1, 11, 28, false); break;
    case 15: walk(37, 47, 64, true); break;
    case 16: walk(72, 82, 99, true); break;
    case 17: {
        CurFrame = B + 107 + c;
        Attribute = 0x11;
        if (c == 16 || c == 43)
            addEffect(new EffectQuake(1));
        if (c > 66) {
            // The second body repeats this state or jumps, never resting in state 1 from here. The
            // first jumps when the sum divides by 3; adding 3 before the second remainder keeps a
            // negative sum in range, as -4 gives -1, then 2.
            const int sum = targetX() + targetY() + X + Y;
            const int T = static_cast<int>(CurTimeCount);
            if (secondPhase)
                go(odd(sum + T / 4) ? 17 : 18);
            else
                go(((sum + T / 8) % 3 + 3) % 3 == 0 ? 18 : 1);
        } else {
            ++c;
        }
        break;
    }
    case 4:
        CurFrame = B + 209 + c;
        Attribute = 0x13;
        InAir = 0;
        if (!swing(12, 25, 6, 10))
            break;
        if (c > 35)
            go(1);
        else
            ++c;
        break;
    case 18:
        CurFrame = c > 30 ? B + 207 : B + 176 + c;
        Attribute = 0x14;
        InAir = 1;
        if (c > 15) {
            // Never so high that the feet are more than 30 rows above the top of the view.
            Z = std::min(Z + (c - 15) * 2, Y + BaseHeight - ViewY + 30);
        }
        // At c 51 the boss is moved over its target and the fall begins.
        if (c > 50)
            drop();
        else
            ++c;
        break;
    case 12:
        CurFrame = B + 407;
        Attribute = 0x14;
        // The drop gains one unit each tick: 0, 1, 2 and so on.
        Z -= c;
        getHeight();
        if (canStandGround()) {
            crushLanding();
        } else {
            FloorHeight = FloorProbe[1];
            ++c;
        }
        break;
    case 13:
        // 35 frames of four ticks make 140, exactly c 0 to 139.
        CurFrame = B + 412 + (c / 4) % 35;
        Attribute = 0x11;
        resumeState = 13;
        getHeight();
        // If the support goes, the boss falls in state 11 and, resumeState being 13, starts this
        // recovery over.
        if (canFall()) {
            go(11);
            fallStep = 6;
        } else {
            if (c > 0 && c < 11)
                scanQuakeAttack(8);
            if (c == 139) {
                go(1);
                resumeState = 0;
            } else {
                ++c;
            }
        }
        break;
    case 11:
        InAir = 1;
        Z += movZEnemyFall(fallStep);
        getHeight();
        if (canStandGround()) {
            go(resumeState);
            // A fall that lands before fallStep reaches 14 shakes the screen; a longer one sets
            // the arena floor quivering.
            if (fallStep < 14)
                addEffect(new EffectQuake(2));
            else
                floorCommand(3);
        } else {
            FloorHeight = FloorProbe[1];
            ++fallStep;
        }
        break;
    case 19: charge(); break;
    case 20:
        CurFrame = B + 592 + c / 4;
        Attribute = 0x14;
        if (c == 60) {
            BossScrollFlag = 0;
            addEffect(new TalkBox(X - ViewX, 1000, 130, 353, 363, 7, nullptr, 0));
        } else if (c == 110 || c == 120) {
            if (c == 110)
                BossScrollFlag = 1;
            static constexpr int kSpots[2][2][4] = {{{-8, 12, -60, 2}, {5, 13, -30, 3}},
                                                    {{2, 12, -50, 2}, {-2, 13, -20, 3}}};
            warnings(kSpots[c == 110 ? 0 : 1]);
            playSoundStereo(78, X, Y, 0);
        }
        if (c > 270) {
            go(18);
            // B was read at the top of the tick, so the second body first shows on the next one,
            // as the jump begins.
            frameBase = 1100;
            secondPhase = 1;
            // Minions are called only if both slots are free; one survivor is enough to hold back
            // both.
            if (!slotAlive(1) && !slotAlive(2)) {
                ControlList.addControl(new ControlTrans1(160, 350, 100, 500, 1, 0, 40, 3, 1, 14975, 2));
                ControlList.addControl(new ControlTrans1(320, 350, 100, 500, 2, 1, 40, 3, 2, 14975, 2));
            }
        } else {
            ++c;
        }
        break;
    case 50: hitReaction(257, 4, true); break;
    case 52: hitReaction(264, 21, false); break;
    case 51:
    case 53:
        InAir = 0;
        // The odd hit states mean a blow for which the boss must turn first; the even one then
        // plays on the following ticks.
        Flip ^= 1;
        go(CurState == 51 ? 50 : 52);
        NextState = 0;
        Attribute = 0x11;
        break;
    case 54: knockDown(); break;
    case 55:
        Flip ^= 1;
        go(54);
        Attribute = 0x14;
        break;
    case 73:
    case 74:
        go(50);
        Attribute = 0x10;
        break;
    case 75:
    case 76:
    case 77:
        go(54);
        StateTime = 1;
        Attribute = 0x14;
        break;
    case 78: go(50); break;
    case 80: go(1); break;
    case 81: death(alive); break;
    default: break;
    }
    if (!alive)
        return 0;

    // Catches energy that ran out other than through setAttacked(). NextState is zeroed so no
    // earlier hit stays queued, and StateTime so death() starts from its first step.
    if (HP <= 0 && CurState != 81) {
        HP = 0;
        CurState = 81;
        Attribute = 4;
        NextState = 0;
        StateTime = 0;
    }
    commitPending(*this, {.resetInAir = false, .dyingState = 0, .clearMotion = false}, nullptr);
    enemyTail(*this, {.lossBelow200 = false, .clampDepth = false});
    const int right = _MapXSize * 16;
    // X is kept from 20 to right - 21. With 30 tiles right is 480: X 460 becomes 459, which no
    // longer meets the test.
    if (X - 20 < 0) {
        X = 20;
        FixedX = X << 8;
    } else if (X + 20 >= right) {
        X = right - 21;
        FixedX = X << 8;
    }
    // Bit 0x10 ends up set whatever the state wrote: the 4 given above becomes 0x14.
    Attribute |= 0x10;
    return 1;
}

char Boss1::setAttacked(char damage, char facing, char kind)
{
    HittableBy1 = HittableBy2 = 0;
    if (CurState == 20)
        return 0;
    // Through unsigned char, a damage byte above 127 still lowers the energy where char is signed.
    const int d = static_cast<unsigned char>(damage);
    HP -= d;
    if (HP <= 0) {
        HP = 0;
        CurState = 81;
        NextState = 0;
        StateTime = 0;
        return damage;
    }
    // Adds 1 when the blow's facing equals Flip, choosing the variant that turns round. Damage 5
    // gives state 52, or 53 in that case.
    const char s = facing == Flip ? 1 : 0;
    int effect = 4;
    char state = 50;
    switch (kind) {
    case 50:
    case 78: break;
    case 79: state = 52; effect = 6; HitStop = 6; break;
    case 76:
    case 77: state = 54; break;
    default:
        // For other kinds the strength decides: under 4 is a flinch, 4 to 6 a longer reaction,
        // above 6 a knockdown with a longer freeze.
        if (d < 4) {
            HitStop = 6;
        } else if (d <= 6) {
            state = 52;
            effect = 6;
            HitStop = 6;
        } else {
            state = 54;
            effect = 6;
            HitStop = 10;
        }
        break;
    }
    NextState = static_cast<char>(state + s);
    playSoundStereo(effect, X, Y, 0);
    return damage;
}

char Boss1::setThrowAttacked(char, char state)
{
    NextState = state;
    return 0;
}

char Boss1::scanAttack(char power, char kind)
{
    FRAME part;
    if (!lastPart(CurFrame, part))
        return 0;
    // The blow spans 14 pixels outwards from a point 4 short of the part's dx: X 200 and dx 40
    // give 236 to 250, or 164 to 150 when flipped. A body is touched when either end lies within
    // its half width.
    const int hx = Flip ? X - part.dx + 4 : X + part.dx - 4;
    const int lead = Flip ? hx - 14 : hx + 14;
    const int hz = Y + part.dy - Z;
    auto within = [&](int cx, int halfWidth) {
        return (lead > cx - halfWidth && lead < cx + halfWidth) || (hx > cx - halfWidth && hx < cx + halfWidth);
    };
    char hit = 0;
    forLiveHeroes([&](Player& h) {
        if ((h.Attribute & 1) == 0 || std::abs(Y - h.Y) >= 9 + h.HalfDepth)
            return;
        if (!(hz + 12 > h.Y - h.BodyHeight - h.Z && hz < h.Y - h.Z) || !within(h.X, h.HalfWidth))
            return;
        h.setAttacked(power, X >= h.X ? 1 : 0, kind);
        h.EnergyLossFlag = 1;
        createEnemyEffect(Flip ? hx - 8 : hx + 8, Y, hz + BaseHeight + 6, kind);
        hit = 1;
    });
    for (Backactor* b = BackList.head; b != nullptr; b = b->next) {
        if (Y < b->Y || Y > b->Y + b->Depth)
            continue;
        if (!(hz + 12 > b->Y - b->BodyHeight - b->FloorHeight && hz < b->Y - b->FloorHeight) || !within(b->X, b->HalfWidth))
            continue;
        // Scenery takes three times the power, 18 for a 6. It also counts as a hit, so the caller
        // pauses just as for a hero.
        b->setAttacked(static_cast<char>(power * 3), kind, Flip);
        hit = 1;
    }
    return hit;
}

void Boss1::scanFallBodyAttack()
{
    forLiveHeroes([&](Player& h) {
        if ((h.Attribute & 1) == 0 || std::abs(h.X - X) >= 27 || std::abs(h.Y - Y) >= 27)
            return;
        h.setAttacked(12, h.X < X ? 1 : 0, 0);
        createEnemyEffect(X, Y, BaseHeight + Y - Z, 13);
        h.EnergyLossFlag = 1;
    });
    for (Backactor* b = BackList.head; b != nullptr; b = b->next) {
        // Scenery is crushed only if the boss stands exactly on its top. The span is cut to a
        // multiple of 8: an X of 95 gives 71 / 8 * 8 = 64, so 64 to 127 counts.
        const int left = (b->X - 24) / 8 * 8;
        if (b->FloorHeight + b->BodyHeight == Z && X >= left && X < left + 64 && Y >= b->Y && Y < b->Y + 16)
            b->setAttacked(30, 0, Flip);
    }
}

void Boss1::scanFallDownAttack()
{
    forLiveHeroes([&](Player& h) {
        if ((h.Attribute & 1) == 0 || std::abs(h.Y - Y) >= 16)
            return;
        // Only the side the boss faces, up to 90 away; a hero at exactly the same X is spared.
        if (Flip ? !(X - 90 < h.X && h.X < X) : !(X < h.X && h.X < X + 90))
            return;
        h.setAttacked(8, h.X < X ? 1 : 0, 0);
        createEnemyEffect(X, Y, BaseHeight + Y - Z, 13);
        h.EnergyLossFlag = 1;
    });
}

void Boss1::scanQuakeAttack(char power)
{
    forLiveHeroes([&](Player& h) {
        // Distance plays no part here: being in the air is what spares a hero.
        if ((h.Attribute & 1) == 0 || h.InAir)
            return;
        h.setAttacked(power, Flip, 0);
        h.EnergyLossFlag = 1;
    });
}

void Boss1::show()
{
    const int h = Z - FloorHeight;
    // The higher the boss, the later the sprite pair drawn on the floor below it, and the smaller
    // its offset: at 60 up, band 3 gives sprites 306 and 307 and an offset of 11 unflipped.
    const int band = h <= 10 ? 0 : h <= 30 ? 1 : h <= 50 ? 2 : h <= 70 ? 3 : h <= 90 ? 4 : h <= 110 ? 5 : 6;
    const int d = (Flip ? 19 : 17) - 2 * band;
    putSprite(X - d, Y + BaseHeight - FloorHeight + (Flip ? -5 : -4), kBossBank, 300 + 2 * band + StateCount % 2);

    int x = X;
    if (HitStop > 0) {
        // The sign changes with each count of HitStop, so the body trembles. Only the drawn x
        // moves, never X.
        int shift = odd(HitStop) ? -Shake : Shake;
        x += Flip ? -shift : shift;
    }
    if (Flip)
        showFlipBossFrame(x, Y + BaseHeight - Z, CurFrame);
    else
        showBossFrame(x, Y + BaseHeight - Z, CurFrame);

    // With HP 39 the divisor is 39 / 6 + 1 = 7, so white shows for 2 of 14 counts; below 6 it is 1
    // and the colours stay white.
    if (HP < 40) {
        // The flash quickens as the energy falls.
        const bool white = (StateCount / 2) % (HP / 6 + 1) == 0;
        // The VGA palette takes a start index on 0x3C8 and then red, green and blue on 0x3C9,
        // moving on by itself after each three, so one index serves all five colours.
        pc_outb(0x3C8, 237);
        for (const auto& c : kFlashNormal)
            for (unsigned char v : c)
                pc_outb(0x3C9, white ? 63 : v);
    }
    if (HP < 0)
        HP = 0;
    putBar(102, 6, 120, 6, HP, barImage);
    putFixedSprite(98, 4, kBossBank, 316);
}
