/*
 * Turns a hero number and level code into one row of archive entry numbers, then loads those
 * entries into that hero's global pools. Each loader looks its row up again and keeps no state, so
 * body and portrait can load at different times. Between the two calls the pools hold a mix of two
 * levels.
 */
#include "heroes/hero_graphics.h"

#include "engine/files/frames.h"
#include "engine/actors/hero_pools.h"
#include "engine/files/sprites.h"

namespace {

// Levels 1 to 5 and the special level.
constexpr HeroGraphics CPUGraphics[6] = {
    {18, 6, 24, 80}, {19, 7, 25, 81}, {20, 8, 26, 82}, {21, 9, 27, 83}, {22, 10, 28, 84}, {23, 11, 29, 85},
};
constexpr HeroGraphics FANGraphics[6] = {
    {35, 17, 41, 86}, {36, 18, 42, 87}, {37, 19, 43, 88}, {38, 20, 44, 89}, {39, 21, 45, 90}, {40, 22, 46, 91},
};

// Any other code falls back to row 0, so the index stays inside the six rows. Level 3 gives row 2,
// which for hero 2 is {37, 19, 43, 88}.
int levelRow(char level)
{
    if (level >= 1 && level <= 5) return level - 1;
    if (level == 97) return 5;
    return 0;
}

}  // namespace

const HeroGraphics& heroGraphics(int heroIndex, char level)
{
    // Any index but 2 means hero 1, as in the loaders' else branches, so entries and pools match.
    return (heroIndex == 2 ? FANGraphics : CPUGraphics)[levelRow(level)];
}

void loadHeroBody(int heroIndex, char level)
{
    const HeroGraphics& g = heroGraphics(heroIndex, level);
    if (heroIndex == 2) {
        loadSpritePlayer(g.bodySprites, 1, FANSpritePTR, FANSpritePoolSize);
        loadMFMFramesPlayer(g.bodyFrames, Player2FrameInfo, Player2Frame, Player2FramePool, Player2PartPool);
    } else {
        loadSpritePlayer(g.bodySprites, 0, CPUSpritePTR, CPUSpritePoolSize);
        loadMFMFramesPlayer(g.bodyFrames, Player1FrameInfo, Player1Frame, Player1FramePool, Player1PartPool);
    }
}

void loadHeroPortrait(int heroIndex, char level)
{
    const HeroGraphics& g = heroGraphics(heroIndex, level);
    if (heroIndex == 2) {
        loadSpritePlayer(g.portraitSprites, 3, FANSDSpritePTR, FANSDSpritePoolSize);
        loadNFSFramesPlayer(g.portraitFrames, SD2FrameInfo, SD2Frame, SD2FramePool, SD2PartPool);
    } else {
        loadSpritePlayer(g.portraitSprites, 2, CPUSDSpritePTR, CPUSDSpritePoolSize);
        loadNFSFramesPlayer(g.portraitFrames, SD1FrameInfo, SD1Frame, SD1FramePool, SD1PartPool);
    }
}

void loadHeroGraphics(int heroIndex, char level)
{
    loadHeroBody(heroIndex, level);
    loadHeroPortrait(heroIndex, level);
}
