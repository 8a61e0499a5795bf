/*
 * Holds the single definitions of the six global process lists.
 */
#include "engine/process_lists.h"

ActorProcesslist EnemyList;
ActorProcesslist Enemy2List;
ItemProcesslist ItemList;
EffectProcesslist EffectList;
EffectProcesslist StatusEffectList;
BackProcesslist BackList;
