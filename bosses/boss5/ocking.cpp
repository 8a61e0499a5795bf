/*
 * Runs the final boss as a state machine: each tick process performs one step of CurState, applies
 * the movement it asked for, takes up a pending state and then checks the energy limits. NextState
 * is that pending state, set by blows and scripts, while nextState is the one flight enters once
 * the boss has reached the air. In the fight he goes round between flying, attacking or recharging
 * in the air, landing, and throwing or dashing on the ground. The phase goes from 0 to 2 as energy
 * runs out, changing pictures, speeds and odds, and phase 2 leads to his fall and the closing
 * fade.
 */
#include "bosses/boss5/ocking.h"

#include <algorithm>
#include <cstdlib>

#include "bosses/boss5/ock_missiles.h"
#include "bosses/boss_modules.h"
#include "bosses/boss_stage.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/hero_targets.h"
#include "engine/files/frames.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/video/tile_renderer.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "heroes/status_bar.h"
#include "scripts/kit/script_heroes.h"
#include "world/effects/quake.h"

// Set by the intro script and cleared by the destructor, so scripts test it for null before use.
Ocking* BossOckPTR = nullptr;


namespace {

constexpr EnemyFrameSet kSet = EnemyFrameSet::Boss;
constexpr int kBank = 16;
constexpr int kBarFrame = 622;
constexpr int kShadow = 739;

bool oneIn2() { return (std::rand() & 1) != 0; }
bool threeIn4() { return (std::rand() & 3) != 0; }
bool sevenIn8() { return (std::rand() & 7) != 0; }

// The colours of the boss's body that flash white while its energy runs low, before and after
// the recharge.
constexpr unsigned char kCoolColours[5][3] = {{47, 47, 61}, {35, 35, 49}, {25, 25, 41}, {21, 21, 36}, {14, 14, 30}};
constexpr unsigned char kWarmColours[5][3] = {{63, 58, 46}, {60, 44, 30}, {55, 34, 27}, {42, 23, 21}, {32, 17, 16}};
// The first of the five palette entries, 237 to 241, that take the colours above.
constexpr int kFlashFirst = 237;

// Hero on the boss's side: left of the centre the one with the smaller x, right of it the one
// with the larger (hero 1 on a tie of the larger).
Player* heroOnSide(int x)
{
    Player* one = liveHero(1);
    Player* two = liveHero(2);
    // With one live hero the side does not matter, and with none the result is null.
    if (one == nullptr || two == nullptr)
        return one != nullptr ? one : two;
    if (x < OckCentreX)
        return one->X < two->X ? one : two;
    return one->X >= two->X ? one : two;
}

}  // namespace

Ocking::Ocking(int x, int y, int z)
{
    X = x;
    Y = y;
    Z = z;
    FixedX = x * 256;
    FixedY = y * 256;
    HP = 300;
    // State 17 has no way out of its own, so the boss stands idle until a script makes another
    // state pending.
    CurState = 17;
    NextState = 0;
    Flip = 1;
    Attribute = 0x11;
    HittableBy1 = HittableBy2 = 1;
    CurFrame = 1596;
    FloorHeight = BaseHeight;
    setBox(42, 12, 8, 8);
    Partner = CPUIsLive ? static_cast<Realactor*>(PlayerCPUPTR) : static_cast<Realactor*>(PlayerFANPTR);
    // The 720 bytes are the 120 by 6 bar drawn in show; the destructor frees them.
    loadBar(28, &barImage, 720);
}

Ocking::~Ocking()
{
    delete[] barImage;
    // The pointer is cleared only if it still names this boss, so a newer one would keep its
    // place.
    if (BossOckPTR == this)
        BossOckPTR = nullptr;
}

void Ocking::sound(int effect) { playSoundStereo(effect, X, Y, 0); }

int Ocking::frameMove(int scale) const { return frameStepX(kSet, CurFrame, Flip, scale); }

char Ocking::process()
{
    // A state sets MoveX and MoveY afresh on each tick it wants to move, since they are cleared
    // once applied. X and Y are rebuilt from the fixed-point place, so a state that snaps the
    // position must write FixedX or FixedY.
    runState();
    FixedX += MoveX;
    FixedY += MoveY;
    X = FixedX / 256;
    Y = FixedY / 256;
    MoveX = MoveY = 0;
    // Added after the state has run, so a state that assigns 1 ends the tick with 0x11, and one
    // that assigns 4 with 0x14.
    Attribute |= 0x10;
    if (NextState != 0) {
        CurState = NextState;
        StateTime = 0;
        NextState = 0;
    }
    // This comes after the pending state is taken up, so it overrides the reaction to the blow
    // that crossed the limit. Raising phase makes each change happen once: below 40 he flies up to
    // recharge in state 12, and below 4 to his end in state 18.
    if (phase == 0 && HP < 40) {
        Attribute = 0x14;
        prepareFly();
        CurState = 5;
        nextState = 12;
        StateTime = 0;
        phase = 1;
    } else if (phase == 1 && HP < 4) {
        Attribute = 0x14;
        prepareFly();
        Flip = 1;
        CurState = 5;
        nextState = 18;
        StateTime = 0;
        phase = 2;
    }
    ++StateCount;
    return 1;
}

void Ocking::prepareFly()
{
    if (X < OckCentreX) {
        swingDir = 0;
        flightFrameDir = 1;
        // The speed grows with the distance from the centre, and the extra 128 gives a push even
        // close to it. From 50 pixels to the left it is 528, about 2 pixels a tick.
        WalkSpeedX = (OckCentreX - X) * 8 + 128;
    } else {
        swingDir = 1;
        flightFrameDir = 0;
        WalkSpeedX = (OckCentreX - X) * 8 - 128;
    }
    WalkSpeedY = -1024;
    riseStep = 0;
}

void Ocking::fly(char then)
{
    prepareFly();
    CurState = 5;
    // This is the state after the flight, not the pending NextState, which process would take up
    // at the end of this tick.
    nextState = then;
    StateTime = 0;
}

void Ocking::prepareLand()
{
    Player* one = liveHero(1);
    Player* two = liveHero(2);
    int landX = X, landY = Y;
    bool right = false, any = true;
    if (one != nullptr && two != nullptr) {
        // He lands on the side away from the heroes, judged by the middle between them when both
        // are live. The row is that of the hero nearest to the landing side.
        right = (one->X + two->X) / 2 < OckCentreX;
        if (right)
            landY = one->X > two->X ? one->Y : two->Y;
        else
            landY = one->X <= two->X ? one->Y : two->Y;
    } else if (Player* lone = one != nullptr ? one : two) {
        right = lone->X < OckCentreX;
        landY = lone->Y;
    } else {
        any = false;
    }
    if (any) {
        if (right) {
            // The landing place is 335 to 350 on the right or 77 to 92 on the left, and he faces
            // inwards.
            landX = 335 + std::rand() % 16;
            Flip = 1;
        } else {
            landX = 92 - std::rand() % 16;
            Flip = 0;
        }
    }
    // The way is spread over 42 ticks, about as long as the arc in landing lasts. With no live
    // hero the distance is zero and he comes straight down.
    WalkSpeedX = (landX - X) * 256 / 42;
    WalkSpeedY = (landY - Y) * 256 / 42;
    landHeight = Z;
}

void Ocking::setTargetY()
{
    // The target is chosen anew by side each time; with no live hero the old one is kept.
    if (Player* t = heroOnSide(X))
        Partner = t;
    const Realactor* t = heroTarget(Partner);
    depthDir = t != nullptr && t->Y >= Y ? 1 : 0;
}

void Ocking::runState()
{
    const int t = StateTime;
    // Four states share one idle cycle of 64 pictures. Their timing and exits are in the second
    // switch.
    switch (CurState) {
    case 17:
    case 1:
    case 9:
    case 14:
        CurFrame = 203 + t % 64;
        break;
    default:
        break;
    }
    switch (CurState) {
    case 17:
        ++StateTime;
        break;
    case 15:
        CurFrame = 268 + t % 128;
        ++StateTime;
        break;
    case 16:
    case 13:
        CurFrame = 1596 + t;
        if (t == 15)
            sound(98);
        ++StateTime;
        if (StateTime > 109) {
            // State 16 is the laugh in a scene and goes back to idle; state 13 is the same laugh
            // in the fight and leads on to an attack or a recharge.
            CurState = CurState == 16 ? 17 : (oneIn2() ? 4 : 2);
            StateTime = 0;
        }
        break;
    case 1:
        Attribute = 1;
        ++StateTime;
        if (StateTime > 90) {
            // The odds are 12 in 32 for missiles, 9 for the laugh, 3 for the recharge and 8 for
            // throwing from the ground.
            if (threeIn4()) {
                fly(oneIn2() ? 2 : (threeIn4() ? 13 : 4));
            } else {
                CurState = 3;
                StateTime = 0;
                throwCount = 0;
            }
        }
        break;
    case 5:
        flight();
        break;
    case 2:
        CurFrame = 802 + t % 64;
        if (t == 24) {
            sound(93);
            // One missile for each hero, starting with steering 40 and 38 so that they part
            // sideways while both rise. The 39 keeps them in the boss's own row during the launch.
            EffectList.addActor(new Miss(X, Y, Z + 24, 40, 39, 40, 1));
            EffectList.addActor(new Miss(X - 5, Y, Z + 24, 38, 39, 40, 2));
        } else if (t == 44 && phase == 1) {
            // Phase 1 adds a second pair that launches level. The one starting at 31 reaches 10
            // after 21 ticks, so it begins to home before the other, which needs 29.
            sound(93);
            EffectList.addActor(new Miss(X, Y, Z + 20, 40, 39, 39, 1));
            EffectList.addActor(new Miss(X - 10, Y, Z + 20, 31, 40, 39, 2));
        }
        ++StateTime;
        if (StateTime > 63) {
            CurState = 8;
            StateTime = 0;
        }
        break;
    case 8:
        CurFrame = 1538 + t % 57;
        ++StateTime;
        // He hovers for 71 ticks before coming down, and the landing place is worked out only
        // then, from where the heroes are at that moment.
        if (StateTime > 70) {
            prepareLand();
            CurState = 6;
            StateTime = 0;
        }
        break;
    case 4:
        CurFrame = 508 + t / 2;
        ++StateTime;
        // The state lasts 198 ticks, which gives 12 energy in phase 0 and 28 in phase 1 if he is
        // left alone.
        if (StateTime % (phase == 0 ? 16 : 7) == 0)
            ++HP;
        if (StateTime / 2 > 98) {
            // In phase 1 he mostly goes straight to missiles and stays in the air, landing one
            // time in eight.
            if (phase == 1 && sevenIn8()) {
                CurState = 2;
            } else {
                prepareLand();
                CurState = 6;
            }
            StateTime = 0;
        }
        break;
    case 6:
        landing();
        break;
    case 7:
        CurFrame = 1505 + t;
        // Takes up the height that landing leaves above the ground, in shrinking steps: 1440 >> 8
        // is 5 pixels at first, and from t 15 on it is 0.
        Z -= ((18 - t) * 80) >> 8;
        if (t > 16) {
            CurState = oneIn2() ? 3 : 10;
            StateTime = 0;
        } else {
            ++StateTime;
        }
        break;
    case 3:
        throwing();
        break;
    case 9:
        lineUp();
        break;
    case 10:
        CurFrame = (phase == 0 ? 2134 : 711) + t;
        Attribute = 1;
        ++StateTime;
        if (StateTime > 6) {
            // Called for the choice of target alone: the direction it finds is cleared below, and
            // dash picks its own at tick 10.
            setTargetY();
            CurState = 11;
            StateTime = 0;
            playSound(97);
            dashHit = 0;
            depthDir = 0;
        }
        break;
    case 11:
        dash();
        break;
    case 14:
        Attribute = 1;
        ++StateTime;
        // A shorter wait than in state 1, entered after a light hit, with no laugh among its
        // exits.
        if (StateTime > 35) {
            if (threeIn4()) {
                fly(oneIn2() ? 4 : 2);
            } else {
                CurState = 3;
                StateTime = 0;
                throwCount = 0;
            }
        }
        break;
    // A hero landing on top of the boss makes 73 pending: it takes it as a light hit.
    case 73:
        CurState = 50;
        hit();
        break;
    case 50:
        hit();
        break;
    case 51:
        InAir = 1;
        // A blow from behind turns him round first. StateTime is still 0, so the usual reaction
        // plays in full from the next tick.
        Flip ^= 1;
        CurState = 50;
        Attribute = 0x11;
        break;
    case 52:
        heavyHit();
        break;
    case 53:
        InAir = 1;
        Flip ^= 1;
        CurState = 52;
        Attribute = 4;
        break;
    case 74:
    case 75:
        CurFrame = 482 + t;
        MoveX = frameMove(256);
        if (t > 23) {
            fly(2);
        } else {
            ++StateTime;
        }
        break;
    case 12:
        phaseRecharge();
        break;
    case 18:
        CurFrame = 867 + t;
        ++StateTime;
        if (StateTime > 329) {
            CurState = 33;
            StateTime = 0;
        }
        break;
    case 33:
        fall();
        break;
    case 20:
        victoryPoses();
        break;
    case 21:
        // The fade runs with the state's own time. EndFlag is set when it is over, and he is left
        // in state 22, a pose that the end scene uses too.
        fadeInOutBlack(100 - t);
        ++StateTime;
        if (StateTime > 99) {
            CurState = 22;
            StateTime = 0;
            EndFlag = 1;
            Flip = 1;
        }
        break;
    case 22:
        CurFrame = 1269 + t % 58;
        ++StateTime;
        break;
    case 23:
        CurFrame = 1328 + t % 75;
        ++StateTime;
        break;
    case 24:
        // Each picture lasts two ticks and the last one, 1435, is held from t 62 on.
        CurFrame = std::min(1404 + t / 2, 1435);
        ++StateTime;
        break;
    default:
        break;
    }
}

void Ocking::flight()
{
    const int t = StateTime;
    CurFrame = flightFrameDir ? 1437 + t % 21 : 1457 - t % 21;
    ++StateTime;
    // An odd distance overshoots by one and is put right on the next tick; a Z already above the
    // cruising height is set to it at once.
    if (Z < OckCruiseZ)
        Z += 2;
    else
        Z = OckCruiseZ;
    // He first moves up the screen, slowing by 64 a tick from 1024, then sinks back faster and
    // faster until he reaches OckCruiseY.
    if (riseStep == 0) {
        MoveY = WalkSpeedY;
        WalkSpeedY += 64;
        if (WalkSpeedY > 0)
            riseStep = 1;
    } else if (riseStep == 1) {
        MoveY = WalkSpeedY;
        WalkSpeedY += 64;
        if (Y >= OckCruiseY) {
            Y = OckCruiseY;
            // FixedY is set as well, or process would rebuild the old Y from it.
            FixedY = OckCruiseY * 256;
            riseStep = 2;
            MoveY = 0;
        }
    }
    // Swings about the centre like a pendulum: the pull turns round each time he crosses it, and
    // the speed is held to 16 pixels a tick either way.
    if (swingDir == 0) {
        MoveX = WalkSpeedX;
        WalkSpeedX = std::min(WalkSpeedX + 200, 4096);
        if (X > OckCentreX)
            swingDir = 1;
    } else {
        MoveX = WalkSpeedX;
        WalkSpeedX = std::max(WalkSpeedX - 200, -4096);
        if (X < OckCentreX)
            swingDir = 0;
    }
    // The flight ends only at the exact cruising height and row and at least 40 pixels inside the
    // view; until then he keeps swinging. The count of light hits starts again here.
    if (Z == OckCruiseZ && Y == OckCruiseY && ViewX + 40 < X && X < ViewX + 280) {
        hitsTaken = 0;
        Attribute = 4;
        StateTime = 0;
        Flip = X > OckCentreX ? 1 : 0;
        CurState = nextState;
    }
}

void Ocking::landing()
{
    const int t = StateTime;
    CurFrame = 1437;
    Attribute = 1;
    MoveX = WalkSpeedX;
    MoveY = WalkSpeedY;
    // Rises for 14 ticks and then falls. The factors for t 0 to 42 add up to -301, just past 294,
    // so by then he would have lost the whole of landHeight.
    Z += (14 - t) * landHeight / 294;
    // The floor probes are set 42 above the ground before canStandGround is asked, and state 7
    // takes him down the rest of the way.
    const auto landed = static_cast<unsigned short>(BaseHeight + 42);
    FloorProbe[0] = FloorProbe[1] = FloorProbe[2] = landed;
    if (canStandGround()) {
        CurState = 7;
        StateTime = 0;
        FloorHeight = BaseHeight;
        Z = BaseHeight + 42;
    } else {
        ++StateTime;
    }
}

void Ocking::throwing()
{
    const int t = StateTime;
    CurFrame = (phase == 0 ? 2175 : 2079) + t;
    // The creature leaves the hand at tick 42 of 54. lineUp enters this state part of the way
    // through, so its starting time must not be later than 42.
    if (t == 42) {
        sound(95);
        if (Flip)
            EffectList.addActor(new Zindle(X - 10, Y + 1, Z + 34, -2048, 0, 0));
        else
            EffectList.addActor(new Zindle(X + 10, Y + 1, Z + 34, 2048, 0, 0));
    }
    ++StateTime;
    if (StateTime <= 53)
        return;
    ++throwCount;
    const bool both = liveHero(1) != nullptr && liveHero(2) != nullptr;
    // The test below is a strict one, so from a count of 0 a limit of 3 means four throws. More
    // are made against two heroes and in phase 1.
    const int limit = phase == 0 ? (both ? 6 : 3) : (both ? 10 : 5);
    StateTime = 0;
    if (throwCount > limit) {
        throwCount = 0;
        // In phase 0 he always goes to state 1; in phase 1 there is one chance in four of a dash.
        CurState = phase == 0 || threeIn4() ? 1 : 10;
        return;
    }
    setTargetY();
    CurState = 9;
}

void Ocking::lineUp()
{
    const int t = StateTime;
    const Realactor* target = heroTarget(Partner);
    // The target can be lost between two throws; he then gives up the round.
    if (target == nullptr) {
        CurState = 1;
        StateTime = 0;
        return;
    }
    // The step grows by 3 pixels a tick, so he can overshoot the row; setting FixedY below brings
    // him exactly onto it.
    const int step = 3 * t * 256;
    MoveY = depthDir == 1 ? step : -step;
    const bool there = depthDir == 1 ? Y >= target->Y : Y <= target->Y;
    if (there) {
        MoveY = 0;
        FixedY = target->Y * 256;
        Flip = target->X < X ? 1 : 0;
        CurState = 3;
        // Phase 0 leaves 22 ticks of warning before the release at 42, while phase 1 releases on
        // the very next tick.
        StateTime = phase == 0 ? 20 : 42;
    } else {
        ++StateTime;
    }
}

void Ocking::dash()
{
    const int t = StateTime;
    CurFrame = (phase == 0 ? 2142 : 719) + t % 32;
    Attribute = 0;
    // After a hit the dash freezes for 4 ticks. Its time stands still too, so it goes on at the
    // speed it had.
    if (AttackPause > 0) {
        --AttackPause;
        return;
    }
    // At t 32 this is 15 pixels a tick in phase 0 and 31 in phase 1.
    const int speed = t * (phase == 0 ? 120 : 250);
    MoveX = Flip ? -speed : speed;
    // The drift in depth is chosen once, so a hero who changes rows later is not followed. Here
    // depthDir is 0 for none, 1 for down and 2 for up, unlike in setTargetY, and a hero within 10
    // rows causes no drift.
    if (t == 10) {
        const Realactor* target = heroTarget(Partner);
        depthDir = 0;
        if (target != nullptr && Y + 10 < target->Y)
            depthDir = 1;
        else if (target != nullptr && Y - 10 > target->Y)
            depthDir = 2;
        driftStep = 0;
    }
    if (depthDir == 1)
        MoveY = 40 * driftStep++;
    else if (depthDir == 2)
        MoveY = -40 * driftStep++;
    if (scanBodyAttack()) {
        dashHit = 1;
        AttackPause = 4;
    } else if (X < ViewX - 50 || X > ViewX + 370) {
        // A dash that hit someone is followed by the laugh.
        fly(dashHit ? 13 : (oneIn2() ? 4 : 2));
    } else {
        ++StateTime;
    }
}

void Ocking::flyAfterHit() { fly(threeIn4() ? 4 : 2); }

void Ocking::hit()
{
    const int t = StateTime;
    CurFrame = 397 + t;
    // The seventh light hit since his last flight sends him up, which ends a long run of blows.
    if (hitsTaken > 6) {
        flyAfterHit();
        Attribute = 4;
        return;
    }
    Attribute = 0x11;
    InAir = 1;
    // StateTime does not move during the hit stop, so the first picture is held and the hit is
    // counted below only once.
    if (HitStop > 0) {
        Shake = 1;
        --HitStop;
        return;
    }
    if (t == 0)
        ++hitsTaken;
    MoveX = frameMove(128);
    if (t > 15) {
        // Too near the edge of the view he flies off instead of going into state 14.
        if (X < ViewX + 8 || X > ViewX + 312) {
            flyAfterHit();
        } else {
            CurState = 14;
            StateTime = 0;
        }
    } else {
        ++StateTime;
    }
}

void Ocking::heavyHit()
{
    const int t = StateTime;
    CurFrame = 415 + t;
    Attribute = 4;
    InAir = 1;
    if (HitStop > 0) {
        Shake = 2;
        --HitStop;
        return;
    }
    MoveX = frameMove(512);
    Z -= 2 * frameRise(kSet, CurFrame);
    // A heavy blow always ends in a flight, so it needs no count of its own.
    if (t > 28)
        flyAfterHit();
    else
        ++StateTime;
}

void Ocking::phaseRecharge()
{
    const int t = StateTime;
    CurFrame = 1707 + t;
    Attribute = 4;
    phase = 1;
    ++StateTime;
    // Over 371 ticks this comes to 185 gains of 3, or 555, so the 480 of phase 1 is reached from
    // any starting energy.
    if (StateTime % 2 == 0)
        HP = std::min(HP + 3, 480);
    // Palette is changed along with the colours on screen, so that whatever works from that table
    // has the warm ones too.
    if (StateTime == 120) {
        for (int i = 0; i < 5; ++i) {
            const int index = kFlashFirst + i;
            BossSetPal(static_cast<unsigned char>(index), kWarmColours[i][0], kWarmColours[i][1], kWarmColours[i][2]);
            for (int c = 0; c < 3; ++c)
                Palette[index * 3 + c] = kWarmColours[i][c];
        }
    }
    if (StateTime > 370) {
        prepareLand();
        CurState = 6;
        StateTime = 0;
    }
}

void Ocking::fall()
{
    const int t = StateTime;
    CurFrame = 1198;
    // The fall gathers speed by a pixel a tick, 55 pixels after t 10, so Z is set to the ground
    // once he has reached it.
    Z -= t;
    ++StateTime;
    if (!canStandGround())
        return;
    Z = FloorHeight = BaseHeight;
    EffectList.addActor(new EffectQuake(1));
    char waitCPU = 0, waitFAN = 0;
    freezeLive({waitCPU, waitFAN}, {.setStand = false, .wait = 0, .standEvent2 = true, .slot1Only = true, .evenIfOut = true});
    CurState = 20;
    StateTime = 0;
}

void Ocking::victoryPoses()
{
    CurFrame = 1198 + StateTime;
    ++StateTime;
    // Each hero is given the pose once, and only when standing on the ground. A hero who is not
    // live counts as posed, or the scene would wait for ever.
    char* posed[] = {&cpuPosed, &fanPosed};
    for (int n = 1; n <= 2; ++n) {
        if (*posed[n - 1])
            continue;
        Player* h = liveHero(n);
        if (h == nullptr) {
            *posed[n - 1] = 1;
        } else if (h->InAir == 0) {
            h->NextState = 84;
            *posed[n - 1] = 1;
        }
    }
    if (StateTime > 69) {
        if (cpuPosed && fanPosed) {
            CurState = 21;
            getPalette();
            StateTime = 0;
        } else {
            // Going back to 68 alternates the last two pictures until both heroes are posed.
            StateTime = 68;
        }
    }
}

char Ocking::setAttacked(char damage, char facing, char kind)
{
    HittableBy1 = HittableBy2 = 0;
    HP -= damage;
    // Equal directions mean a blow from behind, which selects 51 or 53 instead of 50 or 52.
    const int behind = facing == Flip ? 1 : 0;
    bool heavy = false;
    int effect = 4;
    switch (kind) {
    case 50:
    case 78:
        break;
    case 79:
        effect = 6;
        break;
    case 48:
    case 76:
    case 77:
        heavy = true;
        break;
    default:
        // Kinds without a rule of their own are heavy from 8 damage up. A blow of 10 from behind
        // gives state 53, a hit stop of 8 and sound 6.
        heavy = damage >= 8;
        effect = heavy ? 6 : 4;
        break;
    }
    NextState = static_cast<char>((heavy ? 52 : 50) + behind);
    HitStop = heavy ? 8 : 5;
    sound(effect);
    return damage;
}

char Ocking::scanBodyAttack()
{
    // Height is compared on the screen: the hero's feet must lie within the 42 pixels of the
    // boss's body. The 8 and 12 below are the half sizes also given to setBox.
    const int top = Y - Z - 42, feet = Y - Z;
    for (int n = 1; n <= 2; ++n) {
        Player* h = liveHero(n);
        if (h == nullptr || (h->Attribute & 1) == 0)
            continue;
        const int heroFeet = h->Y - h->Z;
        if (std::abs(Y - h->Y) < 8 + h->HalfDepth && top <= heroFeet && heroFeet <= feet &&
            std::abs(X - h->X) < 12 + h->HalfWidth) {
            h->setAttacked(18, Flip, 0);
            h->EnergyLossFlag = 1;
            createEnemyEffect(Flip ? X - 20 : X + 20, Y, BaseHeight + Y - 21 - Z, 13);
            // Stops at the first hero reached, hero 1 before hero 2, so one scan hurts one hero at
            // most.
            return 1;
        }
    }
    return 0;
}

void Ocking::show()
{
    const int h = Z - FloorHeight;
    const int band = h < 10 ? 0 : h < 30 ? 1 : h < 50 ? 2 : h < 70 ? 3 : h < 90 ? 4 : 5;
    putSprite(Flip ? X - 17 + band : X - 13 + band, Y + BaseHeight - FloorHeight - 2, kBank,
              kShadow + 2 * band + StateCount % 2);
    if (Flip)
        showFlipBossFrame(X, Y + BaseHeight - Z, CurFrame);
    else
        showBossFrame(X, Y + BaseHeight - Z, CurFrame);
    // Energy is brought back to zero here and not in setAttacked, so it can be negative until the
    // boss is next drawn.
    HP = std::max(HP, 0);
    if (HP < 120) {
        // White lasts 2 ticks out of every 2 * (HP / 15 + 2), so the flashing quickens as energy
        // falls: 2 in 18 at 119, and 2 in 4 at 0.
        const bool white = (StateCount / 2) % (HP / 15 + 2) == 0;
        const auto& colours = phase == 0 ? kCoolColours : kWarmColours;
        for (int i = 0; i < 5; ++i) {
            const auto index = static_cast<unsigned char>(kFlashFirst + i);
            if (white)
                BossSetPal(index, 63, 63, 63);
            else
                BossSetPal(index, colours[i][0], colours[i][1], colours[i][2]);
        }
    }
    if (!barShown)
        return;
    int width;
    // Full energy fills the 120 pixels of the bar in either phase: 2 * 300 / 5 and 480 / 4. The
    // upper limit on HP is applied only while the bar is shown.
    if (phase == 0) {
        HP = std::min(HP, 300);
        width = 2 * HP / 5;
    } else {
        HP = std::min(HP, 480);
        width = HP / 4;
    }
    putBar(102, 6, 120, 6, width, barImage);
    putFixedSprite(98, 4, kBank, kBarFrame);
}
