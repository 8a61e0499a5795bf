/*
 * Drives the ports that open, aim and fire, and the beams they send. A port is a state machine:
 * sharedTick handles the shut and closing states, and backTick or frontTick the rest, by Side. An
 * open back port with Linked set runs an EnergyGain, waits for as long as it lasts and then fires
 * a chain of Laser segments, each released when the one before raises Follow. The port watches its
 * newest segment through Beam and lets go of it once Done is set.
 */
#include "bosses/boss3/laser_ports.h"

#include <cstdlib>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"

namespace {

constexpr int kBank = 14;
constexpr int kSegments = 7;

}  // namespace

// ---- Charge sparkle --------------------------------------------------------------------------

EnergyGain::EnergyGain(int x, int y, int s) : Speed(s)
{
    X = x;
    Y = y;
    CurFrame = 5;
}

char EnergyGain::process()
{
    CurFrame = 5 + (StateCount / Speed) % 21;
    if (StateCount == 0)
        playSoundStereo(88, X, Y, 0);
    if (StateCount >= 21 * Speed - 1) {
        Finished = 1;
        return 0;
    }
    ++StateCount;
    return 1;
}

void EnergyGain::show() { showBackFrame(X, Y, CurFrame); }

// ---- Beam segment ------------------------------------------------------------------------------

Laser::Laser(int x, int y, int z, char direction, char more)
    : Dir(direction), More(more), VX(0), VY(1280), FX(x << 8), FY(y << 8), Z(z), HeightLevel(BaseHeight + z),
      BeamRow(y + z)
{
    X = x;
    Y = y;
    // FX and FY are in 1/256 pixels: the beam moves 5 rows a tick and, when slanted, 4.5 columns.
    if (direction == Left) {
        VX = -1152;
        Flip = 1;
    } else if (direction == Right) {
        VX = 1152;
    }
}

void Laser::gaps(int g)
{
    const int(*table)[2] = Dir == Left ? g_LaserLeftGaps : Dir == Right ? g_LaserRightGaps : g_LaserCenterGaps;
    DX = Dir == Straight ? -table[g][0] : table[g][0];
    DY = table[g][1];
}

char Laser::process()
{
    const int g = StateCount % 3;
    const bool straight = Dir == Straight;
    switch (State) {
    case 0:
        CurFrame = (straight ? 62 : 53) + g;
        gaps(g);
        if (StateCount >= 2) {
            State = 1;
            StateCount = 0;
            // Only a segment with more to come raises Follow, on its third tick, after which the
            // port fires the next one.
            if (More == 1)
                Follow = 1;
        }
        break;
    case 1:
        // A segment from a back port starts at 162 + 13 = 175 and passes 233 after 12 moves, at
        // 235.
        if (Y > 233) {
            State = 2;
            StateCount = 0;
            break;
        }
        {
            const bool last = More == 0;
            CurFrame = (straight ? 68 : 59) + (last ? 1 : 0);
            if (straight) {
                DX = last ? 1 : 0;
                DY = 0;
            } else {
                const int d = !last ? 0 : Dir == Left ? -1 : 1;
                DX = DY = d;
            }
        }
        FX += VX;
        FY += VY;
        break;
    default:
        CurFrame = (straight ? 65 : 56) + g;
        gaps(g);
        // StateCount is 1 on the first tick here, as it was raised after the reset. Done thus goes
        // up one tick before the segment leaves, which is the port's chance to drop its pointer.
        if (StateCount >= 1)
            Done = 1;
        if (StateCount >= 2)
            return 0;
        break;
    }
    scanAttack();
    X = FX >> 8;
    Y = FY >> 8;
    ++StateCount;
    BeamRow = Y + Z;
    return 1;
}

namespace {

// The beam's diagonal band at row r through x: whether the target's box reaches into it.
bool crosses(const Realactor& t, int x, int r, char dir, int height)
{
    const int left = t.X - t.HalfWidth, right = t.X + t.HalfWidth;
    const int back = t.Y - t.HalfDepth, front = t.Y + t.HalfDepth;
    if (!(left < x + 6 && right > x - 6))
        return false;
    if (!(back < r + 12 && front > r - 12))
        return false;
    // A left beam's row grows by one for each column further left. With x 100, r 200 and a target
    // from 90 to 110, it covers rows 190 to 210, which must overlap back to front. Other
    // directions, straight included, use the mirrored test.
    if (dir == Laser::Left) {
        if (!(back < r + (x - left) && r + (x - right) < front))
            return false;
    } else if (!(back < r + (right - x) && r + (left - x) < front)) {
        return false;
    }
    // A target at or above the beam's height clears it; for a port's beam that is BaseHeight + 13.
    return t.Z < height;
}

}  // namespace

void Laser::scanAttack()
{
    for (int n = 1; n <= 2; ++n) {
        const char live = n == 1 ? CPUIsLive : FANIsLive;
        Player* h = heroByIndex(n);
        if (live && h != nullptr && (h->Attribute & 1) && crosses(*h, X, BeamRow, Dir, HeightLevel))
            h->setAttacked(10, 0, 0);
    }
    for (Realactor* e = EnemyList.head; e != nullptr; e = e->next)
        if (e->Attribute != 0 && crosses(*e, X, BeamRow, Dir, HeightLevel))
            e->setAttacked(2, static_cast<char>(rand() & 1), 48);
}

void Laser::show()
{
    const int y = Y + DY + BaseHeight - HeightLevel;
    if (Flip == 1)
        putFlipSprite(X + DX, y, kBank, CurFrame);
    else
        putSprite(X + DX, y, kBank, CurFrame);
}

// ---- Port ----------------------------------------------------------------------------------------

LaserPortClient::LaserPortClient(char index, char side, char speed, char, char kind)
    : Speed(speed), Index(index), Side(side), Kind(kind)
{
    X = 1281 + 40 * index;
    Y = side == 1 ? 162 : 250;
    CurFrame = 25;
}

void LaserPortClient::to(char state)
{
    // process() raises the count after the state has run, so a new state's first tick sees 1, not
    // 0; limits such as 7 * s - 1 are measured from there.
    State = state;
    StateCount = 0;
}

void LaserPortClient::startCharge(int dx)
{
    EffectList.addActor(new EnergyGain(X + dx, Y, Speed));
    to(20);
}

void LaserPortClient::fire(char more)
{
    // The aim is read back from the frame the port stopped on, so CurFrame must stay untouched
    // from the start of the charge to the last segment.
    const char dir = CurFrame == 40 ? Laser::Left : CurFrame == 44 ? Laser::Right : Laser::Straight;
    const int dx = dir == Laser::Left ? 3 : dir == Laser::Right ? 17 : 9;
    // The 13 added to the row is taken off again as height when drawn, so the beam starts on the
    // port's own row.
    Beam = new Laser(X + dx, Y + 13, 13, dir, more);
    EffectList.addActor(Beam);
}

char LaserPortClient::process()
{
    if (!Alive)
        return 0;
    const int s = Speed;
    const int k = (StateCount / s) % 7;
    if (!sharedTick(k)) {
        if (Side == 1)
            backTick(k);
        else
            frontTick(k);
    }
    ++StateCount;
    return Alive;
}

bool LaserPortClient::sharedTick(int k)
{
    const int s = Speed, t = StateCount;
    switch (State) {
    case 0:
        CurFrame = 25;
        Lift = 0;
        if (Ready == 0) {
            if (Delay > 0)
                --Delay;
            else
                to(3);
        }
        return true;
    case 4:
        // Both rows close as they opened, in reverse.
        CurFrame = Side == 1 ? 26 + (6 - k) : g_downpics[6 - k];
        Lift = g_addyaxis[6 - k];
        if (t >= 7 * s - 1) {
            CurFrame = 25;
            to(2);
        }
        return true;
    case 2:
        Lift = 0;
        if (t >= 30 * s) {
            Ready = 1;
            to(0);
        }
        return true;
    default:
        return false;
    }
}

void LaserPortClient::backTick(int k)
{
    const int s = Speed, t = StateCount;
    switch (State) {
    case 3:
        CurFrame = 26 + k;
        Lift = g_addyaxis[k];
        if (t >= 7 * s - 2)
            OpenKind = 3;
        if (t >= 7 * s - 1) {
            CurFrame = 42;
            Lift = 16;
            if (Kind == 1) {
                if (Linked)
                    startCharge(12);
                else
                    to(1);
            } else {
                to(Kind == 2 ? 10 : 11);
            }
        }
        break;
    case 1:
        Lift = 16;
        if (Linked) {
            startCharge(12);
        } else if (t >= 30 * s) {
            OpenKind = 0;
            if (Partner != nullptr) {
                Partner->Linked = 0;
                Partner = nullptr;
            }
            to(4);
        }
        break;
    case 10:
    case 11: {
        const bool left = State == 10;
        const int step = (t / (4 * s)) % 3;
        // State 10 walks the table from entry 2 down to 0 and state 11 from 2 up to 4, 4 * s ticks
        // per entry; states 12 and 13 walk back to 2.
        CurFrame = g_upscans[left ? 2 - step : 2 + step];
        OpenKind = t >= 12 * s - 2 ? (left ? 2 : 4) : 0;
        if (t >= 12 * s - 1) {
            if (Linked)
                startCharge(left ? 3 : 17);
            else
                to(left ? 12 : 13);
        }
        break;
    }
    case 12:
    case 13: {
        const int step = (t / (4 * s)) % 3;
        CurFrame = g_upscans[State == 12 ? step : 4 - step];
        if (t >= 12 * s - 1)
            to(1);
        break;
    }
    case 20:
        // The sparkle ran 21 s ticks from the tick it was made (after this port in the list), so
        // it ended on the tick before this one.
        if (t >= 21 * s) {
            fire(1);
            playSoundStereo(89, X, Y, 0);
            to(21);
        }
        break;
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
        if (Beam->Follow) {
            // State 20 fired the first segment and 21 to 26 fire the other six. The last gets More
            // 0, so it raises no Follow.
            const bool last = State == 20 + kSegments - 1;
            fire(last ? 0 : 1);
            if (last)
                to(29);
            else
                to(static_cast<char>(State + 1));
        }
        break;
    case 29:
        if (Beam->Done) {
            Beam = nullptr;
            to(30);
        }
        break;
    case 30:
        OpenKind = 0;
        Linked = 0;
        // A slanted port swings back to the middle first and frees its Partner only when it closes
        // from state 1; a straight one frees it and closes now.
        if (CurFrame == 40) {
            to(12);
        } else if (CurFrame == 44) {
            to(13);
        } else {
            if (Partner != nullptr) {
                Partner->Linked = 0;
                Partner = nullptr;
            }
            to(4);
        }
        break;
    default:
        break;
    }
}

void LaserPortClient::frontTick(int k)
{
    const int s = Speed, t = StateCount;
    switch (State) {
    case 3:
        CurFrame = g_downpics[k];
        Lift = g_addyaxis[k];
        if (t >= 7 * s - 1) {
            CurFrame = 39;
            Lift = 16;
            to(1);
        }
        break;
    case 1:
        Lift = 16;
        OpenKind = 3;
        // A link keeps the port open however long it lasts. The count runs on meanwhile, so past
        // 30 * s ticks the port closes on the first tick after Linked is cleared.
        if (!Linked && t >= 30 * s) {
            OpenKind = 0;
            to(4);
        }
        break;
    default:
        break;
    }
}

void LaserPortClient::show() { putSprite(X, Y - Lift, kBank, CurFrame); }

char LaserPortClient::IsPlayerCatched() const
{
    int n = 0;
    if (CPUIsLive && FANIsLive)
        n = g_random(5) < 3 ? 1 : 2;
    else if (CPUIsLive)
        n = 1;
    else if (FANIsLive)
        n = 2;
    const Player* h = n != 0 ? heroByIndex(n) : nullptr;
    if (h == nullptr)
        return 0;
    // Three zones, 22 columns wide, are tried from left to right and the first match wins: for a
    // port at X 1401 they span 1321 to 1343, 1401 to 1423 and 1481 to 1503. The outer two also
    // need the hero more than 15 rows in front of the port.
    const int c = X, y = Y;
    const int left = h->X - h->HalfWidth, right = h->X + h->HalfWidth, hy = h->Y;
    if (left < c - 58 && right > c - 80 && hy > y + 15)
        return 1;
    if (left < c + 22 && right > c && hy > y)
        return 2;
    if (left < c + 102 && right > c + 80 && hy > y + 15)
        return 3;
    return 0;
}
