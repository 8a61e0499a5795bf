/*
 * Runs the stage's sequence as per-tick scripts whose process() returns 1 to stay and 0 when
 * finished. Control1Boss3 drops roaches as ViewX grows and, once enemy slots 1 to 9 are no longer
 * alive, widens the view limit and adds Control2Boss3. That script halts the heroes, pans the view
 * and steps through the talk. CreateRoach uses slots 1 to 4 again, so the corridor must be done
 * with them. ControlEndBoss3 reddens the palette, fades out and picks the next stage.
 */
#include "bosses/boss3/boss3_scripts.h"

#include <cstdlib>

#include "bosses/boss3/boss3.h"
#include "bosses/boss_stage.h"
#include "enemies/enemy_info.h"
#include "enemies/kit/enemy_end.h"
#include "enemies/roaches/roach.h"
#include "engine/audio/cd_audio.h"
#include "engine/files/frames.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/tile_map.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"
#include "sound/sound.h"
#include "world/effects/captions.h"
#include "world/effects/pang_effects.h"
#include "world/effects/quake.h"
#include "world/effects/talk_box.h"
#include "objects/items/pickups.h"
#include "play/stage_module.h"
#include "world/stage_state.h"

namespace {

constexpr int kLevelUp1 = 63, kLevelUp2 = 64;

bool levelling(const Player* h) { return h != nullptr && (h->CurState == kLevelUp1 || h->CurState == kLevelUp2); }

struct RoachAt {
    int x, y, z;
    char wait, speed;
    int slot;
    char bite;
};

void drop(const RoachAt& r) { EnemyList.addActor(new Roach(r.x, r.y, r.z, r.wait, r.speed, r.slot, r.bite)); }

// A roach dropped onto a big rock lands on top of the rock's wall, far above the view: the lists
// never run it again and no hero can reach it. It is above the lists' window over ground higher than
// every live hero stands. A roach up there over ground the heroes stand on (dropped while the view
// was low, or thrown up) is not stranded: it comes down once the view is near it again.
bool strandedAbove(const Realactor& roach)
{
    // Z counts from BaseHeight: an actor at exactly BaseHeight is on row Y, and each unit higher
    // puts it one row up.
    const int row = roach.Y + BaseHeight - roach.Z;
    // Only a roach at least 80 rows above the view's top and near its columns can count: with
    // ViewX at 300 that means X from 121 to 799.
    if (row > ViewY - 80 || roach.X <= ViewX - 180 || roach.X >= ViewX + 500)
        return false;
    // One live hero standing at or above this ground is enough to rule the roach out. With no live
    // hero the loop finds nobody and the roach counts as stranded.
    const int ground = getZHeight(roach.X, roach.Y);
    for (int n = 1; n <= 2; ++n)
        if (const ScriptHero h = hero(n); h.isLive() && h.object->Z >= ground)
            return false;
    return true;
}

// How long a roach stands stranded before the corridor counts it as lost: two seconds.
constexpr int kStrandedTicks = 140;

}  // namespace

// ---- Water drop ----------------------------------------------------------------------------------

WaterDrop::WaterDrop(int x, int y, int period) : Period(period)
{
    X = x;
    Y = y;
    CurFrame = 84;
}

char WaterDrop::process()
{
    switch (State) {
    case 0:
        CurFrame = 84;
        // StateCount grows each tick, so the fall speeds up: after a wait the height goes 500,
        // 499, 497, 494. The clamp below stops the last step at the floor.
        Height -= StateCount;
        if (Height <= BaseHeight) {
            playSoundStereo(90, X, Y, 0);
            State = 1;
            StateCount = 0;
            Height = BaseHeight;
        }
        break;
    case 1:
        // The count is raised after the switch, so the splash starts at 1: frame 85 up to 3, 86 up
        // to 7, 87 up to 10, and at 11 the wait begins.
        CurFrame = 85 + StateCount / 4;
        if (StateCount > 10) {
            State = 2;
            StateCount = 0;
            CurFrame = 4;
        }
        break;
    default:
        // The coin is tossed only on multiples of Period: a period of 67 may release the drop at
        // tick 67, 134 or 201. Period must not be 0.
        if (StateCount % Period == 0 && (rand() & 1)) {
            State = 0;
            StateCount = 0;
            Height = StartHeight;
        }
        break;
    }
    if (ViewX > 1200)
        return 0;
    ++StateCount;
    return 1;
}

void WaterDrop::show() { showBackFrame(X, Y + BaseHeight - Height, CurFrame); }

// ---- Corridor ------------------------------------------------------------------------------------

Control1Boss3::Control1Boss3()
{
    // Held from the start, so the corridor cannot clear before its roaches were even dropped.
    for (int slot = 1; slot <= 9; ++slot)
        enemyInfoSlot(slot)->alive = 1;
}

char Control1Boss3::process()
{
    static constexpr RoachAt kWave1[] = {{279, 267, 400, 1, 1, 1, 0}, {381, 239, 400, 2, 2, 2, 1}};
    static constexpr RoachAt kWave2[] = {
        {578, 282, 400, 2, 1, 3, 0}, {760, 245, 400, 2, 3, 4, 0}, {658, 240, 400, 3, 2, 5, 0}};
    static constexpr RoachAt kWave3[] = {{979, 218, 400, 3, 1, 6, 1}, {1072, 244, 400, 2, 2, 7, 1},
                                         {1184, 180, 400, 3, 3, 8, 1}, {1144, 190, 400, 1, 2, 9, 1}};
    // Each flag is cleared after its drop, so moving back over a threshold drops nothing twice.
    // The checks are independent: a view that jumps ahead releases several waves at once.
    if (Wave[0] && ViewX > 100) {
        for (const RoachAt& r : kWave1)
            drop(r);
        Wave[0] = 0;
    }
    if (Wave[1] && ViewX > 420) {
        for (const RoachAt& r : kWave2)
            drop(r);
        Wave[1] = 0;
    }
    if (Wave[2] && ViewX > 860) {
        for (const RoachAt& r : kWave3)
            drop(r);
        Wave[2] = 0;
    }
    // A stranded roach is lost rather than waited for for ever, and leaves play as a fallen enemy
    // does, its slot link with it, so that it can never come back and report into a reused slot.
    for (int slot = 1; slot <= 9; ++slot) {
        ENEMYINFO* info = enemyInfoSlot(slot);
        Realactor* roach = info->alive ? info->actor : nullptr;
        if (roach == nullptr || !strandedAbove(*roach)) {
            Stranded[slot] = 0;
            continue;
        }
        // A tick spent not stranded resets the count, so 140 in a row are needed: 139 end here and
        // the 140th removes the roach.
        if (++Stranded[slot] < kStrandedTicks)
            continue;
        Stranded[slot] = 0;
        loseEnemy(static_cast<Enemy&>(*roach), LossFrom::Tail, true);
        EnemyList.delActor(roach);
    }
    for (int slot = 1; slot <= 9; ++slot)
        if (enemyInfoSlot(slot)->alive)
            return 1;
    // Until now the limit was 928, short of the 1200 that Control2Boss3 waits for. With tiles 16
    // wide, a map of 200 tiles would give 3200 - 328 = 2872.
    RightEndViewX = _MapXSize * 16 - 328;
    EffectList.addActor(new Effect_GO_ARROW(40, 90));
    EffectList.addActor(new Effect_GO(20, 90));
    ControlList.addControl(new Control2Boss3());
    // The barrier in front of the machine comes down.
    for (int row = 22; row <= 32; ++row)
        setCell(156, row, BaseHeight);
    return 0;
}

// ---- Fight waves ---------------------------------------------------------------------------------

char CreateRoach::process()
{
    struct Wave {
        int at[4];
        RoachAt roaches[4];
        int itemsAt;
        int item1X, item1Y, item2X, item2Y;
    };
    static constexpr Wave kWaves[2] = {
        {{100, 120, 150, 170},
         {{1532, 191, 450, 1, 1, 1, 0}, {1592, 216, 450, 2, 2, 2, 0}, {1436, 226, 450, 3, 2, 3, 0},
          {1362, 206, 450, 2, 1, 4, 0}},
         200, 1346, 240, 1316, 192},
        {{200, 220, 240, 260},
         {{1512, 194, 450, 1, 1, 1, 0}, {1582, 216, 450, 2, 2, 2, 0}, {1406, 240, 450, 3, 2, 3, 0},
          {1372, 206, 450, 2, 1, 4, 0}},
         270, 1326, 230, 1356, 204},
    };
    if (counter % 10 == 0)
        EffectList.addActor(new EffectQuake(1));
    // The quake test above sees the count before this step, 0 on the first call, while t starts at
    // 1. It moves by one per call, so each equality below holds once.
    const int t = ++counter;
    const Wave& w = kWaves[Variant ? 1 : 0];
    for (int i = 0; i < 4; ++i)
        if (t == w.at[i])
            drop(w.roaches[i]);
    if (t == w.itemsAt) {
        auto item = [&](int x, int y) -> Itemactor* {
            if (Variant)
                return new ItemEnergy3(x, y, 0, nullptr);
            return new ItemEnergy1(x, y, 0, nullptr);
        };
        if (CPUIsLive)
            ItemList.addActor(item(w.item1X, w.item1Y));
        if (FANIsLive)
            ItemList.addActor(item(w.item2X, w.item2Y));
    }
    return t <= 280 ? 1 : 0;
}

// ---- Intro ---------------------------------------------------------------------------------------

char Control2Boss3::process()
{
    switch (counter) {
    case 0: {
        if (ViewX <= 1200)
            return 1;
        EventCPUx = 1502;
        EventCPUy = 188;
        EventFANx = 1480;
        EventFANy = 212;
        char waits[2] = {};
        for (int n = 1; n <= 2; ++n) {
            freeze(n, {waits[0], waits[1]}, {.setStand = false, .evenIfOut = true});
            // A live hero on the ground enters state 1 at once. One in the air is left alone, and
            // the next phase waits until he is in that state too.
            if (const ScriptHero h = hero(n); h.isLive() && !h.object->InAir)
                h.object->CurState = 1;
        }
        if (CDMusicFlag) {
            cdStopPlay();
            CDTrackNumber = 11;
            Boss3Mcount = 0xFFFFFF;
            CurTimeCount = 0;
            OldTimeCount = 0;
        }
        counter = 1;
        return 1;
    }
    case 1:
        for (int n = 1; n <= 2; ++n)
            if (const ScriptHero h = hero(n); h.isLive() && h.object->CurState != 1)
                return 1;
        counter = 2;
        return 1;
    case 2:
        if (panTo(1416, 70, {.right = 1, .left = 1, .y = 1}, &ViewFlag, this)) {
            LowerEndViewY = 70;
            LeftEndViewX = 1276;
            faceLive(0);
            counter = 3;
        }
        return 1;
    default:
        break;
    }
    // talk() has already moved TalkStep on, so 3 to 9 means steps 2 to 8 are on screen. The sound
    // begun in step 2 is restarted whenever channel 3 falls idle.
    if (TalkStep >= 3 && TalkStep <= 9 && !SBCHISPLAYING(3))
        playChSound(84, 3);
    // TalkStep 0 starts the talk; later steps wait for Done, whose address each TalkBox receives,
    // so this object must outlive its balloons.
    if (TalkStep == 0 || Done) {
        talk();
        if (TalkStep > 10) {
            g_TalkingEnd = 1;
            return 0;
        }
    }
    return 1;
}

void Control2Boss3::talk()
{
    struct Balloon {
        int x, y, first, last, ticks;
        char wait;
    };
    static constexpr Balloon kBalloons[10] = {
        {106, 140, 0, 13, 5, 1},  {104, 143, 15, 27, 5, 1}, {110, 123, 29, 30, 50, 0}, {110, 123, 31, 32, 50, 0},
        {110, 123, 33, 34, 50, 0}, {106, 143, 35, 41, 5, 1}, {104, 144, 43, 57, 5, 1}, {110, 123, 59, 60, 50, 0},
        {110, 123, 61, 62, 50, 0}, {106, 143, 63, 70, 10, 0},
    };
    // With both heroes live a is 1 and b is 2. With only one live both name him, so he takes each
    // side of the talk.
    const int a = CPUIsLive ? 1 : 2, b = FANIsLive ? 2 : 1;
    // TalkStep moves on first, so closing step 10, which returns early, still leaves 11 for
    // process() to see. That return also keeps 10 from indexing the ten-entry kBalloons.
    const int step = TalkStep++;
    if (step == 10) {
        pose(a, 86);
        releaseBoth({.setStand = false, .scene = this});
        ViewFlag = 1;
        if (CDMusicFlag) {
            cdStopPlay();
            CDTrackNumber = 11;
            Boss3Mcount = cdTrackTicks(11);
            startMusic(11, Boss3Mcount);
        }
        return;
    }
    if (step == 0 || step == 5 || step == 9)
        pose(a, 85);
    if (step == 2 || step == 7)
        pose(b, 86);
    const Balloon& s = kBalloons[step];
    EffectList.addActor(new TalkBox(s.x, 1000, s.y, s.first, s.last, s.ticks, &Done, s.wait));
    if ((step == 1 || step == 6) && bothLive()) {
        pose(2, 85);
        pose(1, 86);
    }
    if (step == 2) {
        playChSound(84, 3);
        g_TalkingStart = 1;
    }
}

// ---- End -----------------------------------------------------------------------------------------

ControlEndBoss3::ControlEndBoss3() : Volume(static_cast<short>(SoundVolume / 3))
{
    // Red keeps its level while green and blue fall to a third: (60, 30, 9) becomes (60, 10, 3).
    // The target is taken from Palette as it stands when the script is made.
    for (int c = 0; c < 256; ++c) {
        RedPalette[3 * c] = Palette[3 * c];
        RedPalette[3 * c + 1] = static_cast<unsigned char>(Palette[3 * c + 1] / 3);
        RedPalette[3 * c + 2] = static_cast<unsigned char>(Palette[3 * c + 2] / 3);
    }
}

void ControlEndBoss3::explosions(int t)
{
    // at is a tick within a cycle of 50, so it must stay below 50. Called from t = 100 on, the
    // groups go off at 100, 102, 106, 120 and so on.
    struct Group {
        int at;
        int x[3], y[3];
        char sound;  // 0 once, 1 once more when rand() is odd, 2 only when rand() is odd
    };
    static constexpr Group kGroups[] = {
        {0, {1750, 1700, 1720}, {140, 160, 220}, 1},  {2, {1720, 1610, 1600}, {150, 210, 170}, 2},
        {6, {1650, 1620, 1710}, {160, 190, 240}, 1},  {20, {1380, 1350, 1410}, {180, 220, 170}, 0},
        {30, {1550, 1580, 1510}, {160, 180, 210}, 0}, {38, {1450, 1530, 1620}, {150, 240, 178}, 0},
        {46, {1460, 1400, 1430}, {160, 230, 211}, 2},
    };
    for (const Group& g : kGroups) {
        if (t % 50 != g.at)
            continue;
        for (int i = 0; i < 3; ++i) {
            const int x = g.x[i] + (rand() & 127);
            const int row = g.y[i] - 30 + (rand() & 31);
            EffectList.addActor(new EffectItemPang(x, g.y[i], row, 604, 7, i + 1));
        }
        if (g.sound != 2)
            playSound(17);
        if (g.sound != 0 && (rand() & 1))
            playSound(17);
    }
}

char ControlEndBoss3::process()
{
    bool levelUp = false;
    for (int n = 1; n <= 2; ++n)
        if (const ScriptHero h = hero(n); h.isLive()) {
            // Cleared on every tick, also while a level-up holds the script: the lasers and the
            // coolers' wind pass over a hero whose Attribute has its lowest bit clear.
            h.object->Attribute = 0;
            levelUp = levelUp || levelling(h.object);
        }
    // The end waits, uncounted, for a level-up to finish.
    if (levelUp)
        return 1;
    const int t = counter;
    // One level every 8 ticks from 0 to 192 makes 25 steps, so an entry moves by 25 at most; one
    // nearer its target stops there.
    if (t < 200 && t % 8 == 0) {
        for (int i = 0; i < 768; ++i) {
            if (Palette[i] < RedPalette[i])
                ++Palette[i];
            else if (Palette[i] > RedPalette[i])
                --Palette[i];
        }
        setPalette();
    }
    if (t == 200) {
        char waits[2] = {};
        for (int n = 1; n <= 2; ++n)
            freeze(n, {waits[0], waits[1]}, {.setStand = false, .standEvent2 = true, .evenIfOut = true});
    }
    if (t >= 200) {
        if (t % 2 == 1 && SoundFlag) {
            if (Volume > 0)
                --Volume;
            SBSetGVolume(static_cast<uint8_t>(Volume));
        }
        fadeInOutBlack(300 - t);
        if (t == 201)
            for (int n = 1; n <= 2; ++n)
                if (hero(n).isLive())
                    pose(n, 72);
        // t is 291 here. The fade has lowered the volume, so it is put back between SBSTOP and
        // SBPLAY; the return skips this tick's quake and explosions.
        if (t > 290) {
            NextStage = 7;
            Stage3SAVE[6] = 0;
            StartPoint = 3;
            SBSTOP();
            if (SoundFlag)
                SBSetGVolume(static_cast<uint8_t>(SoundVolume / 3));
            SBPLAY();
            return 0;
        }
    }
    if (t % 8 == 0)
        EffectList.addActor(new EffectQuake(1));
    if (t > 99)
        explosions(t);
    ++counter;
    return 1;
}
