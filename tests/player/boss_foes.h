// What a hero goes for on the boss stages, as a player picks it on the screen: the nearest enemy
// that can still be struck; on boss 3's stage a cooler of the machine when no roach stands in the
// way, and the corridor east when nothing is there.
#pragma once

#include <optional>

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
