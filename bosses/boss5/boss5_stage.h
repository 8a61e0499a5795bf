// The final boss stage: load, init, the intro (the boss's opening talk, ending in a pixel
// dissolve from a still picture into the arena), the fight (the boss frame loop's row 5) and the
// end scene, which hands over to the ending of the game.
#pragma once

#include <cstdint>

// The still picture shown behind the actors in the intro and the end scene (the dissolve turns it
// into the arena's picture, Back2PTR); both 320 x 200, one byte a pixel.
extern unsigned char* Back1PTR;
extern unsigned char* Back2PTR;
// The dissolve's order: the x and y of each of the 64000 pixels, from "ockxy.dat".
extern int16_t* OckBackX;
extern int16_t* OckBackY;

constexpr int OckPictureWidth = 320, OckPictureHeight = 200;
constexpr int OckPixels = OckPictureWidth * OckPictureHeight;

char loadBossOckStage();
char initBossOckStage();
char prePlayBossOckStage();
char playBossOckStageEnd();
// Frees the stage's samples and its two pictures and the dissolve order.
void deleteBossOckStage();
// Reads and checks "ockxy.dat" into OckBackX and OckBackY; a missing or improper file ends the
// program.
void loadOckOrder();

// The fight's row hooks: its background script before the music, and its enemy step.
void startOckFight();
void ockEnemyStep();

// The intro and the end scene a pass at a time, as the steps run them.
enum class OckPass { Go, Done, Quit };
void beginOckIntro();
OckPass ockIntroPass();
char endOckIntro(OckPass end);
void beginOckEnd();
OckPass ockEndPass();
char endOckEnd();
