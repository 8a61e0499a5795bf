// The hero's status block: gem counter, lives, energy bar and heat gauge. The bar and the gauge
// are where Energy and Heat change; the rest of the game only queues changes in HP and
// HeatDelta, which these steps move in one unit a frame.
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "heroes/player.h"
#include "heroes/status_bar.h"

namespace {

constexpr int LivesDigitSprite0 = 289;
constexpr int BarEndMarkerSprite = 611;
constexpr int BarFrameSprite = 76;
constexpr int HeatFrameSprite = 470;
constexpr int DamageMarkY = 182;
constexpr int HeatMax = 108;

}  // namespace

void Player::GemProcessShow()
{
    // From level 5 on gems buy nothing more, and the counter reads 00.
    if (Level >= 5)
        Gems = 0;
    GemStatus.ProcessShow(Gems);
}

void Player::CharNumProcessShow()
{
    int& lives = *constants().lives;
    if (lives > 99)
        lives = 99;
    if (lives > 9) {
        putFixedSprite(LivesX - 8, CharNumY, 4, LivesDigitSprite0 + lives / 10);
        putFixedSprite(LivesX, CharNumY, 4, LivesDigitSprite0 + lives % 10);
    } else {
        putFixedSprite(LivesX, CharNumY, 4, LivesDigitSprite0 + lives);
    }
}

void Player::processEnergyBar()
{
    if (HP > 0) {
        ++Energy;
        --HP;
        if (Energy > MaxEnergy) {
            Energy = MaxEnergy;
            HP = 0;
        }
    } else if (HP < 0) {
        ++HP;
        --Energy;
        if (Energy < 0) {
            Energy = 0;
            HP = 0;
        }
        if (EnergyLossFlag) {
            const int layerEnd = Energy > 2 * EnergyBarWidth ? 219 : Energy > EnergyBarWidth ? 111 : 3;
            StatusEffectList.addActor(new Deceffect(EnergyBarX + Energy - layerEnd, DamageMarkY));
            EnergyLossFlag = 0;
        }
    }

    const char frameBank = static_cast<char>(heroIndex() + 1);
    // One pixel per energy point; a full layer is drawn in the next layer's colour under it.
    if (Energy > 2 * EnergyBarWidth) {
        putEnergyBar(EnergyBarWidth, EnergyBarX, EnergyBar2);
        putEnergyBar(Energy - 2 * EnergyBarWidth, EnergyBarX, EnergyBar3);
        putFixedSprite(EnergyBarX - 4, EnergyBarBorderY, frameBank, BarFrameSprite);
        putFixedSprite(EnergyBarX + Energy - 219, EnergyBarBorderY, 4, BarEndMarkerSprite);
    } else if (Energy > EnergyBarWidth) {
        putEnergyBar(EnergyBarWidth, EnergyBarX, EnergyBar);
        putEnergyBar(Energy - EnergyBarWidth, EnergyBarX, EnergyBar2);
        putFixedSprite(EnergyBarX - 4, EnergyBarBorderY, frameBank, BarFrameSprite);
        if (Energy != 2 * EnergyBarWidth)
            putFixedSprite(EnergyBarX + Energy - 111, EnergyBarBorderY, 4, BarEndMarkerSprite);
    } else {
        putEnergyBar(Energy, EnergyBarX, EnergyBar);
        putFixedSprite(EnergyBarX - 4, EnergyBarBorderY, frameBank, BarFrameSprite);
    }

    // Both heroes run the marks here, so with two players each mark moves and shows twice a frame.
    StatusEffectList.processList();
    for (Effectactor* mark = StatusEffectList.head; mark != nullptr; mark = mark->next)
        mark->show();
}

void Player::processHeatGauge()
{
    bool changed = false;
    if (HeatDelta > 0) {
        ++Heat;
        --HeatDelta;
        if (Heat > HeatMax)
            Heat = HeatMax;
        changed = true;
    } else if (HeatDelta < 0) {
        ++HeatDelta;
        --Heat;
        if (Heat < 0) {
            Heat = 0;
            HeatDelta = 0;
        }
        changed = true;
    }
    putHeatGauge(Heat, HeatGaugeX);
    putFixedSprite(HeatGaugeX - 3, HeatGaugeBorderY, 4, HeatFrameSprite);
    if (changed && Heat >= 50 && HeatFunc != nullptr)
        HeatFunc(Heat);
    if (heroIndex() == 2) {
        PlayerFAN& fan = static_cast<PlayerFAN&>(*this);
        if (fan.FanPaletteFunc != nullptr)
            fan.FanPaletteFunc(CurTimeCount);
    }
}
