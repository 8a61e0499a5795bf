// The enemy side of the placed-enemy table: an enemy with a slot registers and reports its end
// there; one without a slot owns a respawner that it hands to ControlList when it is gone.
#pragma once

#include "enemies/enemy.h"

// At construction: InfoSlot = slot; slot > 0 registers the enemy, slot 0 keeps `respawner`
// (made by the class with its own arguments), which is freed here when the enemy has a slot.
void linkSlot(Enemy& enemy, int slot, Enemycontrol* respawner);

enum class SlotEnd : char { Lost = 0, Defeated = 1 };
// At death or loss: reports the slot, or hands the respawner over (ControlList owns it from
// then on). `clearActor` also forgets the enemy in its slot, for the classes that do so.
void endSlot(Enemy& enemy, SlotEnd end, bool clearActor = false);
