// The load, init and delete steps of the boss stages, each a table of what the stage loads and
// sets: the play step between them is the boss frame loop (boss_stage.h).
#pragma once

#include <span>

#include "play/stage_module.h"

struct BossModule {
  int number;  // 1 to 5: also the stage's frame-loop row (bossStageRow), which holds its track
  // Load step.
  bool fadesTwice;  // a second fadeInOutBlack(0) after the loading picture
  int map, tiles, zmap, back, palette;
  std::span<const StageEntry> sprites;    // archive-4 sets into banks
  std::span<const StageEntry> frameSets;  // archive-3 sets (BossSet, EventSet, 1 to 8)
  int fontSprites[2], fontFrames[2];      // by Language
  std::span<const StageEntry> spritesAfterFont;
  std::span<const StageEntry> samples;    // archive-2 entry -> WavSlot index
  char (*init)();
  // Init step.
  void (*initView)();
  char (*play)();
  void (*createObjects)();
  int backFrames = 0;  // archive-3 NFS set for the scenery frames; 0: none
};

char loadBossModule(const BossModule& m);
// The part of the init step every boss stage shares, then the stage's objects.
char initBossModule(const BossModule& m);
// Frees the samples the load step filled, then forgets every EnemyInfo slot.
void deleteBossModule(const BossModule& m);

char loadBoss1Stage();
char initBoss1Stage();
void deleteBoss1Stage();

// One DAC entry: index to port 3C8h, then r, g and b (6-bit values) to 3C9h.
void BossSetPal(unsigned char index, unsigned char r, unsigned char g, unsigned char b);
