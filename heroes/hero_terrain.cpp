// How a hero stands on the Z map: three probes (left foot, centre, right foot) on its ground row,
// the step allowance of 6 pixels, placement at a start point and the camera follow.
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/player.h"

namespace {

constexpr int FootOffset = 8;
constexpr int StepAllowance = 6;

}  // namespace

void Player::takeProbes(int x, int y)
{
    FloorProbe[0] = getZHeight(x - FootOffset, y);
    FloorProbe[1] = getZHeight(x, y);
    FloorProbe[2] = getZHeight(x + FootOffset, y);
}

// The probes stay in FloorProbe even when the answer is 0, so they then describe the refused spot
// until the next probing.
char Player::probeAllAtMost(int x, int y, int limit)
{
    takeProbes(x, y);
    for (unsigned short probe : FloorProbe) {
        if (probe > limit) return 0;
    }
    return 1;
}

// With Z at 50 each probe may be up to 56 high; a single one at 57 refuses the step. The inAIR
// versions pass Z itself, so a hero in the air gets no step up.
char Player::canGoDIAGONAL() { return probeAllAtMost(asr8(FixedX + MoveX), asr8(FixedY + MoveY), Z + StepAllowance); }
char Player::canGoUPDN() { return probeAllAtMost(X, asr8(FixedY + MoveY), Z + StepAllowance); }
char Player::canGoLTRT() { return probeAllAtMost(asr8(FixedX + MoveX), Y, Z + StepAllowance); }
char Player::canGoDIAGONALinAIR() { return probeAllAtMost(asr8(FixedX + MoveX), asr8(FixedY + MoveY), Z); }
char Player::canGoUPDNinAIR() { return probeAllAtMost(X, asr8(FixedY + MoveY), Z); }
char Player::canGoLTRTinAIR() { return probeAllAtMost(asr8(FixedX + MoveX), Y, Z); }

void Player::setHeight() { takeProbes(X, Y); }
void Player::setNewHeight() { takeProbes(asr8(FixedX), asr8(FixedY)); }

// Judges the probes already taken. All three must lie more than 6 below Z: with Z at 50, heights
// of 43 let the hero fall, but one foot at 44 still holds it.
char Player::canFall()
{
    for (unsigned short probe : FloorProbe) {
        if (probe >= Z - StepAllowance) return 0;
    }
    return 1;
}

// One probe at or above Z is enough to land, and Z then snaps to the highest: Z 50 over 48, 52 and
// 49 becomes 52. When the answer is 0, Z is left alone.
char Player::canStandGround()
{
    bool above = true;
    for (unsigned short probe : FloorProbe) {
        if (probe >= Z) above = false;
    }
    if (above) return 0;
    setCurHeight();
    return 1;
}

void Player::setCurHeight()
{
    unsigned short highest = FloorProbe[0];
    for (unsigned short probe : FloorProbe) {
        if (probe > highest) highest = probe;
    }
    Z = FloorHeight = highest;
}

void Player::initPosition(int x, int y)
{
    X = x;
    Y = y;
    const int h = getZHeight(x, y);
    CurState = 1;
    LastAction = 1;
    GroundCheck = 1;
    ActCount = 0;
    BlinkTime = 0;
    NextState = 0;
    Attribute = 1;
    InAir = 1;
    MoveX = MoveY = 0;
    Z = FloorHeight = h;
    ViewOffsetY = BaseHeight - h;
    SafeX = x;
    SafeY = y;
    // The 8.8 position must agree with X and Y here, since the movement tests start from it.
    FixedX = x * 256;
    FixedY = y * 256;
    clearItemTimers();
}

void Player::processViewXY()
{
    // Measured at the ground last stood on, so a jump does not move the camera.
    const int sx = X - ViewX;
    const int sy = Y + ViewOffsetY - ViewY;
    // Each true comparison counts one pixel, so the camera moves 0 to 4 pixels a call, faster as
    // the hero nears an edge. An sx of 85 moves it 2 left and 35 moves it 4; from 100 to 220 it
    // rests.
    ViewX -= (sx < 100) + (sx < 90) + (sx < 80) + (sx < 40);
    ViewX += (sx > 220) + (sx > 230) + (sx > 240) + (sx > 280);
    ViewY -= (sy < 85) + (sy < 75) + (sy < 55) + (sy < 30);
    ViewY += (sy > SCRHeight - 40) + (sy > SCRHeight - 30) + (sy > SCRHeight - 20) + (sy > SCRHeight - 10);
}
