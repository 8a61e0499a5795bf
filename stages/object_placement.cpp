#include "stages/object_placement.h"

HighQuality* HighQualityPTR = nullptr;
OldMan* OldManPTR = nullptr;
Jail* JailPTR = nullptr;
LittleKid* LittleKidPTR = nullptr;
ControlEvent3OpenDoor* CTREv3OpenDoor = nullptr;
ControlSpecialOpenDoor* SpDoor = nullptr;
RuzidoziBoss* MegaPTR = nullptr;
Ocking* BossOckPTR = nullptr;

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
