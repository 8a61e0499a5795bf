/*
 * Allocates and frees the heroes' sprite and frame memory as one group. CPUSpritePTR doubles as
 * the flag for the whole group: while it is set, allocateHeroPools() does nothing, and
 * freeHeroPools() clears it so the group can be built again.
 */
#include "engine/actors/hero_pools.h"

#include <initializer_list>
#include <new>

#include "engine/system/fatal.h"
#include "engine/files/frames.h"
#include "engine/files/sprites.h"

unsigned char* CPUSpritePTR = nullptr;
unsigned char* FANSpritePTR = nullptr;
unsigned char* CPUSDSpritePTR = nullptr;
unsigned char* FANSDSpritePTR = nullptr;

namespace {

// The trailing () zeroes the elements. With nothrow a failed allocation yields null instead of an
// exception, and checkMem() is given that pointer.
template <class T>
T* pool(int n)
{
    T* p = new (std::nothrow) T[n]();
    checkMem(p);
    return p;
}

// Takes the pointer by reference to null it, so a second release is harmless: delete[] on null
// does nothing.
template <class T>
void release(T*& p)
{
    delete[] p;
    p = nullptr;
}

}  // namespace

void allocateHeroPools()
{
    if (CPUSpritePTR)
        return;
    CPUSpritePTR = pool<unsigned char>(CPUSpritePoolSize);
    FANSpritePTR = pool<unsigned char>(FANSpritePoolSize);
    CPUSDSpritePTR = pool<unsigned char>(CPUSDSpritePoolSize);
    FANSDSpritePTR = pool<unsigned char>(FANSDSpritePoolSize);
    for (int bank = 0; bank < 4; ++bank) {
        Sprite[bank] = pool<SPRITEDATA>(HeroSpriteTableSize[bank]);
        // The count must match the table just allocated; freeHeroPools() sets it to 0 along with
        // the pointer.
        MaxSpriteNum[bank] = HeroSpriteTableSize[bank];
    }
    Player1FrameInfo = pool<FRAMEHEADER>(Player1FramePool);
    Player2FrameInfo = pool<FRAMEHEADER>(Player2FramePool);
    SD1FrameInfo = pool<FRAMEINFO>(SD1FramePool);
    SD2FrameInfo = pool<FRAMEINFO>(SD2FramePool);
    Player1Frame = pool<FRAME2>(Player1PartPool);
    Player2Frame = pool<FRAME2>(Player2PartPool);
    SD1Frame = pool<FRAME>(SD1PartPool);
    SD2Frame = pool<FRAME>(SD2PartPool);
}

void freeHeroPools()
{
    for (unsigned char** p : {&CPUSpritePTR, &FANSpritePTR, &CPUSDSpritePTR, &FANSDSpritePTR})
        release(*p);
    for (int bank = 0; bank < 4; ++bank) {
        release(Sprite[bank]);
        MaxSpriteNum[bank] = 0;
    }
    release(Player1FrameInfo);
    release(Player2FrameInfo);
    release(SD1FrameInfo);
    release(SD2FrameInfo);
    release(Player1Frame);
    release(Player2Frame);
    release(SD1Frame);
    release(SD2Frame);
}
