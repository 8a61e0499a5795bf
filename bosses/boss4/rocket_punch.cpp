/*
 * Moves one fist through two phases told apart by CurState: level flight, 6 pixels a tick, then a
 * fall started by the first hero hit or by higher ground ahead. A larger Z is higher, and Y - Z
 * gives the screen row. The blow is tested only in flight, so a falling fist hurts nobody.
 */
#include "bosses/boss4/rocket_punch.h"

#include "enemies/kit/hero_targets.h"
#include <initializer_list>

#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "engine/video/screen.h"

// The first nine entries lift the fist 38 in all, by tick 17 of the fall; from index 10 on it
// sinks.
const short HQ_MoveRocketHeight[25] = {6, 6, 6, 5, 5, 4, 3, 2, 1, 0, -1, -1, -1, -2, -2, -3, -3, -4, -4, -5, -5, -6, -6, -7, -7};

namespace {

constexpr char kFlying = 21, kFalling = 17;
// Ground of this height is open air to the fist.
constexpr int kNoWall = 3333;

bool strictlyInside(int x, const Realactor& h) { return h.X - h.HalfWidth < x && x < h.X + h.HalfWidth; }

}  // namespace

HQ_RocketPunch::HQ_RocketPunch(int x, int y, int z, char facing)
{
    X = x;
    Y = y;
    kind = 36;
    CurState = kFlying;
    CurFrame = 219;
    Flip = facing;
    if (z == 0) {
        FloorHeight = getZHeight(x, y);
        Z = FloorHeight + 30;
    } else {
        FloorHeight = z;
        Z = z + 30;
    }
}

char HQ_RocketPunch::scanAttack()
{
    const int row = Y - Z;
    for (int n : {1, 2}) {
        Player* h = liveHero(n);
        if (h == nullptr)
            continue;
        // One row of slack in depth: with the hero at Y 300 and HalfDepth 6, a fist at 293 to 307
        // counts.
        const bool depth = (Y - 1 >= h->Y - h->HalfDepth && Y - 1 <= h->Y + h->HalfDepth) ||
                           (Y + 1 >= h->Y - h->HalfDepth && Y + 1 <= h->Y + h->HalfDepth);
        if (!depth || (h->Attribute & 1) == 0)
            continue;
        if (!(row + 9 > h->Y - h->BodyHeight - h->Z && row - 9 < h->Y - h->Z))
            continue;
        if (!strictlyInside(X - 5, *h) && !strictlyInside(X + 5, *h))
            continue;
        h->setAttacked(5, Flip, 74);
        return 1;
    }
    return 0;
}

char HQ_RocketPunch::process()
{
    if (CurState == kFlying) {
        CurFrame = 219;
        flame = 1;
        step = Flip ? -6 : 6;
        const int g = getZHeight(X + step, Y);
        // The hero test comes first, so a hero standing at a wall is still struck. Either case
        // zeroes `step`, and the fist stays put this tick.
        if (scanAttack() || (g > Z && g != kNoWall)) {
            step = 0;
            CurState = kFalling;
            StateCount = 0;
        } else {
            FloorHeight = g;
            if (X < ViewX - 30 || X > ViewX + 350)
                return 0;
        }
    } else {
        CurFrame = 206 + (StateCount / 2) % 13;
        flame = 0;
        // Drifts back against its flight, one pixel a tick while the count is below 40.
        if (StateCount < 40)
            X += Flip ? 1 : -1;
        if (StateCount & 1)
            Z += HQ_MoveRocketHeight[StateCount / 2];
        const int g = getZHeight(X, Y);
        if (g > Z)
            Z = g;
        FloorHeight = g;
        if (StateCount > 45)
            return 0;
    }
    X += step;
    step = 0;
    ++StateCount;
    return 1;
}

void HQ_RocketPunch::show()
{
    putSprite(X - 6 + (StateCount & 1), BaseHeight + Y - FloorHeight, 4, 265 + (StateCount & 1));
    const int row = BaseHeight + Y - 7 - Z;
    const int back = flame ? 37 : 11;
    // A falling fist is left out one tick in four, which makes it blink.
    if (!flame && (StateCount & 3) == 0)
        return;
    if (Flip)
        putFlipSprite(X + back, row, 4, CurFrame);
    else
        putSprite(X - back, row, 4, CurFrame);
}
