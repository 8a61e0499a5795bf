/*
 * Flies a thrown propeller through three phases: out by the first part of a step table, back by
 * the rest, then straight on at a constant speed if it was not caught. Each tick tests for a hit
 * at the current spot first, then adds the phase's step to an 8.8 position and takes whole pixels
 * from it. StateCount is the index into the tables, so it restarts at each phase change.
 */
#include "bosses/boss2/prop.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "bosses/boss2/motor_boss.h"
#include "enemies/enemy_info.h"
#include "engine/files/frames.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"

namespace {

// Pixels a tick: the throw (0-59), then the way back (60-143).
template <std::size_t N>
constexpr std::array<unsigned char, N> runs(std::initializer_list<std::pair<int, int>> spans)
{
    // Each pair is a value and how many ticks it lasts: {7, 25} fills 25 entries with 7. Counts
    // adding up to more than N write past the array, which stops a constexpr table from compiling;
    // a shortfall leaves zeros at the end.
    std::array<unsigned char, N> out{};
    std::size_t i = 0;
    for (auto [value, count] : spans)
        for (int n = 0; n < count; ++n)
            out[i++] = static_cast<unsigned char>(value);
    return out;
}

// The 60 entries out add up to 317 pixels and the 84 back to 362. Launched 80 pixels ahead of the
// thrower, the propeller ends 80 + 317 - 362 = 35 pixels in front of the launch position.
constexpr auto movex = runs<144>({{7, 25}, {6, 15}, {5, 5}, {4, 3}, {3, 3}, {2, 2}, {1, 2}, {0, 5},
                                  {0, 5}, {1, 5}, {2, 5}, {3, 10}, {4, 10}, {5, 15}, {6, 20}, {7, 11}, {5, 1}, {0, 2}});
constexpr auto moveheight = runs<144>({{0, 35}, {1, 25}, {1, 15}, {0, 22}, {1, 45}, {0, 2}});

constexpr int kReturn = 60;

// The thrower still waits for its propeller. Read at the catch only, through the boss's slot: a
// boss already removed has let it go.
bool bossWaits()
{
    const ENEMYINFO* info = enemyInfoSlot(MotorBossSlot);
    return info && info->alive == 1 && info->actor && info->actor->CurState == 103;
}

bool hits(const Player& h, int y, int z)
{
    const bool depth = (y - 5 >= h.Y - h.HalfDepth && y - 5 <= h.Y + h.HalfDepth) ||
                       (y + 5 >= h.Y - h.HalfDepth && y + 5 <= h.Y + h.HalfDepth);
    if (!depth || (h.Attribute != 1 && h.Attribute != 3))
        return false;
    return h.Y - h.BodyHeight - h.Z < y - z + 10 && y - z - 10 < h.Y - h.Z;
}

bool within(const Player& h, int px) { return px > h.X - h.HalfWidth && px < h.X + h.HalfWidth; }

}  // namespace

Prop::Prop(int x, int y, int bossZ, char facing)
{
    X = facing ? x - 80 : x + 80;
    Y = y;
    Flip = facing;
    z = (bossZ == 0 ? getZHeight(x, y) : bossZ) + 30;
    fixedX = X << 8;
    fixedZ = z << 8;
    CurFrame = 1427;
}

char Prop::scanAttack()
{
    for (int n = 1; n <= 2; ++n) {
        Player* h = n == 1 ? (CPUIsLive ? static_cast<Player*>(PlayerCPUPTR) : nullptr)
                           : (FANIsLive ? static_cast<Player*>(PlayerFANPTR) : nullptr);
        if (!h || !hits(*h, Y, z))
            continue;
        // Flip keeps the facing of the throw on the way back too, so front stays the side it was
        // thrown towards. A hit at the back end passes the opposite facing.
        const int front = Flip ? X - 40 : X + 40, back = Flip ? X + 40 : X - 40;
        if (within(*h, front)) {
            h->setAttacked(13, Flip, 0);
            return 1;
        }
        if (within(*h, back)) {
            h->setAttacked(13, Flip ^ 1, 0);
            return 1;
        }
    }
    return 0;
}

char Prop::process()
{
    CurFrame = 1427 + StateCount % 3;
    if (phase == 100) {
        dx += Flip ? -movex[StateCount] * 256 : movex[StateCount] * 256;
        dz += moveheight[StateCount] * 256;
        scanAttack();
        if (StateCount <= 58) {
            ++StateCount;
        } else {
            phase = 101;
            StateCount = 0;
        }
    } else if (phase == 101) {
        const int i = kReturn + StateCount;
        dx += Flip ? movex[i] * 256 : -movex[i] * 256;
        // It climbs 15 pixels more, then sinks 45; with the 25 gained on the way out it ends 5
        // below its launch height.
        dz += StateCount < 20 ? moveheight[i] * 256 : -moveheight[i] * 256;
        scanAttack();
        // StateCount 83 reads entry 143, the last one, and is the one tick on which a catch is
        // tested.
        if (StateCount <= 82) {
            ++StateCount;
        } else if (bossWaits()) {
            return 0;
        } else {
            phase = 102;
            StateCount = 0;
        }
    } else {
        dx += Flip ? 1280 : -1280;
        scanAttack();
        if (X < -30 || X > 540)
            return 0;
        ++StateCount;
    }
    fixedX += dx;
    fixedZ += dz;
    X = fixedX >> 8;
    z = fixedZ >> 8;
    dx = dz = 0;
    if (soundCount % 35 == 0)
        playSoundStereo(81, X, Y, 0);
    ++soundCount;
    return 1;
}

void Prop::show() { showBossFrame(X, Y + BaseHeight - z, CurFrame); }
