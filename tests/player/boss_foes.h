// What a hero goes for on the boss stages, as a player picks it on the screen: the nearest enemy
// that can still be struck; on boss 3's stage a cooler of the machine when no roach stands in the
// way, and the corridor east when nothing is there.
#pragma once

#include <cstdlib>
#include <optional>

#include "bosses/boss1.h"
#include "bosses/boss3/coolers.h"
#include "tests/player/fighter.h"

namespace playtest {

// The nearest enemy that can still be struck; a body stranded high on a wall is out of any
// hero's reach.
inline std::optional<Foe> nearestEnemy(int n)
{
    const Player* h = heroByIndex(n);
    if (h == nullptr)
        return std::nullopt;
    return nearestFoe(EnemyList, *h, [h](const Realactor& a) { return a.HP > 0 && a.Z - h->Z < 200; });
}

// Boss 1 as a player learns it: open while it stands and thinks, after a punch, while it lies
// after a crush and while it reels; its charge is met off its row and in the air when its slide
// shakes the ground, its jump away from where it will come down and in the air as it lands.
inline void readBossOne(Foe& f, const Boss1& b, const Player& h)
{
    const int c = b.stepCount;
    switch (b.CurState) {
    case 19:  // the charge: a blast along its row, then the ground shakes, then a swing
        // The second body holds its charge's end until the hero's row moves: the hero comes on.
        f.open = c > 113;
        f.clearY = 24;
        f.quake = c >= 43 && c <= 47;
        // Charged at from its side: the swing comes at once.
        f.shelter = c >= 96 && c < 106 && std::abs(b.X - h.X) < 60 && std::abs(b.Y - h.Y) < 18;
        break;
    case 18:  // up, and down onto where the hero stands
    case 12:
        f.open = false;
        f.clearX = 44;
        f.flee = b.CurState == 12 ? std::abs(b.X - h.X) < 40 && std::abs(b.Y - h.Y) < 30 : c >= 36;
        f.quake = b.CurState == 12 && b.Z - b.FloorHeight < 70;
        break;
    case 13:  // landed: the ground shakes a moment
        f.open = c > 10;
        f.clearX = 44;
        break;
    case 4:  // the punch
        f.open = c > 25;
        f.clearX = 56;
        break;
    case 54:  // down, and up swinging
        f.open = b.StateTime < 92;
        f.clearX = 56;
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
    f.nearX = 24;
}

// The boss first, as long as it stands: its minions are struck on the way.
inline std::optional<Foe> bossOne(int n)
{
    const Player* h = heroByIndex(n);
    if (h == nullptr)
        return std::nullopt;
    std::optional<Foe> f = nearestFoe(EnemyList, *h, [](const Realactor& a) {
        return a.HP > 0 && dynamic_cast<const Boss1*>(&a) != nullptr;
    });
    if (!f)
        return nearestEnemy(n);
    readBossOne(*f, static_cast<const Boss1&>(*f->actor), *h);
    return f;
}

// Bosses 2, 4 and 5 as the nearest enemy, read for the moves that can be read.
inline std::optional<Foe> bossTwo(int n) { return nearestEnemy(n); }
inline std::optional<Foe> bossFour(int n) { return nearestEnemy(n); }
inline std::optional<Foe> bossFive(int n) { return nearestEnemy(n); }

// On boss stage 3 a roach stands in the way, else a cooler of the machine.
inline std::optional<Foe> roachOrCooler(int n)
{
    const Player* h = heroByIndex(n);
    if (h == nullptr)
        return std::nullopt;
    if (auto roach = nearestEnemy(n))
        return roach;
    return nearestFoe(BackList, *h, [](const Backactor& a) { return dynamic_cast<const Cooler*>(&a); });
}

// Boss stage 3's corridor leads east to the machine.
inline std::optional<Foe> eastToTheMachine(int n)
{
    const Player* h = heroByIndex(n);
    return h ? std::optional<Foe>(Foe{h->X + 100, 240, 0}) : std::nullopt;
}

}  // namespace playtest
