// The test player's fighter left with no foe on a boss stage: whether it picks up a thing of
// one kind lying about within a number of ticks.
#pragma once

#include "engine/actors/process_lists.h"
#include "tests/player/fighter.h"

namespace bosstest {

// Plays the fighter of hero `hero` with no foe, a tick at a time, until nothing of kind Item
// lies on the item list or `ticks` have passed; true when it was taken.
template <class Item, class Tick>
bool fighterTakes(int hero, int ticks, Tick tick)
{
    playtest::Fighter fighter(hero);
    const auto lies = [] {
        for (Itemactor* i = ItemList.head; i != nullptr; i = i->next)
            if (dynamic_cast<Item*>(i) != nullptr)
                return true;
        return false;
    };
    for (int t = 0; t < ticks && lies(); ++t) {
        fighter.play(std::nullopt);
        tick();
    }
    return !lies();
}

}  // namespace bosstest
