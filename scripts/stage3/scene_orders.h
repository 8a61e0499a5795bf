// The orders stage 3's scenes give: pending states and facings written through a slot or a
// hero number, dropped when the slot's puppet or the hero is not there.
#pragma once

#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"

inline void order(int slot, char state)
{
  if (Realactor* actor = steer(slot)) actor->NextState = state;
}
inline void orderFlip(int slot, char flip)
{
  if (Realactor* actor = steer(slot)) actor->Flip = flip;
}
inline void heroOrder(int number, char state)
{
  if (const ScriptHero h = hero(number); h.isLive()) h.object->NextState = state;
}
