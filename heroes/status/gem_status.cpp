/*
 * Draws a hero's gem counter as count, slash and target in fixed sprites, and the level indicator.
 * setMaxGem keeps the target as three sprite numbers, which ProcessShow both draws and turns back
 * into a value to choose between two and three digits.
 */
#include "heroes/status/gem_status.h"

#include "engine/files/sprites.h"

namespace {

constexpr int GemDigitSprite0 = 279;
constexpr int GemSlashSprite = 547;

void digitsOf(int value, int (&digits)[3])
{
    // The hundreds are not reduced, so value must lie in 0 to 999 for all three to be digit
    // sprites.
    digits[0] = GemDigitSprite0 + value / 100;
    digits[1] = GemDigitSprite0 + (value % 100) / 10;
    digits[2] = GemDigitSprite0 + value % 10;
}

}  // namespace

void Gemstatus::initPosition(char side)
{
    PosX = side == 1 ? 4 : 248;
    PosY = 4;
}

void Gemstatus::setMaxGem(int target) { digitsOf(target, TargetDigits); }

void Gemstatus::ProcessShow(int g)
{
    if (AnimateIcon == 1)
        IconSprite = 369 + (IconCount / 8) % 10;
    digitsOf(g, GemDigits);
    ++IconCount;
    putFixedSprite(PosX, PosY, 4, IconSprite);
    const int y = PosY + 3;
    // Two digits below 100, three from 100 on; each number pushes what follows it one place on.
    int x = PosX + 17;
    auto number = [&](int value, const int (&digits)[3]) {
        for (int i = value < 100 ? 1 : 0; i < 3; ++i, x += 8)
            putFixedSprite(x, y, 4, digits[i]);
    };
    number(g, GemDigits);
    putFixedSprite(x, y, 4, GemSlashSprite);
    x += 6;
    // Undoes digitsOf: sprites 279, 284 and 279 give 0, 5 and 0, so 50, drawn with two digits.
    const int target = (TargetDigits[0] - GemDigitSprite0) * 100 + (TargetDigits[1] - GemDigitSprite0) * 10 + TargetDigits[2] - GemDigitSprite0;
    number(target, TargetDigits);
}

void Gemstatus::LevelShow(int level)
{
    putFixedSprite(PosX + 5, PosY, 4, 447);
    putFixedSprite(PosX + 13, PosY, 4, 449);
    if (level >= 1 && level <= 5)
        putFixedSprite(PosX + 25, PosY, 4, 289 + level);
    else if (level == 8)
        putFixedSprite(PosX + 25, PosY, 4, 297);
}
