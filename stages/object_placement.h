// The starting objects of each stage, built by the stage's init step from the stage's flag
// bytes, StartPoint and MultiScroll, and the objects the stage scripts reach through globals.
#pragma once

void createObjects0();
void createObjects1();
void createObjects2();
void createObjects3();
void createObjects4();
void createObjects6();
void createObjects7();

class HighQuality;
class OldMan;
class Jail;
class LittleKid;
class ControlEvent3OpenDoor;
class ControlSpecialOpenDoor;
class RuzidoziBoss;
class Ocking;

// Set by the placement when it builds the object, cleared by the object's destructor and by
// resetStageState(); null whenever the object is not in play, so every user tests for null.
extern HighQuality* HighQualityPTR;
extern OldMan* OldManPTR;
extern Jail* JailPTR;
extern LittleKid* LittleKidPTR;
extern ControlEvent3OpenDoor* CTREv3OpenDoor;
extern ControlSpecialOpenDoor* SpDoor;
// The bosses of the boss-4 and final stages, set by their stages' scripts.
extern RuzidoziBoss* MegaPTR;
extern Ocking* BossOckPTR;

// The special key used at the special door by hero 1 or 2: the door, when placed, takes that hero
// as its user and opens (whatever it was doing). Built with the door.
void openSpecialDoor(int heroNumber);
// Key 62 used at the stage-3 door by hero 1 or 2: the door, when placed, walks that hero in.
void openStage3Door(int heroNumber);

// Clears the pointers above.
void forgetPlacedObjects();

// Key 61 used at the boy's cell door on stage 2: starts the rescue scene, in which hero `user`
// (1 or 2) walks to the door and unlocks it.
void startCellDoorRescue(int user);
