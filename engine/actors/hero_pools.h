// The fixed pools of the heroes' graphics: allocated once at start-up, refilled by the hero
// loaders at every level-up. An entry that does not fit its pool is refused by the loader.
#pragma once

extern unsigned char* CPUSpritePTR;
extern unsigned char* FANSpritePTR;
extern unsigned char* CPUSDSpritePTR;
extern unsigned char* FANSDSpritePTR;

constexpr int CPUSpritePoolSize = 195316;
constexpr int FANSpritePoolSize = 271942;
constexpr int CPUSDSpritePoolSize = 38629;
constexpr int FANSDSpritePoolSize = 35059;

// Sprites in the tables of banks 0 to 3.
constexpr int HeroSpriteTableSize[4] = {624, 605, 163, 153};
// Frames and parts of the heroes' (Player1/2) and portraits' (SD1/2) frame sets.
constexpr int Player1FramePool = 3229, Player1PartPool = 26130;
constexpr int Player2FramePool = 3036, Player2PartPool = 25447;
constexpr int SD1FramePool = 43, SD1PartPool = 355;
constexpr int SD2FramePool = 28, SD2PartPool = 306;

// Allocates every pool (once; a second call keeps the first pools) and points the hero banks and
// frame sets at them. Stops with "\nNot Enough Memory!" if one cannot be had.
void allocateHeroPools();
// Gives every pool back and leaves the hero banks and frame sets empty. The game keeps its pools
// for the whole run; this is for a caller that starts the program over in the same process.
void freeHeroPools();
