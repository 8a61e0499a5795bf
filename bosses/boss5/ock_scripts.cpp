/*
 * Plays the two talking scenes from tables and drifts the background during the fight. Each tick a
 * scene hands its table to runTable, which waits on the row of the current step, then sets poses,
 * opens a balloon and moves on. A balloon is given the address of the scene's done flag, and that
 * flag is what the following Wait::Done row tests. Step 14 is in neither table: there the scene
 * leaves the table for its dissolve or fade, and then sets EndFlag.
 */
#include "bosses/boss5/ock_scripts.h"

#include <algorithm>

#include "bosses/boss5/boss5_stage.h"
#include "bosses/boss5/ocking.h"
#include "bosses/boss_stage.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/video/tile_renderer.h"
#include "heroes/player.h"
#include "scripts/kit/script_heroes.h"
#include "world/effects/talk_box.h"

namespace {

// Ticks counts calls of runTable, Done waits for the flag given to the balloon, and FadeIn is
// Ticks with the same counter also driving the fade from black.
enum class Wait : char { Ticks, Done, FadeIn };
// Who takes a talk pose: hero A speaks first (hero 2 when in play), hero B second (hero 1 when in
// play); with one hero in play both are that hero.
enum class Speaker : char { None, A, B };

struct Balloon {
    // A row with no balloon leaves this empty, and runTable knows it by last being 0. So a real
    // balloon must have a last line above 0.
    int x, y, first, last, ticksPerFrame;
    char wait;  // 0: no balloon in this row
};

}  // namespace

struct OckSceneStep {
    char step;
    Wait wait;
    int ticks;  // Wait::Ticks: the counter must pass this
    char boss;  // the boss's pending pose, 0 none
    Speaker speaker;
    char heroPose;
    Balloon balloon;
    bool resetCounter;
    char next;
};

namespace {

// These are state numbers of Ocking::runState, and must change together with it.
constexpr char kTalk = 15, kLaugh = 16, kIdle = 17;
constexpr char kHeroTalk = 85, kHeroTalkEnd = 86;

// A row without a balloon has nothing to set done, so it must lead to a Ticks row or to step 14:
// row 5 goes to 6, row 10 to 11 and row 13 to 14.
constexpr OckSceneStep kIntro[] = {
    {1, Wait::Ticks, 180, kTalk, Speaker::None, 0, {142, 109, 0, 24, 5, 1}, true, 2},
    {2, Wait::Done, 0, 0, Speaker::None, 0, {145, 110, 26, 34, 5, 1}, false, 3},
    {3, Wait::Done, 0, kIdle, Speaker::A, kHeroTalk, {145, 150, 36, 53, 5, 1}, false, 4},
    {4, Wait::Done, 0, kTalk, Speaker::A, kHeroTalkEnd, {142, 109, 55, 66, 5, 1}, false, 5},
    {5, Wait::Done, 0, kLaugh, Speaker::None, 0, {}, true, 6},
    {6, Wait::Ticks, 120, kTalk, Speaker::None, 0, {142, 109, 68, 84, 5, 1}, false, 7},
    {7, Wait::Done, 0, 0, Speaker::None, 0, {145, 106, 86, 107, 5, 1}, false, 8},
    {8, Wait::Done, 0, kIdle, Speaker::B, kHeroTalk, {145, 150, 109, 130, 4, 1}, false, 9},
    {9, Wait::Done, 0, 0, Speaker::None, 0, {144, 149, 132, 141, 4, 1}, false, 10},
    {10, Wait::Done, 0, kLaugh, Speaker::B, kHeroTalkEnd, {}, true, 11},
    {11, Wait::Ticks, 120, kTalk, Speaker::None, 0, {142, 109, 143, 151, 5, 1}, false, 12},
    {12, Wait::Done, 0, 0, Speaker::None, 0, {146, 107, 153, 177, 6, 0}, false, 13},
    {13, Wait::Done, 0, kLaugh, Speaker::None, 0, {}, true, 14},
};

// The boss poses 22, 23 and 24 are states of Ocking::runState that hold until another is made
// pending.
constexpr OckSceneStep kEnd[] = {
    {1, Wait::FadeIn, 100, 23, Speaker::None, 0, {86, 155, 192, 203, 5, 1}, true, 2},
    {2, Wait::Done, 0, 22, Speaker::B, kHeroTalk, {100, 160, 205, 224, 5, 1}, false, 3},
    {3, Wait::Done, 0, 23, Speaker::B, kHeroTalkEnd, {85, 154, 226, 248, 8, 0}, false, 4},
    {4, Wait::Done, 0, 0, Speaker::None, 0, {87, 152, 250, 261, 8, 0}, false, 5},
    {5, Wait::Done, 0, 0, Speaker::None, 0, {86, 156, 263, 283, 8, 0}, false, 6},
    {6, Wait::Done, 0, 24, Speaker::None, 0, {}, true, 14},
};

constexpr int XInc[7] = {-3, -2, -1, 0, 1, 2, 3};
constexpr int YInc[7] = {-3, -2, -1, 0, 1, 2, 3};
constexpr int kPicture = 320 * 200;

int speakerNumber(Speaker s)
{
    if (s == Speaker::A)
        return FANIsLive ? 2 : 1;
    return talker();
}

// Slot 1 of each live hero's table runs its frozen stand and its item bar is closed.
void holdLiveHeroes()
{
    char cpu = 0, fan = 0;
    freezeLive({cpu, fan}, {.setStand = false, .wait = 0, .standEvent2 = true, .slot1Only = true});
}

}  // namespace

bool OckScene::runTable(const OckSceneStep* rows, int count)
{
    // Rows are found by their step number, not by their position. A step with no row does nothing.
    const OckSceneStep* row = std::find_if(rows, rows + count, [&](const OckSceneStep& r) { return r.step == step; });
    if (row == rows + count)
        return false;
    switch (row->wait) {
    case Wait::Ticks:
        // The row acts when the counter passes the limit, so 120 ticks means the 121st call after
        // a reset.
        if (++counter <= row->ticks)
            return false;
        break;
    case Wait::FadeIn:
        // The level is drawn before the counter rises, so it runs from 0 to 100 and the row acts
        // on the call that draws 100.
        fadeInOutBlack(counter);
        if (++counter <= row->ticks)
            return false;
        break;
    case Wait::Done:
        if (!done)
            return false;
        break;
    }
    // The dissolve and the closing fade count with this same counter, so the last row of each
    // table must reset it.
    if (row->resetCounter)
        counter = 0;
    // The pose is only made pending here; Ocking::process takes it up and restarts its time.
    if (row->boss != 0 && BossOckPTR != nullptr)
        BossOckPTR->NextState = row->boss;
    if (row->speaker != Speaker::None)
        pose(speakerNumber(row->speaker), row->heroPose);
    const Balloon& b = row->balloon;
    // The balloon holds a pointer into this object, so the scene must stay in place while a
    // balloon is open.
    if (b.last != 0)
        EffectList.addActor(new TalkBox(b.x, 1000, b.y, b.first, b.last, b.ticksPerFrame, &done, b.wait));
    step = row->next;
    return true;
}

OckStageControl::OckStageControl()
{
    BossOckPTR = new Ocking(323, 169, 364);
    EnemyList.addActor(BossOckPTR);
    holdLiveHeroes();
}

bool OckStageControl::dissolve()
{
    // The order was checked when it was loaded: every entry names a pixel of the picture.
    const int from = counter * OckDissolvePixelsPerTick;
    // Tick 0 copies entries 0 to 499 and tick 127 copies 63500 to 63999. The picture being shown
    // is overwritten in place, so it must be loaded afresh before another intro.
    for (int i = from; i < from + OckDissolvePixelsPerTick && i < kPicture; ++i) {
        const int at = OckBackY[i] * 320 + OckBackX[i];
        Back1PTR[at] = Back2PTR[at];
    }
    return ++counter >= OckDissolveTicks;
}

char OckStageControl::process()
{
    if (step != 14) {
        runTable(kIntro, static_cast<int>(std::size(kIntro)));
        return 1;
    }
    if (!dissolve())
        return 1;
    // The heroes are let go in the same tick as the boss gets state 2, his missile attack, so the
    // fight opens with a salvo.
    releaseBoth({.setStand = false});
    if (BossOckPTR != nullptr) {
        BossOckPTR->NextState = 2;
        BossOckPTR->barShown = 1;
    }
    EndFlag = 1;
    return 0;
}

BadakControl::BadakControl() : fixedX(204 * 256), fixedY(180 * 256), x(204), y(180) {}

char BadakControl::process()
{
    if (BossOckPTR == nullptr)
        return 1;
    // Each index creeps by one a tick towards the boss, so the drift turns slowly. Dividing by 5
    // gives seven speeds: 15 is still, and five ticks later 20 gives 1 * 8, or 8/256 of a pixel a
    // tick.
    xIndex = x > BossOckPTR->X ? std::max(xIndex - 1, 0) : std::min(xIndex + 1, 34);
    yIndex = y > BossOckPTR->Y ? std::max(yIndex - 1, 0) : std::min(yIndex + 1, 34);
    dx = XInc[xIndex / 5] * xScale;
    dy = YInc[yIndex / 5] * yScale;
    // Keeping the position at zero or more keeps the remainders below from going negative.
    fixedX = std::max(fixedX + dx, 0);
    fixedY = std::max(fixedY + dy, 0);
    x = fixedX / 256;
    y = fixedY / 256;
    _BackX = x % 320 + 16;
    _BackY = y % 200;
    return 1;
}

OckStageEndControl::OckStageEndControl()
{
    holdLiveHeroes();
    constexpr int kPlaces[2][2] = {{125, 169}, {133, 154}};
    for (int n = 1; n <= 2; ++n) {
        const ScriptHero h = hero(n);
        if (!h.isLive())
            continue;
        h.object->initPosition(kPlaces[n - 1][0], kPlaces[n - 1][1]);
        h.object->Flip = 0;
    }
    // Only the fixed-point place is set, because Ocking::process rebuilds X and Y from it.
    if (BossOckPTR != nullptr) {
        BossOckPTR->FixedX = 260 * 256;
        BossOckPTR->FixedY = 150 * 256;
        BossOckPTR->barShown = 0;
    }
}

char OckStageEndControl::process()
{
    if (step != 14) {
        runTable(kEnd, static_cast<int>(std::size(kEnd)));
        return 1;
    }
    // Each level lasts two ticks, from 100 down to 0, so the scene ends on the 202nd call.
    fadeInOutBlack(100 - counter / 2);
    ++counter;
    if (counter / 2 <= 100)
        return 1;
    EndFlag = 1;
    return 0;
}
