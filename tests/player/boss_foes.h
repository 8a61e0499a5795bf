// What a hero goes for on the boss stages, as a player picks it on the screen: the nearest enemy
// that can still be struck; on boss 3's stage a cooler of the machine when no roach stands in the
// way, and the corridor east when nothing is there. Bosses 1, 2 and 3 are also read as a player
// learns them: when each is open to blows and how to get clear of each of its moves (the final
// boss in late_boss_foes.h).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "bosses/boss1.h"
#include "bosses/boss2/motor_boss.h"
#include "bosses/boss2/prop.h"
#include "bosses/boss3/boss3.h"
#include "bosses/boss3/coolers.h"
#include "bosses/boss3/laser_ports.h"
#include "bosses/boss4/rocket_punch.h"
#include "bosses/boss4/ruzidozi_boss.h"
#include "enemies/drifters/diod.h"
#include "enemies/roaches/roach.h"
#include "heroes/moves/move_tables.h"
#include "objects/items/gems.h"
#include "engine/actors/enemy_control.h"
#include "engine/system/timer.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "tests/player/fighter.h"

namespace playtest {

// The nearest enemy that can still be struck: one with energy left, or one `fightsOn` says fights
// on without it; a body stranded high on a wall is out of any hero's reach.
inline std::optional<Foe> nearestEnemyFightingOn(int n, bool (*fightsOn)(const Realactor&))
{
    const Player* h = heroByIndex(n);
    if (h == nullptr)
        return std::nullopt;
    return nearestFoe(EnemyList, *h, [h, fightsOn](const Realactor& a) { return (a.HP > 0 || fightsOn(a)) && a.Z - h->Z < 200; });
}
inline std::optional<Foe> nearestEnemy(int n)
{
    return nearestEnemyFightingOn(n, [](const Realactor&) { return false; });
}

// Whether the hero has seen one of a boss's moves through yet in this fight, told each frame
// whether the move is under way now: false until the first one is over. A new fight (another boss,
// or one whose own ticks began again) starts with it unseen.
class MoveSeen {
public:
    bool operator()(const Realactor& boss, bool now)
    {
        if (&boss != boss_ || boss.StateCount < ticks_)
            seen_ = under_ = false;
        boss_ = &boss;
        ticks_ = boss.StateCount;
        seen_ = seen_ || (under_ && !now);
        under_ = now;
        return seen_;
    }

private:
    const Realactor* boss_ = nullptr;
    int ticks_ = 0;
    bool seen_ = false, under_ = false;
};

// Boss 1 as a player learns it: open while it stands and thinks, after a punch, while it lies
// after a crush and while it reels; its charge is met off its row and in the air when its slide
// shakes the ground, its jump away from where it will come down and in the air as it lands.
inline void readBossOne(Foe& f, const Boss1& b, const Player& h)
{
    const int c = b.stepCount;
    // Its swings and its charge go only the way it faces.
    const bool behind = b.Flip ? h.X > b.X : h.X < b.X;
    switch (b.CurState) {
    case 19:  // the charge: a blast along its row, then the ground shakes, then a swing
        // The second body holds its charge's end until the hero's row moves: the hero comes on.
        f.open = c > 113;
        f.clearY = 24;
        f.quake = c >= 43 && c <= 47;
        // Charged at from its side: the swing comes at once.
        f.thunderNow = c >= 96 && c < 106 && std::abs(b.X - h.X) < 60 && std::abs(b.Y - h.Y) < 18;
        break;
    case 18:  // up, and down onto where the hero stands
    case 12:
        f.open = false;
        f.clearX = 44;
        f.flee = b.CurState == 12 ? std::abs(b.X - h.X) < 40 && std::abs(b.Y - h.Y) < 30 : c >= 30;
        f.quake = b.CurState == 12 && b.Z - b.FloorHeight < 70;
        break;
    case 13:  // landed: the ground shakes a moment
        f.open = c > 10;
        f.clearX = 44;
        break;
    case 1:  // standing and thinking: from its 31st tick on it charges a hero close at its side
        f.open = c < 24 || behind;
        f.clearX = 24;
        break;
    case 4:  // the punch
        f.open = c > 25;
        f.clearX = 56;
        break;
    case 54:  // down, and up swinging
        f.open = b.StateTime < 76;
        f.clearX = 60;
        break;
    case 20:  // the change into the second body
    case 33:  // the fall into the arena
        f.open = false;
        f.clearX = 56;
        break;
    default:
        break;
    }
    // A hero at its side when it stands and thinks meets the charge's swing at once.
    f.nearX = 26;
}

// Whether any gem lies or is coming down.
inline bool gemsToBeHad()
{
    for (const Itemactor* i = ItemList.head; i != nullptr; i = i->next)
        if (const auto* g = dynamic_cast<const Gem*>(i); g && gemToBeHad(*g))
            return true;
    return false;
}

// The boss, read, whenever it threatens or no minion stands nearer; a minion nearer to the hero
// than the boss is struck while the boss is open, unless it stands by the boss, whose side is
// no place to fight in.
inline std::optional<Foe> bossOne(int n)
{
    const Player* h = heroByIndex(n);
    if (h == nullptr)
        return std::nullopt;
    std::optional<Foe> boss = nearestFoe(EnemyList, *h, [](const Realactor& a) {
        return a.HP > 0 && dynamic_cast<const Boss1*>(&a) != nullptr;
    });
    if (!boss) {
        std::optional<Foe> left = nearestEnemy(n);
        if (left) {
            left->gemsBetweenBlows = true;
            // With the boss's gems to be had, one in the hero's hold is thrown rather than kneed:
            // held kneeing one soldier after another, the hero let the shower's gem break.
            left->throwNow = gemsToBeHad();
        }
        return left;
    }
    const auto& b1 = static_cast<const Boss1&>(*boss->actor);
    readBossOne(*boss, b1, *h);
    // A hero alone takes it from behind, where the swing it answers blows with and its charge do
    // not reach, and near enough that it neither swings nor turns round at once. Two at level 2
    // take it there together: one in front draws its punches and charges at every turn. Two at
    // level 1 take it by turns: their blows hold it too short a while, and from both sides, or
    // both behind it, its turn and the swing from its charge caught both at once (three lives a
    // fight). One fights it alone, from behind; the other (hero 2, or the one worn out) keeps
    // as far off as its side of the view goes, where the boss, which goes for the hero nearest
    // it across, leaves it be.
    const Player* other = oneHeroInPlay() ? nullptr : heroByIndex(3 - n);
    const auto worn = [](const Player& a, const Player& b) { return a.Energy < 20 && b.Energy > a.Energy; };
    const bool byTurns = other && h->Level < 2 && other->Level < 2;
    const bool waits = byTurns && (worn(*h, *other) || (n == 2 && !worn(*other, *h)));
    const bool together = !other || (byTurns && !waits) || (h->Level >= 2 && other->Level >= 2);
    boss->side = together ? (b1.Flip ? 1 : -1) : n == 1 ? -1 : 1;
    if (together)
        boss->nearX = 23;
    const int room = h->X >= boss->x ? ViewX + 290 - boss->x : boss->x - (ViewX + 30);
    if (waits) {
        boss->open = false;
        boss->clearX = std::max(40, room - 10);
    } else if (other && worn(*h, *other)) {
        // At level 2 a hero nearly worn out leaves the fight to the other while that one has
        // more to give, and only keeps clear of the boss's moves: toward the view's edge on its
        // own side while that leaves room. Sent 150 off, where that side had no room, it turned
        // and walked across under the boss to the other, into the swing it answers a hero at its
        // side with.
        boss->open = false;
        boss->clearX = room > 54 ? std::min(150, room - 10) : 150;
    }
    const bool threat = !boss->open || boss->quake || boss->flee || boss->thunderNow;
    const auto away = [&](const Realactor& a) {
        return a.HP > 0 && a.Z - h->Z < 200 && &a != boss->actor &&
               (std::abs(a.X - boss->x) > 44 || std::abs(a.Y - boss->y) > 24);
    };
    std::optional<Foe> minion = nearestFoe(EnemyList, *h, away);
    const auto distance = [h](const Foe& f) { return std::abs(f.x - h->X) + 2 * std::abs(f.y - h->Y); };
    std::optional<Foe> fought = threat || !minion || distance(*minion) >= distance(*boss) ? boss : minion;
    // The one that waits fights a minion that comes at it, unless it has to run from under the
    // boss's landing or jump its shaking ground first: waiting on, it took the minions' blows.
    constexpr int kMinionNear = 60;
    if (waits && minion && distance(*minion) < kMinionNear && !boss->quake && !boss->flee)
        fought = minion;
    // Its minions drop gems that fade before the fight is over.
    fought->gemsBetweenBlows = !threat;
    return fought;
}

// A diode still drifting (not bursting) on the hero's floor, where its touch reaches the hero.
inline bool driftsOnFloor(const Realactor* e, const Player& h)
{
    return dynamic_cast<const Diod*>(e) && e->CurState != 73 && std::abs(e->Z - h.FloorHeight) <= 24;
}

// Diodes burst on a hero they touch on their own floor, and drift too slowly for a jump to see
// one pass under the hero: the hero keeps off the row of the nearest one that still drifts, a
// step past its touch (20 across, 12 rows) and no more: a wider berth keeps the hero walking
// round the arena while the boss drops more of them, and the fight costs more lives, not fewer.
inline void keepOffDiodes(Foe& f, const Player& h)
{
    constexpr int kJumpWithin = 40;
    // A blinking hero is untouchable: a diode drifts through it without bursting, so a hero with
    // time left in its blink pays them no mind (dodging them then keeps it jumping on the spot
    // while they crowd it, and never at the boss).
    if (h.BlinkTime >= 30)
        return;
    int best = 1 << 20;
    for (const Realactor* e = Enemy2List.head; e != nullptr; e = e->next) {
        const int dx = std::abs(e->X - h.X), dy = std::abs(e->Y - h.Y);
        if (!driftsOnFloor(e, h) || dx + 2 * dy >= best)
            continue;
        best = dx + 2 * dy;
        f.hazardX = e->X;
        f.hazardY = e->Y;
        f.hazardClearX = 40;
        f.hazardClearY = 14;
    }
    // One about to touch the hero is too near to walk out of: it passes under a jump, taken
    // while it is still a few steps off (a touch in the take-off, low, knocks the hero down,
    // and the crowd strikes again as it gets up), or is burst by the hero coming down on it.
    for (const Realactor* e = Enemy2List.head; e != nullptr; e = e->next)
        if (driftsOnFloor(e, h) && std::abs(e->X - h.X) < kJumpWithin && std::abs(e->Y - h.Y) < 10)
            f.quake = true;
}

// Where a diode will be `k` ticks on, as a player reads its drift: one drifting or dashing keeps
// its step (until the floor's edge turns it), one waiting or turning stays where it is.
struct DiodeSpot {
    int x, y;
};
inline DiodeSpot diodeIn(const Realactor& e, int k)
{
    constexpr char kDrift = 30, kDash = 6;
    if (e.CurState != kDrift && e.CurState != kDash)
        return {e.X, e.Y};
    return {(e.FixedX + e.WalkSpeedX * k) >> 8, (e.FixedY + e.WalkSpeedY * k) >> 8};
}

// The first tick at which a diode still drifting on the hero's floor touches a lone hero that
// stands `lead` ticks and then jumps to `side` (-1 west, 1 east, 0 straight up), or stands on
// (`jumps` false), within `ticks` (-1: none does). The standing jump rises by its own table and
// carries the hero 2 a tick across from its second tick; a diode touches the hero within 19 of
// its floor (the jump's first five ticks and its last four), 20 across and 12 rows.
inline int diodeTouchAt(const Player& h, int lead, int side, int ticks, bool jumps = true)
{
    constexpr int kTouchX = 20, kTouchY = 12, kTouchZ = 19, kLanded = 32, kSpeed = 2;
    int first = -1;
    for (const Realactor* e = Enemy2List.head; e != nullptr; e = e->next) {
        if (!driftsOnFloor(e, h))
            continue;
        for (int k = 0; k < ticks && (first < 0 || k < first); ++k) {
            int x = h.X, z = 0;
            if (jumps && k >= lead) {
                const int j = std::min(k - lead, kLanded - 1);
                x += side * kSpeed * std::max(0, j - 1);
                for (int i = 0; i <= j; ++i)
                    z += ActCPUJUMPZ[static_cast<std::size_t>(i)];
            }
            const DiodeSpot d = diodeIn(*e, k);
            if (z < kTouchZ && std::abs(d.x - x) < kTouchX && std::abs(d.y - h.Y) < kTouchY) {
                first = k;
                break;
            }
        }
    }
    return first;
}

// A lone hero's jump from a diode about to touch it is steered by where each diode's drift takes
// it: straight up, one drifting at the hero passes under it and touches it as it lands; jumped
// over, one drifting the hero's way is where the hero comes down. So of the jumps to either side
// and straight up, the hero takes one that no diode touches, on level floor inside the view,
// landing furthest from the other diodes, toward the boss when both do; failing that, the one
// touched latest. At level 3 with a run's stock (168 draws, nine spare lives), with the bombs
// thrown where the diodes will have drifted, it lost 562 lives, 590 with a jump over any diode 30
// to 42 off and the bombs thrown where they were. The hero jumps as soon as a diode's drift or
// dash would touch it where it stands within 16 ticks, as well as for one near on its row: a
// dash comes 2 a tick, from further off than a jump then has time for (the same draws, 112 of
// them: 275 lives lost where 372).
inline void leapOverDiodes(Foe& f, const Player& h)
{
    constexpr int kLeap = 60, kLead = 3, kWatch = kLead + 40, kSoon = 16, kTouchX = 20, kTouchY = 12;
    if (h.BlinkTime >= 30)
        return;
    f.quake = f.quake || (h.InAir == 0 && diodeTouchAt(h, 0, 0, kSoon, false) >= 0);
    if (!f.quake)
        return;
    int best = -(1 << 20);
    for (int side : {0, -1, 1}) {
        const int lx = h.X + side * kLeap;
        if (lx < ViewX + 20 || lx > ViewX + 300)
            continue;
        bool level = true;
        for (int x = h.X; x != lx; x += side)
            level = level && getZHeight(x, h.Y) == h.FloorHeight;
        if (!level)
            continue;
        const int touch = diodeTouchAt(h, kLead, side, kWatch);
        // Each other diode by how near its drift brings it to the landing spot.
        int crowd = 0;
        for (const Realactor* e = Enemy2List.head; e != nullptr; e = e->next)
            if (driftsOnFloor(e, h) && std::abs(e->Y - h.Y) < kTouchY + 8)
                crowd += std::max(0, 2 * kTouchX + 16 - std::abs(diodeIn(*e, kWatch).x - lx));
        const int score = (touch < 0 ? 1 << 16 : touch * 256) - 2 * crowd - ((f.x - h.X) * side > 0 ? 0 : 1);
        if (score > best) {
            best = score;
            f.leapSide = side;
        }
    }
}

// Boss 2 as a player learns it: its walk ends in a swipe at a hero close on its row and may end
// in the propeller thrown along that row, which flies out and back: the hero keeps off its row
// then. Chasing, hovering or going back to a platform it swipes at a hero that jumps up to it:
// the hero waits on the ground for it to take off, climb, come down, drop its diodes or bombs,
// and meets it then with a jump kick. Its diodes burst on a hero they touch at their own
// height: the hero is in the air when one comes close.
inline void readBossTwo(Foe& f, const MotorBoss& b, const Player& h)
{
    switch (b.CurState) {
    case 30:  // walking after the hero: a swipe within 50 on its row, or the propeller
        f.open = false;
        f.clearY = 12;
        break;
    case 24:  // a swipe
    case 22:
    case 23:
        f.open = false;
        f.clearX = 56;
        break;
    case 102:  // the propeller thrown along its row and caught again
    case 103:
    case 104:
        f.open = false;
        f.clearY = 18;
        break;
    case 17:  // the counter-attack: bombs, diodes and a swipe
        f.open = false;
        f.clearX = 70;
        f.clearY = 16;
        break;
    case 16:  // bombs thrown ahead of it: taken from behind
        f.side = b.Flip ? 1 : -1;
        break;
    default:
        break;
    }
    // Perched on a high platform over a hero within its chase's slack it stays up there, out of
    // any jump's reach, for thousands of frames: the hero keeps further off across, and it
    // follows down.
    if (b.Z - h.FloorHeight > 100 && b.FloorHeight - h.FloorHeight > 60) {
        f.open = false;
        f.clearX = std::max(f.clearX, 64);
    }
    for (const Effectactor* e = EffectList.head; e != nullptr; e = e->next)
        if (dynamic_cast<const Prop*>(e) && std::abs(e->Y - h.Y) < 18) {
            f.open = false;
            f.clearY = 18;
        }
    keepOffDiodes(f, h);
}

// A bomb the hero throws bursts some 75 ticks after the press, about this far ahead of it on
// its row on flat ground, and what stands within 40 across, 20 rows and 20 of height of that
// spot takes the blast: each diode there bursts, the boss on the ground there is knocked down for
// 16, one reaction where a gloved jump kick deals 6.
constexpr int kBombFlight = 111, kBombTicks = 75;

// Boss 2 on the ground and swiping at nothing, or coming down slowly (a pixel a tick) to be so
// within `lead` ticks: landed, standing, idling.
inline bool bossTwoSettles(const MotorBoss& b, int lead)
{
    const char s = b.CurState;
    return s == 1 || s == 7 || s == 20 || s == 21 || (s == 6 && b.Z - b.FloorHeight < lead);
}

// The side a bomb is worth throwing to (-1 west, 1 east; 0 neither): where the boss will stand on
// the ground in the blast as it bursts, or where most diodes will have drifted into it by then,
// `fewest` at least; not while the boss walks or swipes close by.
inline int bombSide(const Player& h, const MotorBoss& b, int fewest)
{
    constexpr int kAcross = 34, kRows = 14, kHeight = 16;
    const auto inBlast = [&](int x, int y, int z, int side) {
        return std::abs(x - (h.X + side * kBombFlight)) < kAcross && std::abs(y - h.Y) < kRows &&
               std::abs(z - h.FloorHeight) < kHeight;
    };
    const bool standing = bossTwoSettles(b, kBombTicks + kHeight);
    if (!standing && std::abs(b.X - h.X) < 70 && std::abs(b.Y - h.Y) < 20 && b.Z - h.FloorHeight < 40)
        return 0;
    for (int side : {-1, 1})
        if (standing && b.HP > 0 && inBlast(b.X, b.Y, b.FloorHeight, side))
            return side;
    int diodes[2] = {};
    for (const Realactor* e = Enemy2List.head; e != nullptr; e = e->next)
        if (dynamic_cast<const Diod*>(e) && e->CurState != 73)
            for (int side : {-1, 1}) {
                const DiodeSpot d = diodeIn(*e, kBombTicks);
                diodes[side > 0] += inBlast(d.x, d.y, e->Z, side) ? 1 : 0;
            }
    const int best = diodes[1] > diodes[0] ? 1 : -1;
    return diodes[best > 0] >= fewest ? best : 0;
}

// Whether a walk along depth at x from row y0 to row y1 meets nothing higher than `floor` (the
// arena's four high platforms stand across its middle rows).
inline bool clearAlongDepth(int x, int y0, int y1, int floor)
{
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); y += 4)
        if (getZHeight(x, y) > floor + 20)
            return false;
    return true;
}
// The nearest x to the hero's from which it walks along depth to row y with nothing in the way,
// a step's width clear beside it (-1 when there is none in reach).
inline int wayAlongDepth(const Player& h, int y)
{
    for (int d = 0; d <= 160; d += 6)
        for (int x : {h.X - d, h.X + d})
            if (x > 8 && x < _MapXSize * 16 - 8 && clearAlongDepth(x, h.Y, y, h.FloorHeight) &&
                clearAlongDepth(x + (x < h.X ? 10 : -10), h.Y, y, h.FloorHeight))
                return x;
    return -1;
}

// Hero 2's standing jump rises 48 (hero 1's 83), and the boss hovers about 70 over the hero's
// feet, out of the kick's reach from the ground: left alone, it kicks the boss when it comes within reach (coming down
// to land, low after a blow, or on the ground). While it blinks no blow of the boss's touches it:
// it strikes whenever the boss is in reach, and jumps under the hovering boss, which swoops at a
// hero jumping near it and so comes down into the kick.
inline void aloneHeroTwo(Foe& f, const MotorBoss& b, const Player& h)
{
    constexpr int kKickUpTo = 50, kSwoopFrom = 80;
    constexpr char kHover = 14;
    f.kickUpTo = kKickUpTo;
    if (h.BlinkTime < 30)
        return;
    f.open = true;
    f.clearX = f.clearY = 0;
    if (b.CurState == kHover) {
        f.kickUpTo = kSwoopFrom;
        f.kickWhenNear = f.z - h.Z >= kKickUpTo;
    }
}

// Boss 2 on the ground takes a blow under 6 with a short stagger and stays there, and a blow of
// 6 or more knocks it down into the air; whatever the blow, every seventh it answers with its
// counter-attack, which leaves four diodes on the floor. So a lone hero spends few blows and makes
// each one count: the charged blow, held while the boss comes down, lands, stands and idles, and
// let go at a full charge (with the glove some 44) or as it is about to move off, bombs in the
// bag or not.
inline void chargeAtTheLandedBoss(Foe& f, const MotorBoss& b)
{
    constexpr int kFull = 256, kAtOnce = 30, kHigh = 1 << 20;
    const int t = b.StateTime;
    int chargeFor = 0;
    switch (b.CurState) {
    case 6:  // coming down a pixel a tick: charged on the way
        chargeFor = kHigh;
        break;
    case 7:  // landing
        chargeFor = kFull;
        break;
    case 1:  // standing 52 ticks, then up, walking or idling
        chargeFor = t < 44 ? kFull : kAtOnce;
        break;
    case 20:  // idling 112 and 132 ticks, then walking
        chargeFor = t < 102 ? kFull : kAtOnce;
        break;
    case 21:
        chargeFor = t < 122 ? kFull : kAtOnce;
        break;
    default:
        return;
    }
    if (!f.open)
        return;
    f.chargeFor = chargeFor;
    f.nearX = 41;
    f.exactSpot = true;
    f.thunderWorth = false;
    f.z = b.FloorHeight;
}

// Chasing a lone hero in the air, the boss comes down from high over the floor a pixel a tick to
// some 70 over the hero's feet, within hero 1's jump kick, following it across. A lone hero goes
// under it all the way down rather than wait out of the way until it is in reach: standing still
// it is a fixed mark for the diodes drifting at it, and the boss's next drops come the sooner
// for the time it has to wait (at level 3 with a run's stock, 191 lives lost over 56 draws where
// 225 waiting).
inline void followTheChase(Foe& f, const MotorBoss& b)
{
    constexpr char kChasing = 11;
    if (b.CurState == kChasing && !f.quake) {
        f.open = true;
        f.clearX = f.clearY = 0;
    }
}

inline std::optional<Foe> bossTwo(int n)
{
    const Player* h = heroByIndex(n);
    std::optional<Foe> f = nearestEnemy(n);
    // Flown up out of reach it is still watched, and its diodes with it: the hero waits for it on
    // the floor, out of their way.
    if (h && !f)
        if ((f = nearestFoe(EnemyList, *h, [](const Realactor& a) { return a.HP > 0 && dynamic_cast<const MotorBoss*>(&a); })))
            f->open = false;
    if (h && f)
        if (const auto* b = dynamic_cast<const MotorBoss*>(f->actor)) {
            if (!oneHeroInPlay())
                f->side = n == 1 ? -1 : 1;
            readBossTwo(*f, *b, *h);
            // Hero 2 left alone kicks as its lower jump allows. Hero 1 alone fights with what it
            // carries: the power glove on (it doubles every blow), and the bombs in hand, thrown
            // from where the hero stands when they would burst on two of its diodes or on the
            // boss. It goes nowhere to throw them: the walks to a bomb's flight off the boss
            // cost the kicks and charged blows they held back, and the diodes a blast bursts are
            // what the long fight's lives go to (level 3 with a run's stock: 123 lives over 48
            // trials, was 163).
            // Two heroes put the glove on and strike the landed boss with the charged blow, each
            // from its side: with their light blows the boss answered every seventh with its
            // counter-attack's diodes, which cost them more than its swipes.
            if (n == 2 && oneHeroInPlay()) {
                aloneHeroTwo(*f, *b, *h);
            } else if (!oneHeroInPlay()) {
                f->timedItem = kPowerGloveItem;
                chargeAtTheLandedBoss(*f, *b);
            } else {
                // A high platform between the hero and the boss's row is walked round: across to
                // where the rows between are clear first (it jumped at the platform's wall).
                if (f->open && std::abs(h->Y - b->Y) > 6 && !clearAlongDepth(h->X, h->Y, b->Y, h->FloorHeight))
                    if (const int x = wayAlongDepth(*h, b->Y); x >= 0 && x != h->X) {
                        f->open = false;
                        f->viaX = x;
                        f->viaY = h->Y;
                    }
                f->timedItem = kPowerGloveItem;
                f->handItem = kBombItem;
                f->throwSide = h->HandItem == kBombItem ? bombSide(*h, *b, 2) : 0;
                chargeAtTheLandedBoss(*f, *b);
                leapOverDiodes(*f, *h);
                followTheChase(*f, *b);
            }
        }
    return f;
}

// Boss 2 in the legs played in the words: the nearest enemy, struck wherever it is; hero 2 left
// alone reads the boss as `bossTwo` does, its jump too low for a kick at the boss hovering.
inline std::optional<Foe> bossTwoInTheWords(int n)
{
    return n == 2 && oneHeroInPlay() ? bossTwo(n) : nearestEnemy(n);
}

// Where the hero keeps off a row (`clearY` either side of `rowY`): the side it is on, unless that
// side ends at a wall or the map's edge before the hero is clear.
inline int sideWithRoom(const Player& h, int rowY, int clearY)
{
    const int side = h.Y >= rowY ? 1 : -1;
    const int y = rowY + side * (clearY + 6);
    const bool room = y > 8 && y < MapYSize * 16 - 2 && std::abs(getZHeight(h.X, y) - h.FloorHeight) <= 6;
    return room ? side : -side;
}

// Boss 4 as a player learns it: he chooses his blows, volleys, slams and stamps only against a
// hero within 9 rows of his own, strikes from a pose or at a reaction's end only at a hero within
// 5, and his fists fly no wider than 9; a hero's blow from his south reaches him 13 rows off. So
// the hero strikes from 12 rows south of his row, where his choices pass it by, and steps further
// off while a blow he has started reaches it: the strike, the punches and the guard's counter
// ahead of him, the slam. His armour takes light blows to nothing and a charged blow to a third
// or a half: the hero charges at its spot. A fist coming along a row the hero cannot leave in
// time is jumped. Vanished, he comes back on the hero's row behind it, striking at once: the
// hero is in the air then.
constexpr int kBossFourRowOff = 12;
// His standing and his slam; he chooses the slam against a hero 71 to 109 across within 9 rows,
// and stamps at one within 80 across: a hero waits 95 across and 7 rows off his row for it, where
// its walk stops within 2 rows of that, and this far inside the view's edges.
constexpr char kBossFourStands = 1, kBossFourSlam = 104;
constexpr int kSlamDrawX = 95, kSlamDrawY = 7, kSlamDrawInside = 40;

// Two heroes take him by turns: he turns on the hero nearest him across, and hero 2, whose blows
// are shorter and whose armour is thinner, strikes from where his guard's counter and his strike
// reach it. While hero 1 is in the fight, hero 2 waits this far across from him, where he chooses
// no move against it and his stamp does not reach.
constexpr int kBossFourWaitX = 140;

// Hero `h` is in the fight with him: in play with energy left, and on his floor rather than
// dropping back in after a life lost. However far off it is (stepped out of a blow, or walking
// back round him), it is on its way to strike, and comes in nearer than the one waiting.
inline bool strikingBossFour(const Player& h, const RuzidoziBoss& b)
{
    constexpr int kDroppingIn = 90;
    return *h.constants().isLive == 1 && h.Energy > 0 && h.Z < h.FloorHeight + kDroppingIn &&
           std::abs(h.FloorHeight - b.FloorHeight) <= 6;
}

// The hero waits across from him on the side it is on (the far side from the one in the fight
// where it stands level with him; the other side where one has no room), so that its walk there
// does not take it past him; on its row, or the nearest with level ground whose walk there goes
// by no hollow (the pit by the field's east end, which no hero climbs out of); near enough to the
// other that the view holds both. Where there is no such spot it waits where it stands: its walk
// to him would go as straight, over the pit, where he stands beyond it.
inline void waitAcrossFromBossFour(Foe& f, const RuzidoziBoss& b, const Player& h, const Player& atHim, int row)
{
    constexpr int kInside = 30, kBothInView = 320 - 2 * kInside;
    f.open = false;
    f.clearX = f.clearY = 0;
    f.viaX = h.X;
    f.viaY = h.Y;
    const int own = h.X != b.X ? (h.X > b.X ? 1 : -1) : (atHim.X <= b.X ? 1 : -1);
    for (int side : {own, -own})
        for (int dy : {0, 16, -16, 32, -32}) {
            const int x = b.X + side * kBossFourWaitX, y = row + dy;
            if (x >= kInside && x <= _MapXSize * 16 - kInside && y >= 8 && y <= MapYSize * 16 - 6 &&
                std::abs(x - atHim.X) <= kBothInView && std::abs(getZHeight(x, y) - h.FloorHeight) <= 6 &&
                !hollowBetween(h, x, y)) {
                f.viaX = x;
                f.viaY = y;
                return;
            }
        }
}

// The partner `o` stands between the hero and a foe at x on about the hero's row, within a
// charged blow's step and reach; of two side by side, hero 1 is the one in front.
inline bool partnerInFront(const Player& h, const Player& o, int x)
{
    const int ahead = x < h.X ? -1 : 1;
    const int d = (o.X - h.X) * ahead;
    const int nearer = std::abs(h.X - x) - std::abs(o.X - x);
    return d >= -4 && d < 60 && (nearer > 0 || (nearer == 0 && &o == heroByIndex(1))) && std::abs(o.Y - h.Y) < 14;
}
inline void readBossFour(Foe& f, const RuzidoziBoss& b, const Player& h)
{
    const bool ahead = b.Flip ? h.X < b.X : h.X > b.X;
    const bool onRow = std::abs(h.Y - b.Y) < 16;
    switch (b.CurState) {
    case 25:  // the strike, the guard's counter and the punches, ahead of him
    case 29:
    case 101:
    case 102:
    case 103:
        f.open = !ahead;
        f.clearX = 90;
        f.clearY = 14;
        break;
    case 28:  // the volley: a fist leaves 25 in front of him at its 12th tick, each 33 ticks
        if (ahead && std::abs(h.Y - b.Y) < 10) {
            const int tick = b.StateTime <= 12 ? 12 - b.StateTime : 45 - b.StateTime;
            const int due = tick + (std::abs(b.X - h.X) - 25 - h.HalfWidth) / 6;
            f.quake = due >= 12 && due <= 16;
        }
        break;
    case 104:  // the body slam
        f.open = false;
        f.clearY = 16;
        break;
    case 10:  // vanishing, away, and back behind the hero
    case 11:
    case 13:
        f.open = false;
        f.clearY = 14;
        // Behind a hero that faces into the arena from near its edge is no ground for him to
        // come back on: the hero turns to the edge, so he comes back on the arena's side.
        if (b.CurState == 11 && (h.X < 100 || h.X > _MapXSize * 16 - 100)) {
            const int edge = h.X < 100 ? -1 : 1;
            f.x = h.X - edge * 40;
            f.clearX = 44;
        }
        break;
    case 12:
        f.open = false;
        f.clearY = 14;
        f.quake = onRow && b.StateTime < 14;
        break;
    default:
        break;
    }
    // A fist flies 6 a tick at 30 over the floor: one that will reach the hero before it is off
    // its row is jumped, from 12 to 16 ticks before it comes, as a jump holds the feet highest.
    for (const Itemactor* i = ItemList.head; i != nullptr; i = i->next)
        if (const auto* fist = dynamic_cast<const HQ_RocketPunch*>(i); fist && fist->flame && std::abs(fist->Y - h.Y) < 10) {
            f.open = false;
            f.clearY = 10;
            const int gap = (fist->Flip ? fist->X - h.X : h.X - fist->X) - h.HalfWidth;
            f.quake = f.quake || (gap >= 12 * 6 && gap <= 16 * 6);
        }
}

inline std::optional<Foe> bossFour(int n)
{
    const Player* h = heroByIndex(n);
    // Thrown down to no energy, he gets up and fights on: only the next blow that lands starts his
    // defeat, and he is struck as before until it does. (A lone hero that left him be there stood
    // by while he fought on, and was knocked into the pit by the field's east end for good.)
    constexpr char kHeavyHit = 54, kHeavyHitTurned = 55, kLying = 108, kStagger = 116, kDefeatFrom = 118;
    std::optional<Foe> f = nearestEnemyFightingOn(n, [](const Realactor& a) {
        const auto* b = dynamic_cast<const RuzidoziBoss*>(&a);
        return b && b->defeated == 0 && b->CurState != kHeavyHit && b->CurState != kHeavyHitTurned && b->CurState != kLying &&
               b->CurState != kStagger && b->CurState < kDefeatFrom;
    });
    if (h && f)
        if (const auto* b = dynamic_cast<const RuzidoziBoss*>(f->actor)) {
            if (!oneHeroInPlay())
                f->side = n == 1 ? -1 : 1;
            // Blows push him back: by the arena's edge he is taken from the edge's side, so they
            // do not push him off it.
            if (b->X < 100)
                f->side = -1;
            else if (b->X > _MapXSize * 16 - 100)
                f->side = 1;
            readBossFour(*f, *b, *h);
            f->chargeFor = 220;
            // A hero's blows strike a partner in front of it as hard as they strike him (a charged
            // blow 20, about half of what two heroes lost to him): the hero behind the other on
            // his side waits for its turn, and a charge of its own that would strike is held
            // rather than let go into the other's back. The fist lands on a body just behind the
            // striker too (a partner come down on top of it, or waiting at its back, took charged
            // blows): the one in front holds its charge while its partner stands by its fist.
            // With hero 1 in the fight, hero 2 waits its turn: hero 1 does not wait for it.
            const Player* one = heroByIndex(1);
            const bool byTurns = !oneHeroInPlay() && one && strikingBossFour(*one, *b);
            if (const Player* o = heroByIndex(3 - n);
                o && !oneHeroInPlay() && !(byTurns && n == 1) && partnerInFront(*h, *o, b->X)) {
                if (h->CurState == kHeroCharging && h->ActCount >= kChargeStrikes)
                    f->keepCharge = true;
                else
                    f->open = false;
            } else {
                f->keepCharge = !oneHeroInPlay() && partnerByTheFist(*h);
            }
            // Each hero strikes from further off: the row the most south of him its blow reaches,
            // where his answer to a blow reaches it only for a step, and across where its jab that
            // begins the charge falls short of his body (hero 2's blows are shorter: 13 rows and
            // 44 across for hero 1, 12 and 25 for hero 2). It keeps off his row while he walks to
            // it, where he chooses his blows.
            f->nearX = n == 1 ? 41 : 22;
            f->exactSpot = true;
            if (b->CurState == 30 || b->CurState == 31) {
                f->open = false;
                f->clearY = 14;
            }
            const int rowOff = n == 1 ? kBossFourRowOff + 1 : kBossFourRowOff;
            // The thunder's few points are not worth its energy against him.
            f->thunderWorth = false;
            // South of him: a blow from his north falls short of his body. With no floor there
            // (he stands by the arena's south edge) the hero waits north, out of every blow's
            // depth, until he moves; north of him it crosses his row only where he chooses no blow
            // against it, far across, and not while his fists fly.
            const int southY = b->Y + rowOff;
            const bool roomSouth = southY < MapYSize * 16 - 2 && std::abs(getZHeight(b->X, southY) - b->FloorHeight) <= 6;
            if (f->open && !roomSouth) {
                f->open = false;
                f->clearY = 18;
            } else if (f->open && h->Y < b->Y - 3 && (std::abs(h->X - b->X) < 120 || b->CurState == 28)) {
                // Nor through a volley's fists; but behind him, where they do not fly and he does
                // not turn until the volley is over, while enough of it is left for the way round.
                f->open = false;
                f->clearX = 125;
                const int behind = b->Flip ? 1 : -1;
                const int volleyLeft = (5 - b->volleyCount) * 34 + 33 - b->StateTime;
                if (b->CurState == 28 && volleyLeft > 60) {
                    f->side = behind;
                    if ((h->X - b->X) * behind < 30) {
                        f->viaX = b->X + behind * 50;
                        f->viaY = std::min(h->Y, b->Y - 14);
                    } else {
                        f->open = true;
                        f->y = southY;
                    }
                }
            } else if (f->open) {
                f->y = southY;
            }
            // Vanished, he comes back on the hero's row: the hero waits on one with room to strike
            // from south of it.
            const int southmost = MapYSize * 16 - 6 - rowOff;
            if ((b->CurState == 10 || b->CurState == 11) && h->Y > southmost)
                f->viaY = southmost - 3;
            if (byTurns && n == 2)
                waitAcrossFromBossFour(*f, *b, *h, *one, roomSouth ? southY : b->Y - rowOff);
            // A lone hero that has not seen him slam yet draws the slam while he stands: it waits
            // on the edge of the rows he chooses his blows against, as far across as he leaps from,
            // out of his stamp's and his strike's reach, and steps off his row as he leaps (his
            // punch and his fists, which he also chooses there, are met as ever).
            static MoveSeen slamSeen;
            const bool slamDrawn = slamSeen(*b, b->CurState == kBossFourSlam);
            if (oneHeroInPlay() && !slamDrawn && b->CurState == kBossFourStands) {
                int side = h->X <= b->X ? -1 : 1;
                const int x = b->X + side * kSlamDrawX;
                if (x < ViewX + kSlamDrawInside || x > ViewX + 320 - kSlamDrawInside)
                    side = -side;
                f->open = false;
                f->clearX = f->clearY = 0;
                f->viaX = b->X + side * kSlamDrawX;
                f->viaY = b->Y + (roomSouth ? 1 : -1) * kSlamDrawY;
            }
            // A hero already nearly clear of his row on its side stays on it: across is his row.
            if (f->clearY > 0)
                f->clearSideY = std::abs(h->Y - b->Y) >= f->clearY - 2 ? (h->Y > b->Y ? 1 : -1)
                                                                       : sideWithRoom(*h, b->Y, f->clearY);
            // Back behind it on its row, his blow reaches as high over the ground as it is drawn on
            // the screen, where a row north is a pixel higher: the hero's jump out of it drifts
            // north, which lifts its feet clear of the blow two ticks sooner than straight up.
            if (b->CurState == 12 && b->Y - f->clearY - 6 > 8 &&
                std::abs(getZHeight(h->X, b->Y - f->clearY - 6) - h->FloorHeight) <= 6)
                f->clearSideY = -1;
        }
    return f;
}

// The machine's beams as a player reads them: a back port that is armed or opens shows by its
// lens which way its beam will go, from its hatch down over the rows of the floor, straight or
// slanting 9 across for every 10 down. The paths that cross the hero's row soon, widened by the
// beam's reach, join where they overlap; when the hero stands in such a stretch it walks out by
// the nearer end, from the port's arming until its last segment is gone (a sweep arms all its
// ports at once).
inline void keepOffBeams(Foe& f, const Player& h)
{
    constexpr int kFirstRow = 175, kLastRow = 233, kRowReach = 17, kReach = 26, kSoon = 12;
    if (h.Y < kFirstRow - kRowReach || h.Y > kLastRow + 13 + kRowReach)
        return;
    int paths[9];
    int count = 0;
    for (const Effectactor* e = EffectList.head; e != nullptr && count < 9; e = e->next) {
        const auto* port = dynamic_cast<const LaserPortClient*>(e);
        if (port == nullptr || port->Side != 1)
            continue;
        const char s = port->State;
        const bool armed = s == 0 && port->Ready == 0 && port->Delay < kSoon;
        if (!armed && s != 1 && s != 3 && s != 10 && s != 11 && !(s >= 20 && s <= 29))
            continue;
        const int dir = port->Kind == 2 ? -1 : port->Kind == 3 ? 1 : 0;
        const int row = std::clamp(h.Y - 13, kFirstRow, kLastRow);
        paths[count++] = port->X + (dir < 0 ? 3 : dir == 0 ? 9 : 17) + dir * (row - kFirstRow) * 9 / 10;
    }
    // A segment about to sweep over the hero's row where it stands is too near to walk out of:
    // the hero jumps it, as a target above its height is not struck.
    for (const Effectactor* e = EffectList.head; e != nullptr; e = e->next)
        if (const auto* l = dynamic_cast<const Laser*>(e)) {
            const int dir = l->Dir == Laser::Left ? -1 : l->Dir == Laser::Right ? 1 : 0;
            const int ahead = h.Y - 13 - l->Y;
            if (ahead > -kRowReach && ahead < kRowReach + 30 && std::abs(l->X + dir * ahead * 9 / 10 - h.X) < 20)
                f.quake = true;
        }
    std::sort(paths, paths + count);
    for (int i = 0; i < count;) {
        int lo = paths[i] - kReach, hi = paths[i] + kReach;
        for (++i; i < count && paths[i] - kReach <= hi; ++i)
            hi = paths[i] + kReach;
        if (lo < h.X && h.X < hi) {
            f.hazardX = (lo + hi) / 2;
            f.hazardY = h.Y;
            f.hazardClearX = (hi - lo) / 2;
            f.hazardClearY = 0;
        }
    }
}

// A cooler of the machine blows: every hero within 350 px east of its west reach is pushed west,
// up to 2 px a frame by each within 100 px, faster than a hero walks.
inline bool machineBlows()
{
    for (const Backactor* b = BackList.head; b != nullptr; b = b->next)
        if (const auto* c = dynamic_cast<const Cooler*>(b); c && !c->Broken && c->Blowing)
            return true;
    return false;
}
// The machine's floor begins where the view stops scrolling back; its beams come down from their
// hatches no further north than this row, and the easternmost slants no further east than this:
// a hero north or east of them is under none.
inline constexpr int kMachineX = 1276, kAboveTheBeamsY = 164, kEastOfTheBeamsX = 1690;

// How many coolers of the machine still stand.
inline int coolersStanding()
{
    int n = 0;
    for (const Backactor* b = BackList.head; b != nullptr; b = b->next)
        if (const auto* c = dynamic_cast<const Cooler*>(b); c && !c->Broken)
            ++n;
    return n;
}

// The most frames a standing cooler has counted since it was first struck: it blows once its
// count passes 120 to 220 (with the clock's hundredths), and the first blow struck starts it.
inline int gustCount()
{
    int most = 0;
    for (const Backactor* b = BackList.head; b != nullptr; b = b->next)
        if (const auto* c = dynamic_cast<const Cooler*>(b); c && !c->Broken && !c->Blowing)
            most = std::max(most, c->BlowCountdown);
    return most;
}

// Whether the coolers blow now or will within `lead` frames. One struck blows once its count,
// a frame's tick like the clock's, reaches 120 and the clock's hundredths more: the two climb
// together, so the gust comes when the count first passes, or when the hundredths turn over.
// And when none has blown for 1,380 frames the machine sets them all blowing.
inline bool gustWithin(int lead)
{
    if (machineBlows())
        return true;
    for (const Backactor* b = BackList.head; b != nullptr; b = b->next)
        if (const auto* c = dynamic_cast<const Cooler*>(b); c && !c->Broken && c->BlowCountdown > 0)
            for (int k = 0; k <= lead; ++k)
                if (c->BlowCountdown + k >= (CurTimeCount + k) % 100 + 120)
                    return true;
    for (const Enemycontrol* c = ControlList.head; c != nullptr; c = c->next)
        if (const auto* b = dynamic_cast<const Boss3*>(c); b && b->CalmMask != 0 && b->CalmTimer >= 1380 - lead)
            return true;
    return false;
}

// The frames a hero on the beams' rows wants to be north of them: a walk's time there, and a few
// more for the first blow of its way out.
inline int leadNorth(const Player& h)
{
    return std::max(0, h.Y - kAboveTheBeamsY) * 3 / 2 + 10;
}

// The cooler a hero goes for: the nearest one still standing.
inline std::optional<Foe> nearestCooler(const Player& h)
{
    return nearestFoe(BackList, h, [](const Backactor& a) {
        const auto* c = dynamic_cast<const Cooler*>(&a);
        return c != nullptr && !c->Broken;
    });
}

// The partner `o` stands at the east side of the cooler `c` that the hero `h` goes for too, nearer
// to it (of two as near, hero 1 keeps it).
inline bool partnerHasTheCooler(const Player& h, const Player& o, const Foe& c)
{
    const auto off = [&c](const Player& p) { return std::abs(p.X - c.x) + 2 * std::abs(p.Y - c.y); };
    return o.X >= c.x + 4 && o.X < c.x + 50 && std::abs(o.Y - c.y) < 24 &&
           (off(o) < off(h) || (off(o) == off(h) && &h == heroByIndex(2)));
}

// A gem lying near the hero (by the distance it walks: across plus twice the depth) where `safe`
// says it may be taken. Roaches drop their gems as they die and the gems do not lie long: the
// hero takes one near at once, holding nothing, and comes back to the fight.
template <class Safe>
bool gemToTake(const Player& h, Safe safe)
{
    constexpr int kNear = 120;
    constexpr char kHolding = 41;
    if (h.CurState == kHolding)
        return false;
    for (const Itemactor* i = ItemList.head; i != nullptr; i = i->next)
        if (const auto* g = dynamic_cast<const Gem*>(i); g && static_cast<unsigned char>(g->CurState) <= 11 &&
                                                          std::abs(g->X - h.X) + 2 * std::abs(g->Y - h.Y) < kNear && safe(*g))
            return true;
    return false;
}

// A roach bites the hero it chases a few frames after it stops at the point it walks to, 30 to
// 60 px off the hero on its row, and its teeth reach a hero just off the ground: the hero jumps
// as the roach comes within a step of that point (or ends its wait beside the hero), to be high
// as the teeth close, and lands beside a roach that waits after its miss, to be taken hold of.
inline bool roachAboutToBite(const Player& h)
{
    constexpr char kWait = 7, kIdleShort = 12, kIdleLong = 13;
    for (const Realactor* e = EnemyList.head; e != nullptr; e = e->next) {
        const auto* r = dynamic_cast<const Roach*>(e);
        if (r == nullptr || r->Partner != &h || r->Attribute != 1)
            continue;
        const char s = r->CurState;
        const bool walking = s >= 1 && s <= 6;
        const bool besideHero = std::abs(r->X - h.X) >= 18 && std::abs(r->X - h.X) <= 60 && std::abs(r->Y - h.Y) <= 6;
        if (walking && std::abs(r->X - r->GoalX) <= r->HalfWidth + 4 && std::abs(r->Y - r->GoalY) <= r->HalfDepth + 2 &&
            std::abs(r->GoalX - h.X) <= 60 && std::abs(r->GoalY - h.Y) <= 8)
            return true;
        if (besideHero && ((s == kWait && r->ActCount >= r->WaitTime - 3) || (s == kIdleShort && r->ActCount >= 78) ||
                           (s == kIdleLong && r->ActCount >= 164)))
            return true;
    }
    return false;
}

// A point far east along the hero's row, run at (`runAgain`: from a walk too).
inline Foe runEastAlongTheRow(const Player& h, bool runAgain)
{
    Foe f{h.X + 200, h.Y, h.Z};
    f.rushFrom = 1;
    f.runAgain = runAgain;
    f.thunderWorth = false;
    return f;
}

// On boss stage 3 a roach stands in the way, else a cooler of the machine.
inline std::optional<Foe> roachOrCooler(int n)
{
    const Player* h = heroByIndex(n);
    if (h == nullptr || gemToTake(*h, [](const Gem&) { return true; }))
        return std::nullopt;
    if (auto roach = nearestEnemy(n))
        return roach;
    return nearestFoe(BackList, *h, [](const Backactor& a) { return dynamic_cast<const Cooler*>(&a); });
}

// Boss stage 3 as a player learns it: a roach bites back at a blow that does not knock it down,
// so it is taken hold of instead; one lying after a throw can be neither held nor struck, so the
// hero goes for one on its feet and keeps clear of a lying one while there is none. At the
// machine the hero keeps off the beams' paths while it strikes the coolers, and strikes none
// while they blow: the wind would carry it west under the sweep of beams that comes with it.
inline std::optional<Foe> bossThree(int n)
{
    const Player* h = heroByIndex(n);
    if (h == nullptr)
        return std::nullopt;
    // At the machine a roach is met only where no beam comes down, north of their rows or east of
    // their paths: one elsewhere is left to come there after the hero.
    const bool atTheMachine = h->X >= kMachineX, alone = oneHeroInPlay();
    const auto met = [atTheMachine](const Actor& a) {
        return !atTheMachine || a.Y <= kAboveTheBeamsY + 4 || a.X >= kEastOfTheBeamsX;
    };
    if (gemToTake(*h, met))
        return std::nullopt;
    // A roach dies only once knocked down or thrown, whatever HP it shows: one on its feet is
    // taken hold of, and one held is kneed and thrown.
    constexpr char kHolding = 41;
    std::optional<Foe> f = nearestFoe(EnemyList, *h, [&met, h](const Realactor& a) {
        return (a.Attribute == 1 && met(a)) || (h->CurState == kHolding && std::abs(a.X - h->X) < 40);
    });
    // A hero fighting roaches on the beams' rows when the coolers blow is carried west under the
    // sweep that comes with the gust, a roach in its hold or not: it leaves them for the rows
    // north of the beams in time (by the last cooler, east of the beams, it runs into the wind).
    // Two heroes at level 2, who stayed, lost 28 lives over ten draws where they lose 9 so.
    const auto gustComing = [h, atTheMachine] {
        return atTheMachine && h->Y > kAboveTheBeamsY + 3 &&
               !(coolersStanding() == 1 && h->X >= kEastOfTheBeamsX - 20) &&
               gustWithin(leadNorth(*h) + 10);
    };
    // A lone hero with no roach on its feet beside it stands 40 in front of one knocked down
    // (where the charged blow's step reaches it), charges the blow while it lies (some 190
    // frames, out of reach of blows and holds) and lets it go as the roach gets up: a blow of 7
    // or more (a charge of 60 frames) knocks it down again, and the charge of its whole lie
    // takes off some 17 of its 60, where a hold and three knees take 6.
    constexpr char kKnockedDown = 52;
    const bool charging = h->CurState == kHeroCharging || (h->CurState >= 100 && h->CurState <= 103 && h->AttackHeld == 1);
    if (alone && h->CurState != kHolding && !gustComing() &&
        (charging || !f || std::abs(f->x - h->X) >= 44 || std::abs(f->y - h->Y) > 14)) {
        const int within = charging ? 60 : 120;
        std::optional<Foe> down = nearestFoe(EnemyList, *h, [&](const Realactor& a) {
            return dynamic_cast<const Roach*>(&a) && a.HP > 0 && met(a) &&
                   (a.CurState == kKnockedDown || (charging && a.Attribute == 1)) &&
                   std::abs(a.X - h->X) < within && std::abs(a.Y - h->Y) < 40;
        });
        if (down) {
            const bool up = down->actor->Attribute == 1;
            down->chargeFor = up ? 90 : 100000;
            down->nearX = 37;
            down->exactSpot = true;
            down->thunderWorth = false;
            keepOffBeams(*down, *h);
            return down;
        }
    }
    if (f) {
        // None is taken hold of then, and one in the hero's hold is thrown at once.
        if (gustComing() && h->CurState != kHolding)
            return std::nullopt;
        f->throwNow = h->CurState == kHolding && gustComing();
        // One at the view's edge, where the hero cannot walk into it, is struck instead: a roach
        // held off its way by a wall there walks up and down along it and never comes out.
        f->grab = f->x > ViewX + 14 && f->x < ViewX + 306;
        // One past the east edge of a view that scrolls no further (the corridor's end, held there
        // while a roach lives) is out of every blow's reach: a roach that walked to its biting
        // point, 30 to 60 px east of the hero, beside the machine's barrier, detours along the
        // barrier for good, and the hero at the edge followed it up and down for good. The thunder
        // reaches it there once it passes the hero's row.
        constexpr int kThunderAcross = 36, kThunderRows = 6;
        // A hero left with too little energy for the thunder draws it out instead: it backs off
        // west, and the roach that follows comes into the picture, where it can be held.
        const bool beyond = f->x >= ViewX + 306 && ViewX == RightEndViewX && h->CurState != kHolding;
        if (beyond && h->Energy < kThunderEnergy) {
            constexpr int kDrawOut = 60;
            f->open = false;
            f->clearX = kDrawOut;
        } else if (beyond && std::abs(f->x - h->X) <= kThunderAcross && std::abs(f->y - h->Y) <= kThunderRows) {
            f->thunderNow = true;
        }
    } else if ((f = nearestFoe(EnemyList, *h, [h, &met](const Realactor& a) { return a.HP > 0 && a.Z - h->Z < 200 && met(a); }))) {
        if (gustComing())
            return std::nullopt;
        f->open = false;
        f->clearX = 40;
    } else if (machineBlows() && h->X >= kEastOfTheBeamsX - 20 && coolersStanding() == 1) {
        // The last cooler blows a hero east of it back at 2 px a frame, and a hero runs 3: the
        // hero runs east into the wind (at a point a run ahead) and stays east of the beams till
        // it drops, beside the cooler it strikes next. Two coolers blow faster than a hero runs.
        f = runEastAlongTheRow(*h, alone);
    } else if (!machineBlows() && (f = nearestCooler(*h))) {
        // From the east the back ports' beams, slanting east as they come down, pass by the hero
        // striking a cooler; from the west it is walked to round the north of the beams.
        // A gust blows a hero west under the sweep of beams that comes with it: a hero striking a
        // cooler leaves for the rows north of the beams as the gust nears, rather than be caught
        // south of them when it starts.
        constexpr int kGustNears = 110;
        const bool gustNears = (gustCount() >= kGustNears || gustWithin(10)) && h->Y > kAboveTheBeamsY + 3;
        if (h->X < f->x + 4 || gustNears) {
            // A lone hero goes back east to it along the rows north of the beams at a run: from
            // where a gust left it a walk takes nearly as long as the gust.
            const int dx = f->x + 26 - h->X;
            if (alone && !gustNears && dx > 60 && h->Y <= kAboveTheBeamsY + 3)
                f = runEastAlongTheRow(*h, true);
            else
                f.reset();
        } else if (const Player* o = alone ? nullptr : heroByIndex(3 - n); o && partnerHasTheCooler(*h, *o, *f)) {
            // Two heroes at one cooler stood in one column, where one beam caught both and each
            // one's blows the other: the one further off waits north of the beams (two at level 2
            // lost 25 lives over thirty draws so, 39 both striking).
            f.reset();
        } else {
            f->side = 1;
            // Its few points are not worth the thunder's energy.
            f->thunderWorth = false;
            // A lone hero strikes from a little further east than a plain blow needs: the beams
            // the eastmost port aims at a hero striking close come down just west of it, and a
            // step back or the wind's first push takes it under them. (Two heroes, who draw the
            // ports' aim by turns, lost more lives standing off than striking close.)
            if (alone)
                f->nearX = 26;
        }
    }
    if (f) {
        f->quake = f->quake || (h->CurState != kHolding && roachAboutToBite(*h));
        keepOffBeams(*f, *h);
    }
    return f;
}

// Boss stage 3's corridor leads east to the machine, along its middle row: three rocks block its
// rows north and south of it (a hero that set off east from a row beside one walked into its
// block for good). At the machine the hero keeps north of the beams on its way round to the east
// side of the cooler it goes for, and while a cooler blows, walking into the wind, which carries
// it west all the same but less far.
inline std::optional<Foe> eastToTheMachine(int n)
{
    constexpr int kCorridorRow = 240, kOnTheRow = 4;
    const Player* h = heroByIndex(n);
    if (h == nullptr)
        return std::nullopt;
    if (h->X < kMachineX)
        return Foe{std::abs(h->Y - kCorridorRow) > kOnTheRow ? h->X : h->X + 100, kCorridorRow, 0};
    const std::optional<Foe> cooler = nearestCooler(*h);
    if (!cooler || h->Y > kAboveTheBeamsY + 3)
        return Foe{h->X, kAboveTheBeamsY, 0};
    return Foe{cooler->x + 26, kAboveTheBeamsY, 0};
}

}  // namespace playtest
