#include "heroes/status/gem_status.h"

namespace {

constexpr int GemDigitSprite0 = 279;

void digitsOf(int value, int (&digits)[3])
{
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
