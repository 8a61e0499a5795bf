// The last bosses as a player learns them: when each is open to blows, where it is about to be,
// and how to get clear of each of its moves without paying for the thunder where a step or a
// jump does it. So far the final boss; boss 4 is read in boss_foes.h.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "bosses/boss5/ock_missiles.h"  // the thrown creature
#include "bosses/boss5/ocking.h"
#include "heroes/moves/hero_moves.h"
#include "objects/items/weapons.h"
#include "tests/player/boss_foes.h"
#include "tests/player/fighter.h"

namespace playtest {

// How many ticks before a low blow passes through the hero's place the hero jumps: a jump holds
// its feet higher than a thrown creature flies from its 9th tick to its 23rd, and the key takes
// two ticks to start it; the window's first ticks are kept for a creature that speeds up.
constexpr int kJumpFirst = 12, kJumpLast = 16;
// How far in front of a foe the fighter stands (its reach): a point to wait at is given as a foe
// this far beyond it.
constexpr int kReach = 26;
// How near across a missile comes before the hero steps off its row.
constexpr int kMissileNear = 60;
// How many ticks ahead a hero looks for missiles coming along its row, and by how many rows
// beyond its body it keeps off their paths.
constexpr int kMissileLook = 80, kMissileDeeper = 8;
// Within how many ticks a missile that would strike a lone hero standing where it is meets the
// thunder's flash: too soon for a step off its row or out of its path.
constexpr int kMissileFlashLast = 7;
// The soonest a blow that is too near to be jumped over can come for the thunder's flash to be in
// time for it: the flash starts three ticks after the keys.
constexpr int kFlashFirst = 3;
// The first hero strikes the boss from this far across; a lone one waits this far from the middle.
constexpr int kStrikeFrom = 32, kNearMiddle = 4;
// Its dash; a hero drawing it waits this far across from it, beyond the reach of its thunder's
// flash at the special level (150) by the few pixels the dash covers before the flash strikes, and
// calls the flash with this much energy (the fighter's least for the thunder).
constexpr char kFinalBossDash = 11;
constexpr int kDashDrawX = 176, kDashFlashEnergy = 16;
// Two heroes striking the boss keep this many rows either side of its row: a blow reaches 15
// rows either way, and the walk stops within 2 of its row.
constexpr int kApartY = 10;
// How many ticks ahead a lone hero striking the boss on the ground looks for missiles coming
// along its row.
constexpr int kMissileRowLook = 40;

// The ticks until something flying straight on at (x, y, z), at (vx, vy, vz) a tick in 8.8, is
// inside the hero's box, its depth widened by `deeper`; nothing within `most` ticks.
inline std::optional<int> ticksToHit(int x, int y, int z, int vx, int vy, int vz, const Player& h, int deeper, int most)
{
    for (int t = 0; t <= most; ++t) {
        const int px = x + vx * t / 256, py = y + vy * t / 256, pz = z + vz * t / 256;
        if (std::abs(px - h.X) < h.HalfWidth && std::abs(py - h.Y) < h.HalfDepth + deeper && pz >= h.Z &&
            pz < h.Z + h.BodyHeight)
            return t;
    }
    return std::nullopt;
}

// Whether the thunder's flash, called now, would strike the boss: on the ground within its reach.
inline bool flashReaches(const Player& h, const Ocking& b)
{
    // The game's own reading of the hero's level table (it only reads, but takes the hero as its
    // moves do, unconst).
    Player& hero = const_cast<Player&>(h);
    const int reachX = static_cast<unsigned char>(hero_moves::levelParam(hero, ThunderReachX));
    const int reachY = static_cast<unsigned char>(hero_moves::levelParam(hero, ThunderReachY));
    return std::abs(b.X - h.X) < reachX && std::abs(b.Y - h.Y) < reachY && std::abs(b.Z - h.Z) < 60;
}

// The tick (within `most`) at which a homing missile reaches a hero standing on row `hy` where it
// stands now, by the missile's own steering without its lag: the soonest it can come. Its depth
// box is widened by `deeper` for the hero's own drift. Nothing: it passes.
inline std::optional<int> missileDue(const Miss& m, const Player& h, int hy, int deeper, int most)
{
    // It steers for its own hero (the other one when its own is out of play): the hero on row
    // `hy`, or the other where it stands.
    const int own = m.target == 1 ? 1 : 2;
    const Player* aim = (own == 1 ? CPUIsLive : FANIsLive) ? heroByIndex(own) : heroByIndex(3 - own);
    const bool mine = aim == nullptr || aim == &h;
    const int ax = mine ? h.X : aim->X, ay = mine ? hy : aim->Y, az = mine ? h.Z : aim->Z;
    // A copy flown on by the missile's own steering, lag left out.
    Miss sim = m;
    for (int t = 1; t <= most; ++t) {
        sim.flyTowards(ax, ay, az);
        if (std::abs(sim.X - h.X) < h.HalfWidth && std::abs(sim.Y - hy) < h.HalfDepth + deeper && sim.Z >= h.Z &&
            sim.Z < h.Z + h.BodyHeight)
            return t;
    }
    return std::nullopt;
}

// The soonest any missile reaches a hero on row `hy`, within `most` ticks.
inline std::optional<int> missilesDue(const Player& h, int hy, int deeper, int most)
{
    std::optional<int> soonest;
    for (const Effectactor* e = EffectList.head; e != nullptr; e = e->next)
        if (const auto* m = dynamic_cast<const Miss*>(e))
            if (const std::optional<int> due = missileDue(*m, h, hy, deeper, most); due && (!soonest || *due < *soonest))
                soonest = due;
    return soonest;
}

// A blow the hero can jump over: due as the jump holds it highest.
inline bool jumpOver(std::optional<int> due) { return due && *due >= kJumpFirst && *due <= kJumpLast; }

// A hero striking the final boss on the ground neither leaves its combo for a missile nor calls
// the flash there (it would send him off into a fresh volley): a missile coming along its row is
// met on the first of `rows` (each within its blows' reach of his) that the missile's path does
// not reach.
inline void strikeOffMissileRows(Foe& f, const Ocking& b, const Player& h, std::initializer_list<int> rows)
{
    if (!f.open || f.z == h.Z + 200 || b.CurState == 10 || !missilesDue(h, h.Y, 0, kMissileRowLook))
        return;
    for (const int row : rows)
        if (!missilesDue(h, row, 0, kMissileRowLook)) {
            f.y = row;
            return;
        }
}

// The final boss as a player learns it. In the air (its flights, volleys, hovers and recharges)
// it is out of reach: the hero waits near the arena's middle, so that wherever it lands it lands
// near. Its homing missiles follow a step and a jump and come back after a thunder's flash: they
// are taken, and the thunder's energy kept for the dash. Coming down the boss is run at where it
// lands, to be there before its first throw. On the ground it is open: landed, lining up,
// throwing, idling, reeling; a run of light blows keeps it reeling until it flies off (a heavy
// blow, the thunder's too, sends it off at once). Its throw sends a creature low along the hero's
// row: the hero jumps over it as it comes. Its dash, which follows the hero's row, is met with
// the thunder, which stops it.
inline void readFinalBoss(Foe& f, const Ocking& b, const Player& h)
{
    const bool ahead = b.Flip ? h.X < b.X : h.X > b.X;
    // A lone hero that has not seen its dash yet lets it land and settle untouched, far off, which
    // draws the dash (or the throw, after which the hero strikes as ever). The dash is met with the
    // thunder called as it sets off, beyond the flash's reach: the flash outlasts the dash's way
    // to the hero, which passes it by. Knocked down by the flash it would fly off into a volley of
    // missiles every time; passing, it rests in the air after every other dash instead.
    static MoveSeen dashSeen;
    const bool drawDash = !dashSeen(b, b.CurState == kFinalBossDash) && oneHeroInPlay();
    const auto keepFar = [&f] {
        f.open = false;
        f.clearX = kDashDrawX;
    };
    // Open, it is run at from afar: a walk comes when it throws or flies off again.
    f.rushFrom = 40;
    switch (b.CurState) {
    case 5:   // flying
    case 18:  // beaten, hanging in the air while its last missiles fly on
    case 2:   // the missiles
    case 8:   // hovering
    case 4:   // recharging
    case 13:  // laughing
    case 12:  // the second bar filling
    {
        // The middle, on the hero's side of it: the boss lands on the other side, at the hero's row.
        const int side = h.X < OckCentreX ? -1 : 1;
        f.side = side;
        f.x = OckCentreX + side * (8 - kReach);
        // It lands on the far side of the middle from a lone hero: one waiting a step from the
        // middle has the shortest run to it, and is there as it settles.
        if (oneHeroInPlay())
            f.x = OckCentreX + side * (kNearMiddle - kStrikeFrom);
        f.y = h.Y;
        f.z = h.Z + 200;  // nothing to strike up there
        break;
    }
    case 6:  // landing where its flight is aimed
    {
        const int left = std::max(0, 42 - b.StateTime);
        f.x = b.X + b.WalkSpeedX * left / 256;
        f.y = b.Y + b.WalkSpeedY * left / 256;
        f.z = h.Z + 200;
        if (drawDash)
            keepFar();
        break;
    }
    case 7:  // settling from the landing onto its feet, 42 up and coming down: met with the
             // combo from the ground, not a jump kick, whose heavy blow would send it off at once
        f.z = h.Z;
        if (drawDash)
            keepFar();
        break;
    case 10:  // the dash's wind-up and the dash
    case 11:
        // Struck in its wind-up, it reels instead of dashing, and the landing goes on giving
        // blows: a hero in reach strikes, a lone one on its row, two from their own rows either
        // side of it. (Met with the thunder instead, it flies off into a volley of missiles.)
        if (const int row = oneHeroInPlay() ? 0 : kApartY, slack = oneHeroInPlay() ? 6 : 4;
            b.CurState == 10 && !drawDash && std::abs(b.X - h.X) <= kStrikeFrom + 4 &&
            std::abs(std::abs(b.Y - h.Y) - row) <= slack)
            break;
        f.open = false;
        if (drawDash) {
            keepFar();
            f.thunderNow = b.CurState == 11 && ahead;
            // Without the energy for the flash, off its row.
            if (h.Energy < kDashFlashEnergy)
                f.clearY = 30;
            break;
        }
        f.clearY = 30;
        f.thunderNow = ahead && std::abs(b.X - h.X) < 90 && std::abs(b.Y - h.Y) < 30;
        break;
    case 3:  // the throw: the creature leaves its hand at tick 42, 10 in front of it
        if (ahead && b.StateTime <= 42 && std::abs(b.Y - h.Y) < h.HalfDepth + 8) {
            const int flight = std::max(0, std::abs(b.X - h.X) - 10) / 8;
            const int comes = 42 - b.StateTime + flight;
            f.quake = jumpOver(comes);
            // Too late for the jump (a hero just up from the last creature's blow, whose next
            // one the boss throws before a jump could lift it): the thunder's flash.
            f.thunderNow = comes >= kFlashFirst && comes < kJumpFirst;
        }
        [[fallthrough]];
    case 9:  // lining up on a hero's row for the next throw
        // On the second bar the next throw follows the line-up at once, a creature every dozen
        // ticks: one comes too soon after it leaves the hand to be jumped over, and the next
        // strikes a hero still reeling from the last. The thunder's flash, which no blow gets
        // through and which sends the boss off when it reaches him, is called before the throw.
        if (b.phase == 1 && ahead && std::abs(b.X - h.X) < 120 && std::abs(b.Y - h.Y) < 40 &&
            (b.CurState == 9 || b.StateTime > 42))
            f.thunderNow = true;
        break;
    default:
        break;
    }
    // The creatures are jumped over as they come. While the boss is up in the air, a missile low
    // enough to strike the hero is kept off: it steers across its row only from 10 pixels off it.
    // A hero alone: two keep to their own sides of the middle, where a step off a row would take
    // one into the other's volley.
    const bool up = f.z == h.Z + 200 && b.CurState != 6 && oneHeroInPlay();
    // A missile about to strike a lone hero where it stands is met with the thunder's flash,
    // which costs a third of its blow and which it passes through (it comes back, but most burn
    // out first). Not where the flash would reach the boss on the ground: struck, he flies off
    // into a fresh volley of them.
    if (oneHeroInPlay() && !flashReaches(h, b))
        if (const std::optional<int> due = missilesDue(h, h.Y, 0, kMissileFlashLast); due && *due >= kFlashFirst)
            f.thunderNow = true;
    // A lone hero meets a missile coming along its row on a row a few off his, its own side first.
    if (oneHeroInPlay()) {
        const int toward = h.Y >= b.Y ? 1 : -1;
        strikeOffMissileRows(f, b, h, {b.Y + toward * kApartY, b.Y - toward * kApartY, b.Y});
    }
    // On his second bar every flight lets go four missiles, and a landing that gives him too few
    // blows only brings the next flight sooner: a hero puts on the power glove it carries, which doubles
    // its blows, then the speed glove, which quickens them, as he comes down (not while he is up,
    // which would waste their time).
    if (b.phase == 1 && (f.z != h.Z + 200 || b.CurState == 6) && h.ItemScreen != nullptr) {
        const auto wanted = [&h](char code) { return h.ItemScreen->getNumberItem(code) > 0 && !timedItemRunning(h, code); };
        f.timedItem = wanted(kPowerGloveItem) ? kPowerGloveItem : wanted(kSpeedGloveItem) ? kSpeedGloveItem : 0;
    }
    int nearest = kMissileNear;
    for (const Effectactor* e = EffectList.head; e != nullptr; e = e->next)
        if (const auto* z = dynamic_cast<const Zindle*>(e); z && z->state == 0) {
            const std::optional<int> due = ticksToHit(z->X, z->Y, z->Z, z->vx, z->vy, z->vz, h, 6, 30);
            f.quake = f.quake || jumpOver(due);
            // Too near to be jumped over, it is met with the thunder's flash, cheaper than its blow.
            f.thunderNow = f.thunderNow || (due && *due >= kFlashFirst && *due < kJumpFirst);
        }
        else if (const auto* m = dynamic_cast<const Miss*>(e);
                 up && m && m->Z < h.Z + h.BodyHeight + 4 && std::abs(m->X - h.X) < nearest) {
            nearest = std::abs(m->X - h.X);
            f.hazardX = m->X;
            f.hazardY = m->Y;
            f.hazardClearX = kMissileNear;
            f.hazardClearY = 11;
        }
    // While the boss is up (not as it comes down: the hero runs to where it lands), the hero
    // keeps off the rows its missiles are coming along, by their own steering, its partner's
    // included: where one would reach it within the look ahead, it walks to the nearest row none
    // reaches (on the boss's side first), unless a creature is to be jumped over.
    const bool air = f.z == h.Z + 200 && b.CurState != 6;
    if (air && !f.quake) {
        if (missilesDue(h, h.Y, kMissileDeeper, kMissileLook)) {
            const int top = ViewY + 20 - h.ViewOffsetY + 4, bottom = ViewY + SCRHeight - 10 - h.ViewOffsetY - 4;
            const int toward = b.Y >= h.Y ? 1 : -1;
            std::optional<int> row;
            // The walk stops within 2 rows of where it goes: the row 2 past the first clear one.
            for (int d = 2; d <= 48 && !row; d += 2)
                for (int s : {toward, -toward}) {
                    const int r = h.Y + s * d;
                    if (!row && r + 2 * s >= top && r + 2 * s <= bottom && !missilesDue(h, r, kMissileDeeper, kMissileLook))
                        row = r + 2 * s;
                }
            if (row) {
                f.open = false;
                f.clearX = f.clearY = 0;
                f.viaY = *row;
                f.viaX = h.X;
                f.hazardClearX = f.hazardClearY = 0;
            }
        }
    }
}

// Beaten, the boss hangs in the air some 330 ticks and then falls: once the last creatures and
// missiles it let go are gone, nothing is left to fight, and a lone hero still carrying mines or
// bombs uses some up. `f` (the boss as read) becomes a spot east of the middle, away from where
// the end scene puts the hero; there it lays a mine behind it and throws bombs ahead, the way it
// faces, and stays till the boss is down, so as not to walk onto its mine. False while the boss
// or what it let go is still about, or the bag holds none.
inline bool bagEmptiedAfterTheFinalBoss(Foe& f, const Player& h, const Ocking& b)
{
    constexpr char kBeaten = 18, kFalling = 33, kMineArmed = 19;
    constexpr int kFromX = OckCentreX + 36, kSlack = 6;
    ItemSelectScreen* bar = h.ItemScreen;
    if (!oneHeroInPlay() || (b.CurState != kBeaten && b.CurState != kFalling) || bar == nullptr)
        return false;
    for (const Effectactor* e = EffectList.head; e != nullptr; e = e->next)
        if (const auto* z = dynamic_cast<const Zindle*>(e); (z && z->state == 0) || dynamic_cast<const Miss*>(e))
            return false;
    bool mineArmed = false;
    for (const Itemactor* i = ItemList.head; i != nullptr; i = i->next)
        if (const auto* mine = dynamic_cast<const ItemMine1*>(i))
            mineArmed = mineArmed || mine->CurState == kMineArmed;
    const auto holds = [bar](char code) { return bar->getNumberItem(code) > 0; };
    const char item = b.CurState != kBeaten ? 0 : holds(kMineItem) && !mineArmed ? kMineItem : holds(kBombItem) ? kBombItem : 0;
    if (item == 0 && !mineArmed)
        return false;
    // Its own spot once it is there, so that it stands where it is.
    f.x = std::max(h.X, kFromX);
    f.y = h.Y;
    f.z = h.Z;
    f.side = 1;
    f.strikeFrom = 1;
    f.rushFrom = 0;
    f.holdBlows = true;
    f.handItem = item;
    f.throwSide = item != 0 && h.HandItem == item && h.X >= kFromX - kSlack ? (h.Flip == 1 ? -1 : 1) : 0;
    return true;
}

inline std::optional<Foe> finalBoss(int n)
{
    const Player* h = heroByIndex(n);
    if (h == nullptr || BossOckPTR == nullptr)
        return nearestEnemy(n);
    // Watched wherever it flies, however high.
    Foe f = foeAt(*BossOckPTR);
    readFinalBoss(f, *BossOckPTR, *h);
    if (bagEmptiedAfterTheFinalBoss(f, *h, *BossOckPTR))
        return f;
    // The second hero's jab reaches 13 px past its middle, and the boss's body is 12 either side
    // of its own: struck from further across, the jab never reaches the body. The second hero
    // strikes from 18 across, alone or beside the first.
    if (n == 2)
        f.strikeFrom = 18;
    // The first hero strikes from 32 across, the far end of its jab's reach: the boss reels
    // back half a pixel a tick under the combo, and from there the hero follows it with a fresh
    // combo rather than walking after it, which gets it nearly the eight blows the boss takes
    // before it flies off at each landing, so fewer landings and fewer volleys of missiles. With
    // two, its blows also fall shorter of the second hero across the boss's body.
    if (n == 1)
        f.strikeFrom = kStrikeFrom;
    if (!oneHeroInPlay()) {
        // A hop out of a hold-up with attack down calls the thunder, whose flash sends the boss
        // up into a volley of missiles: two heroes press no blow while they hop.
        f.thunderWorth = false;
        // Two heroes apart, so that one volley, one creature or one flash does not take both: each
        // waits on its own side of the middle and strikes from its own side.
        f.side = n == 1 ? -1 : 1;
        const Ocking& b = *BossOckPTR;
        if (f.z == h->Z + 200 && b.CurState != 6)
            f.x = OckCentreX + f.side * (40 - kReach);
        else if ((b.CurState != 10 || f.open) && b.CurState != 11) {
            // It lands by the arena's edge, where the hero on that side cannot get round it and
            // would stand in front of the other, whose blows strike it too: there both strike
            // from the open side. Each keeps to its own row either side of the boss's, in reach
            // of its body and out of the other's, also as it winds up its dash to strike it
            // there. The dash itself is kept off from its own row.
            const int x = f.x + f.side * (n == 1 ? kStrikeFrom : kReach);
            if (x < ViewX + 32 || x > ViewX + 288)
                f.side = -f.side;
            const int apart = n == 1 ? -1 : 1;
            f.y += apart * kApartY;
            // Its own row first, then one further out, still within its blows' reach of his.
            strikeOffMissileRows(f, b, *h, {f.y, b.Y + apart * (kApartY + 4)});
        }
    }
    return f;
}

}  // namespace playtest
