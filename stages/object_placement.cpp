/*
 * Nulls the global pointers to placed characters, doors and bosses without deleting the objects or
 * touching the lists, so their cleanup must happen elsewhere.
 */
#include "stages/object_placement.h"

#include "bosses/boss4/ruzidozi_boss.h"
#include "bosses/boss5/ocking.h"
#include "enemies/soldiers/high_quality.h"
#include "scripts/kit/event_characters.h"
#include "scripts/stage3/stage3_door.h"
#include "scripts/stage6/special_door.h"

void forgetPlacedObjects()
{
    HighQualityPTR = nullptr;
    OldManPTR = nullptr;
    JailPTR = nullptr;
    LittleKidPTR = nullptr;
    CTREv3OpenDoor = nullptr;
    SpDoor = nullptr;
    MegaPTR = nullptr;
    BossOckPTR = nullptr;
}
