/*
 * Runs the coolers, their fan pictures and the alarm lamp. A Cooler draws nothing itself: it
 * copies its frame into a CoolerShow on the effect list until it breaks, when frame 0 sends the
 * picture flying off alone. It goes from idle to spin-up once Active is 1 and then keeps running;
 * a hit leads to a short recoil or, with no energy left, to breaking. The recoil also starts the
 * count towards a spell of wind, applied by scanBlow.
 */
#include "bosses/boss3/coolers.h"

#include "bosses/boss_modules.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/pang_effects.h"
#include "world/effects/quake.h"

namespace {

constexpr int kBank = 14;

int spriteHeight(int n)
{
    if (Sprite[kBank] == nullptr || n < 0 || n >= MaxSpriteNum[kBank])
        return 0;
    return Sprite[kBank][n].height;
}

}  // namespace

CoolerShow::CoolerShow(int x, int row, int number, int frame) : DrawRow(row)
{
    X = x;
    Y = number;
    CurFrame = frame;
}

char CoolerShow::process()
{
    const int t = StateCount;
    switch (State) {
    case 0:
        if (CurFrame == 0) {
            State = 1;
            CurFrame = 95;
            StateCount = 0;
        }
        break;
    case 1:
    case 2: {
        CurFrame = 80 + (t / 2) % 16;
        const int* g = g_CoolerShowGap[CurFrame - 80];
        DX = -g[0];
        DY = g[1];
        // Lift climbs to LiftLimit, 20, while the picture moves 4 columns left a tick, then falls
        // while it moves 2. It removes itself once Lift is back at 0. It is hidden one tick in
        // four, then one in three.
        if (State == 1) {
            Visible = t % 4 != 0;
            X -= 4;
            if (Lift < LiftLimit)
                ++Lift;
            else
                State = 2;
        } else {
            Visible = t % 3 != 0;
            X -= 2;
            if (Lift <= 0)
                return 0;
            --Lift;
        }
        break;
    }
    default:
        break;
    }
    ++StateCount;
    return 1;
}

void CoolerShow::show()
{
    if (Visible)
        putSprite(X + DX, DrawRow - Lift + DY, kBank, CurFrame);
}

Cooler::Cooler(int x, int y, int number, int z, int gap, int energy) : Energy(energy)
{
    X = x;
    Y = y - 8;
    CurFrame = 71;
    BodyHeight = 58;
    HalfWidth = 24;
    Depth = 17;
    FloorHeight = BaseHeight + z;
    HittableBy1 = HittableBy2 = 1;
    const int row = (y - 8) - spriteHeight(71) + 16 - gap;
    Picture = new CoolerShow(x - 17, row, number, 71);
    EffectList.addActor(Picture);
}

void Cooler::fanColourStep()
{
    for (int c = 226; c <= 233; ++c) {
        const unsigned char v = g_FanPalScroll[ColourIndex % 8];
        BossSetPal(static_cast<unsigned char>(c), v, v, v);
        ++ColourIndex;
    }
    // Nine steps of the index for eight colours shift the pattern by one entry per call: colour
    // 226 gets 53 first, then 43, then 38.
    ++ColourIndex;
}

int Cooler::runningFrame() const { return Energy < 100 && StateCount % 10 >= 4 ? 77 : 71; }

void Cooler::hum()
{
    if (!SBCHISPLAYING(0))
        playChSound(86, 0);
}

char Cooler::breakingTick()
{
    CurFrame = 0;
    Broken = 1;
    EffectList.addActor(new EffectQuake(1));
    playSound(17);
    const int row = Y + BaseHeight - FloorHeight;
    EffectList.addActor(new EffectItemPang(X, Y, row, 604, 7, 2));
    // setAttacked zeroes StateCount, so counts 0, 1 and 2 stay and 3 ends it with a larger burst.
    // The cooler must outlast the first tick, on which process() passes frame 0 to the picture.
    if (StateCount > 2) {
        EffectList.addActor(new EffectItemPang(X - 10, Y, row, 604, 7, 2));
        EffectList.addActor(new EffectItemPang(X + 10, Y, row, 604, 7, 2));
        EffectList.addActor(new EffectQuake(1));
        playChSound(84, 3);
        return 0;
    }
    return 1;
}

char Cooler::process()
{
    const int t = StateCount;
    switch (State) {
    case 0:
        CurFrame = 71;
        if (Active == 1) {
            State = 1;
            playChSound(85, 0);
        }
        break;
    case 1:
        CurFrame = 71;
        hum();
        if (FanDelay > 0) {
            --FanDelay;
            break;
        }
        fanColourStep();
        if (FanStep <= 0) {
            State = 2;
            break;
        }
        // The wait between colour steps shrinks as the fan speeds up: 50, 45, 40, 35, 30, 27 and
        // so on to 12, then 10, 8, 6, 4, 3, 2, 1, 0.
        FanStep -= FanStep < 5 ? 1 : FanStep < 15 ? 2 : FanStep < 35 ? 3 : 5;
        FanDelay = FanStep;
        break;
    case 2:
        hum();
        if (!Blowing) {
            CurFrame = runningFrame();
            fanColourStep();
            // Zero means the count is not running; the recoil state starts it after a hit. The
            // limit is worked out anew each tick and lies between 120 and 219.
            if (BlowCountdown != 0 && ++BlowCountdown >= CurTimeCount % 100 + 120) {
                Blowing = 1;
                BlowTime = 400;
                BlowCountdown = 0;
            }
        } else {
            if (!SBCHISPLAYING(3))
                playChSound(87, 3);
            CurFrame = runningFrame() + t % 3;
            scanBlow();
            if (BlowTime > 0) {
                --BlowTime;
            } else {
                Blowing = 0;
                BlowCountdown = 0;
            }
        }
        break;
    case 3:
        if (!Blowing) {
            CurFrame = 74;
            fanColourStep();
            ++BlowCountdown;
            if (Recoil > 0)
                --Recoil;
            else
                State = 2;
        } else {
            CurFrame = 74 + t % 3;
            if (Recoil > 0) {
                --Recoil;
                --BlowTime;
                scanBlow();
            } else {
                State = 2;
            }
        }
        break;
    default:
        if (breakingTick() == 0)
            return 0;
        break;
    }
    if (!pictureReleased_) {
        Picture->CurFrame = CurFrame;
        pictureReleased_ = CurFrame == 0;
    }
    ++StateCount;
    return 1;
}

char Cooler::setAttacked(char damage, char, char)
{
    HittableBy1 = HittableBy2 = 0;
    Energy -= damage;
    if (Energy > 0) {
        State = 3;
        Recoil = 10;
        playSoundStereo(6, X, Y, 0);
    } else {
        StateCount = 0;
        State = 4;
    }
    return damage;
}

void Cooler::scanBlow()
{
    for (int n = 1; n <= 2; ++n) {
        const char live = n == 1 ? CPUIsLive : FANIsLive;
        Player* h = heroByIndex(n);
        if (!live || h == nullptr || !(h->Attribute & 1))
            continue;
        const int left = h->X - h->HalfWidth;
        // The first match wins, measured to the hero's left edge: for a cooler at 1600, an edge at
        // 1550 gives 512, 1450 gives 256, 1300 gives 128 and 1250 nothing.
        if (X - 100 < left)
            h->FixedX -= 512;
        else if (X - 200 < left)
            h->FixedX -= 256;
        else if (X - 350 < left)
            h->FixedX -= 128;
    }
}

RedAlert::RedAlert()
{
    X = 1635;
    Y = 183;
    CurFrame = 45;
}

char RedAlert::process()
{
    const int t = StateCount;
    switch (Mode) {
    case 1:
        CurFrame = 45 + (t / 10) % 3;
        break;
    case 2:
        CurFrame = 45 + (t / 4) % 3;
        // The 120 ticks hold only if StateCount is 0 when Mode becomes 2, since it runs on in the
        // other modes as well.
        if (t >= 119) {
            Mode = 1;
            StateCount = 0;
        }
        break;
    case 3:
        CurFrame = 45 + (t / 4) % 3;
        break;
    default:
        break;
    }
    ++StateCount;
    return 1;
}

void RedAlert::show()
{
    if (Mode != 0)
        putSprite(X, Y - 100, kBank, CurFrame);
}
