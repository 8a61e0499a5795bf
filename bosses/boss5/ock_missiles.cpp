/*
 * Moves, collides and draws the two projectiles of the fight. A missile's steering values are
 * turned into speeds on each tick: process launches or homes, picks the picture from the steering,
 * moves, and then tests the ground, the time limit and the heroes, in that order. Both projectiles
 * keep their true place in 8.8 fixed point and rebuild X, Y and Z from it, so a change to X alone
 * is lost at the next move. Either one ends by returning 0 from process.
 */
#include "bosses/boss5/ock_missiles.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/hero_targets.h"
#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/video/tile_renderer.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/camera.h"
#include "world/effects/pang_effects.h"

// The indices are steering values divided by 16, so 0 to 79 gives 0 to 4; a value outside that
// range would read past the table. With all three at 40 the entry is [2][2][2], which is 4, and
// process shows frame 8.
const unsigned char PicMiss_yhx[5][5][5] = {
    {{60, 60, 52, 64, 64}, {60, 39, 22, 47, 64}, {56, 31, 23, 32, 57}, {65, 48, 24, 40, 61}, {65, 65, 53, 61, 61}},
    {{38, 38, 21, 46, 46}, {38, 60, 52, 64, 46}, {30, 56, 23, 57, 33}, {49, 65, 53, 61, 41}, {49, 49, 25, 41, 41}},
    {{10, 9, 8, 7, 6}, {11, 10, 8, 6, 5}, {12, 12, 4, 4, 4}, {13, 14, 0, 2, 3}, {14, 15, 0, 1, 2}},
    {{37, 37, 20, 45, 45}, {37, 59, 51, 63, 45}, {29, 55, 18, 54, 26}, {42, 62, 50, 58, 34}, {42, 42, 16, 34, 34}},
    {{59, 59, 51, 63, 63}, {59, 36, 19, 44, 63}, {55, 28, 18, 27, 54}, {62, 43, 17, 35, 58}, {62, 62, 50, 58, 58}},
};

namespace {

constexpr int kBank = 16;
constexpr int kStill = 39;
constexpr int kSteerMax = 79;
constexpr int kLifeTicks = 360;

bool threeIn4() { return (std::rand() & 3) != 0; }

// One step of homing on an axis: towards the hero when it is more than `reach` away (with the
// random lag unless `sure`), else back into the calm band when the value is outside it.
void steer(int& value, bool below, bool above, int calmLow, int calmHigh, bool sure)
{
    // A lower value means a speed towards smaller coordinates. Each call moves the value by at
    // most one, so a turn builds up over many ticks.
    if (below) {
        if (sure || threeIn4())
            --value;
    } else if (above) {
        if (sure || threeIn4())
            ++value;
    } else if (value < calmLow) {
        ++value;
    } else if (value > calmHigh) {
        --value;
    }
}

int shadowBand(int h) { return h < 10 ? 0 : h < 30 ? 1 : h < 50 ? 2 : h < 70 ? 3 : h < 90 ? 4 : 5; }

// A hero inside a box around (x, y, z): its own half sizes plus `extraDepth` in depth.
bool heroInBox(const Player& h, int x, int y, int z, int extraDepth)
{
    // Bit 0 of Attribute must be set for a hero to be reachable. The height test includes the
    // hero's feet and excludes the top of the body.
    return (h.Attribute & 1) != 0 && std::abs(y - h.Y) < h.HalfDepth + extraDepth && std::abs(x - h.X) < h.HalfWidth &&
           h.Z <= z && z < h.Z + h.BodyHeight;
}

// Each live hero the box reaches takes the blow; true when one did.
bool hitHeroes(int x, int y, int z, int extraDepth, char power, int vx)
{
    bool hit = false;
    for (int n = 1; n <= 2; ++n) {
        Player* h = liveHero(n);
        if (h != nullptr && heroInBox(*h, x, y, z, extraDepth)) {
            h->setAttacked(power, vx < 0 ? 1 : 0, 0);
            hit = true;
        }
    }
    return hit;
}

}  // namespace

const unsigned char Fume[66] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
    1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1,
};

// The tail starts at the body's own place, since the exhaust offset is first measured in process.
// The floor is sampled here so that it has a value before the first tick.
Miss::Miss(int x, int y, int z, int xi, int yi, int zi, char target)
    : xi(xi), yi(yi), zi(zi), fixedX(x * 256), fixedY(y * 256), fixedZ(z * 256), floor(getZHeight(x, y)), Z(z),
      tailX(x), tailY(y), target(target)
{
    X = x;
    Y = y;
    StateCount = 0;
}

Player* Miss::targetHero() const
{
    // Any target other than 1 counts as hero 2, and 3 - n names the other hero. The result is null
    // when neither is live.
    const int n = target == 1 ? 1 : 2;
    if (Player* h = liveHero(n))
        return h;
    return liveHero(3 - n);
}

void Miss::speedsFromSteering()
{
    // At the still value 39 these give 2, 7 and 7, close to zero but not zero, which is why launch
    // clears such axes itself. At 79 vx is 722, almost 3 pixels a tick.
    vx = 18 * xi - 700;
    vy = 13 * yi - 500;
    vz = 13 * zi - 500;
}

void Miss::launch()
{
    speedsFromSteering();
    // A value held at the still point does not move its axis during the launch.
    if (xi == kStill)
        vx = 0;
    if (yi == kStill)
        vy = 0;
    if (zi == kStill)
        vz = 0;
    bool done = false;
    // Each value moves away from 39 by one a tick, and the first to reach 10 or 69 starts the
    // homing for all three: from 40 that takes 29 ticks. At least one value must differ from 39,
    // or the launch would not end.
    for (int* v : {&xi, &yi, &zi}) {
        if (*v < kStill)
            --*v;
        else if (*v > kStill)
            ++*v;
        done = done || *v == 10 || *v == 69;
    }
    if (done)
        state = 2;
}

void Miss::home()
{
    if (const Player* h = targetHero()) {
        homeTowards(h->X, h->Y, h->Z, false);
        return;
    }
    // With no live hero the steering is kept as it is, so the missile flies straight on until the
    // ground or its time limit stops it.
    for (int* v : {&xi, &yi, &zi})
        *v = std::clamp(*v, 0, kSteerMax);
    speedsFromSteering();
}

void Miss::homeTowards(int ax, int ay, int az, bool sure)
{
    // Passing xi as both calm limits means that x keeps its sideways speed once the hero is within
    // 10 pixels, while y and z drift back to a nearly still band. The z limits aim at the body,
    // from 3 to 49 above the hero's feet.
    steer(xi, X - 10 > ax, X + 10 < ax, xi, xi, sure);
    steer(yi, Y - 10 > ay, Y + 10 < ay, 30, 50, sure);
    steer(zi, Z > az + 49, Z < az + 3, 35, 45, sure);
    for (int* v : {&xi, &yi, &zi})
        *v = std::clamp(*v, 0, kSteerMax);
    speedsFromSteering();
}

void Miss::advance()
{
    fixedX += vx;
    fixedY += vy;
    fixedZ += vz;
    X = fixedX / 256;
    Y = fixedY / 256;
    Z = fixedZ / 256;
}

void Miss::flyTowards(int ax, int ay, int az)
{
    // With sure set, steer does not reach its random draw, so a forecast leaves the game's random
    // sequence untouched.
    if (state == 1)
        launch();
    else
        homeTowards(ax, ay, az, true);
    advance();
}

void Miss::explode()
{
    playSoundStereo(94, X, Y, 0);
    EffectList.addActor(new EffectBossPang(X, Y, BaseHeight + Y - Z, 1479, 24, 1));
}

char Miss::scanAttack() { return hitHeroes(X, Y, Z, 0, 14, vx) ? 1 : 0; }

char Miss::process()
{
    if (state == 1)
        launch();
    else
        home();
    CurFrame = 2 * PicMiss_yhx[yi / 16][zi / 16][xi / 16];
    // A puff of smoke every eighth tick, left where the tail was after the last move.
    if (StateCount % 8 == 0)
        EffectList.addActor(new EffectBossPang(tailX, Y, BaseHeight + tailY - Z, 1461, 18, 1));
    advance();
    // The frame after the body's own holds the offset of the exhaust. If it is not there, the
    // flame sits on the body.
    const FRAMEHEADER* exhaust = enemyFrameHeader(EnemyFrameSet::Boss, CurFrame + 1);
    tailX = X + (exhaust ? exhaust->moveX : 0);
    tailY = Y + (exhaust ? exhaust->moveY : 0);
    ++StateCount;
    floor = getZHeight(X, Y);
    // Ground of height ZHeightPit is open air to the missile.
    if (floor != ZHeightPit && floor >= Z) {
        explode();
        return 0;
    }
    // The time limit is tested first, so a missile that runs out of time explodes without hurting
    // anyone. The count is already raised here, which makes the 361st tick the last.
    if (StateCount > kLifeTicks || scanAttack()) {
        explode();
        return 0;
    }
    return 1;
}

void Miss::show()
{
    const int band = shadowBand(Z - floor);
    putSprite(X - 17 + band, Y + BaseHeight - floor - 2, kBank, 745 + 2 * band + StateCount % 2);
    const int row = BaseHeight - Z;
    // CurFrame / 2 gives back the picture number taken from PicMiss_yhx, which is what Fume is
    // indexed by.
    const bool front = Fume[std::clamp(CurFrame / 2, 0, 65)] != 0;
    if (front)
        showBossFrame(X, Y + row, CurFrame);
    showBossFrame(tailX, tailY + row, 138 + StateCount % 9);
    if (!front)
        showBossFrame(X, Y + row, CurFrame);
}

Zindle::Zindle(int x, int y, int z, int vx, int vy, int vz)
    : fixedX(x * 256), fixedY(y * 256), fixedZ(z * 256), vx(vx), vy(vy), vz(vz), Z(z)
{
    X = x;
    Y = y;
    StateCount = 0;
}

char Zindle::scanAttack() { return hitHeroes(X, Y, Z, 6, 11, vx) ? 1 : 0; }

char Zindle::process()
{
    CurFrame = 1525 + StateCount % 12;
    fixedX += vx;
    fixedY += vy;
    fixedZ += vz;
    // The gain grows with age, so the speed rises faster and faster: 2048 has become 2238 after 20
    // ticks. An axis at zero stays at zero, which keeps the flight straight.
    for (int* v : {&vx, &vy, &vz}) {
        if (*v > 0)
            *v += StateCount;
        else if (*v < 0)
            *v -= StateCount;
    }
    X = fixedX / 256;
    Y = fixedY / 256;
    Z = fixedZ / 256;
    // State 1 stops further scans, so there is one blow in its life, though that one scan can
    // reach both heroes. The bounce is 1024 to 3071, 4 to almost 12 pixels a tick upwards, with vx
    // raised by half.
    if (state == 0 && scanAttack()) {
        state = 1;
        vz = std::rand() % 2048 + 1024;
        vx = vx * 3 / 2;
    }
    // Gone from the view on either side: nothing refers to it any more.
    if (X > ViewX + 320 || X < ViewX - 64)
        return 0;
    ++StateCount;
    return 1;
}

void Zindle::show()
{
    putSprite(X - 2, Y + 2, kBank, 757 + StateCount % 2);
    if (vx < 0)
        showFlipBossFrame(X, Y + BaseHeight - Z, CurFrame);
    else
        showBossFrame(X, Y + BaseHeight - Z, CurFrame);
}
