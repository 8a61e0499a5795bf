// The archive entries of each hero's graphics per level: body sprites (archive 4), body frames
// (archive 3, MFM form), portrait sprites (archive 4) and portrait frames (archive 3, NFS form).
// All levels of a hero share one set of fixed pools, so one level's graphics are present at a
// time; whoever builds a level object loads them first (new game, load, join-in, level-up).
#pragma once

struct HeroGraphics {
  int bodySprites;
  int bodyFrames;
  int portraitSprites;
  int portraitFrames;
};

// The entries for hero 1 or 2 at a level code (1 to 5, 97 the special level; any other code
// gives level 1's).
const HeroGraphics& heroGraphics(int heroIndex, char level);

// Loads a hero's four sets for a level into its pools (banks 0/2 for hero 1, 1/3 for hero 2).
void loadHeroGraphics(int heroIndex, char level);
// Its halves, which a level-up loads a frame apart: the body (sprites, frames) and the portrait.
void loadHeroBody(int heroIndex, char level);
void loadHeroPortrait(int heroIndex, char level);
