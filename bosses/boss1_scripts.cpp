/*
 * Runs two scripts around the first boss fight. The intro follows a talk path chosen by which
 * heroes are live: nextLine() fetches a line and switches the heroes' talking states, runLine()
 * carries it out, and process() pans towards the view target that the lines set. Balloons get the
 * address of talkDone, and the path moves on once that flag is non-zero. The end script waits for
 * the poses, drops gems, waits until they are gone and fades out before it sets NextStage.
 */
#include "bosses/boss1_scripts.h"

#include <algorithm>
#include <cstdlib>

#include "bosses/boss1.h"
#include "bosses/boss_stage.h"
#include "enemies/soldiers/trans1.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "world/effects/talk_box.h"
#include "objects/items/gems.h"
#include "objects/items/item_base.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "world/stage_state.h"

// Numbers 1 to 20 are text; 22 moves the view, 25 gives the boss state 22 and 26 ends the intro. A
// path must end with 26, because nextLine() has no length check.
const char CPUTalkPath[35] = {0, 1, 1, 22, 0, 2, 1, 5, 1, 25, 0, 6, 0, 8, 1, 9, 0, 10, 0,
                              12, 0, 13, 0, 14, 1, 15, 1, 17, 0, 19, 0, 20, 0, 26, 0};
const char FANTalkPath[35] = {0, 3, 2, 22, 0, 4, 2, 5, 2, 25, 0, 6, 0, 8, 2, 9, 0, 10, 0,
                              12, 0, 13, 0, 14, 2, 15, 2, 17, 0, 19, 0, 20, 0, 26, 0};
const char CPU_FANTalkPath[37] = {0, 1, 1, 22, 0, 2, 1, 4, 2, 5, 1, 25, 0, 6, 0, 7, 1, 9, 0,
                                  10, 0, 11, 0, 13, 0, 14, 2, 15, 2, 16, 0, 18, 0, 20, 0, 26, 0};

namespace {

constexpr char kTalk = 85, kTalkEnd = 86, kVictory = 84;

// Hero n (1 or 2) while it is in play.
Player* heroInPlay(int n)
{
    const ScriptHero h = hero(n);
    return h.isLive() ? h.object : nullptr;
}

// A hero in these states gets no victory pose yet and holds back the final fade.
bool levelling(const Player& hero) { return hero.CurState == 63 || hero.CurState == 64; }

}  // namespace

BossStage1Control::BossStage1Control()
{
    boss = new Boss1(340, 306, 120, 5);
    EnemyList.addActor(boss);
    // The talk poses are the heroes' own states; the intro does not stand them.
    freezeLive({heroWaits[0], heroWaits[1]}, {.setStand = false});
    boss->CurState = 23;
    talkPath = CPUIsLive && FANIsLive ? CPU_FANTalkPath : CPUIsLive ? CPUTalkPath : FANTalkPath;
    BossScrollFlag = 0;
}

// The stored pointer is looked up in the list before it is used, so a boss that has left EnemyList
// comes back as null.
Boss1* BossStage1Control::liveBoss() const { return listed(EnemyList, boss) ? boss : nullptr; }

void BossStage1Control::nextLine()
{
    const int at = static_cast<unsigned char>(talkIndex);
    const int previous = talkPath[at];
    talkLine = talkPath[at + 1];
    const int speaker = talkPath[at + 2];
    talkIndex = static_cast<char>(talkIndex + 2);
    if (previous == speaker)
        return;
    if (Player* h = heroInPlay(speaker))
        h->NextState = kTalk;
    if (Player* h = heroInPlay(previous))
        h->NextState = kTalkEnd;
}

void BossStage1Control::balloon(int x, int y, int first, int last, int ticks, char wait)
{
    EffectList.addActor(new TalkBox(x, 1000, y, first, last, ticks, &talkDone, wait));
    talkLine = 23;
}

void BossStage1Control::bossTalks()
{
    if (Boss1* b = liveBoss()) {
        b->CurState = 21;
        b->stepCount = 0;
    }
}

bool BossStage1Control::runLine()
{
    struct Balloon {
        int x, y, first, last, ticks;
        bool bossTalks;
    };
    static constexpr Balloon kBalloons[21] = {
        {},
        {110, 123, 0, 12, 5, false},    {116, 126, 15, 27, 5, false},   {100, 138, 29, 41, 5, false},
        {100, 138, 43, 59, 5, false},   {110, 134, 62, 79, 5, false},   {168, 160, 81, 105, 7, false},
        {60, 124, 107, 121, 5, false},  {60, 124, 123, 136, 5, false},  {168, 166, 138, 158, 7, true},
        {173, 168, 160, 178, 7, true},  {172, 167, 181, 200, 7, true},  {172, 167, 202, 220, 7, true},
        {60, 118, 222, 239, 5, false},  {60, 126, 241, 249, 5, false},  {59, 127, 251, 264, 5, false},
        {172, 168, 266, 286, 7, true},  {172, 168, 288, 307, 7, true},  {174, 169, 309, 322, 4, true},
        {174, 169, 324, 336, 4, true},  {182, 134, 338, 352, 5, true},
    };
    Boss1* b = liveBoss();
    switch (talkLine) {
    case 0:
        if (++timer > 180) {
            talkLine = 23;
            talkDone = 1;
        }
        return true;
    case 6:
        // The boss first finishes its turn towards the heroes.
        if (b == nullptr || b->CurState != 21)
            return true;
        break;
    case 21:
    case 23:
    case 24:
        return true;
    case 22:
        BossScrollFlag = 0;
        if (timer == 0) {
            viewTargetX = 80;
            viewTargetY = 134;
        } else if (timer == 70) {
            viewTargetX = 0;
            viewTargetY = 120;
        }
        if (timer > 130) {
            talkLine = 23;
            timer = 0;
        } else {
            ++timer;
        }
        return true;
    case 25:
        viewTargetX = 58;
        viewTargetY = 124;
        if (b) {
            b->CurState = 22;
            b->stepCount = 0;
        }
        BossScrollFlag = 0;
        talkLine = 23;
        return true;
    case 26:
        for (int n : {1, 2})
            if (const ScriptHero h = hero(n); h.isLive())
                *h.itemFlag = 0;
        releaseLive();
        ControlList.addControl(new ControlTrans1(240, 310, 100, 500, 2, 0, 40, 3, 1, 14975, 2));
        ControlList.addControl(new ControlTrans1(260, 360, 100, 500, 0, 1, 40, 3, 2, 14975, 2));
        if (b) {
            b->CurState = 18;
            b->stepCount = 0;
        }
        BossScrollFlag = 1;
        return false;
    default:
        break;
    }
    if (talkLine < 1 || talkLine > 20)
        return true;
    const int line = talkLine;
    const Balloon& s = kBalloons[line];
    if (s.bossTalks)
        bossTalks();
    balloon(s.x, s.y, s.first, s.last, s.ticks, line == 20 ? 0 : 1);
    if (line == 1 || line == 3)
        timer = 0;
    if (line == 6 || line == 12)
        talkLine = 24;
    return true;
}

char BossStage1Control::process()
{
    if (talkLine == 23 && talkDone != 0) {
        nextLine();
    } else if (talkLine == 24 && talkDone != 0) {
        if (Boss1* b = liveBoss()) {
            b->CurState = 24;
            b->stepCount = 0;
        }
        talkLine = 23;
    }
    if (!runLine())
        return 0;
    panTo(viewTargetX, viewTargetY, {.right = 2, .left = 2, .y = 1});
    return 1;
}

char BossEndControl::process()
{
    switch (step) {
    case 0:
        if (counter <= 80)
            break;
        for (int n = 1; n <= 2; ++n) {
            if (heroDone[n - 1])
                continue;
            Player* h = heroInPlay(n);
            // A hero out of play counts as done so that the step cannot wait for it; one in the
            // air or levelling is tried again next tick.
            if (h == nullptr) {
                heroDone[n - 1] = 1;
            } else if (!h->InAir && !levelling(*h)) {
                h->NextState = kVictory;
                heroDone[n - 1] = 1;
            }
        }
        if (heroDone[0] && heroDone[1]) {
            step = 1;
            counter = 0;
        }
        break;
    case 1: {
        if (counter == 70)
            ItemList.addActor(new Gem(208, 320, 510, 10));
        // Tested from tick 71 on, when the gems have been ordered; an earlier test could find none
        // and end the step at once.
        if (counter > 70 && !itemOfKindLeft({1})) {
            step = 2;
            getPalette();
            counter = 0;
            char waits[2] = {};
            freezeLive({waits[0], waits[1]}, {.setStand = false, .standEvent2 = true, .slot1Only = true});
        }
        break;
    }
    default: {
        // A level-up the gems started finishes before the fade.
        for (int n = 1; n <= 2; ++n)
            if (Player* h = heroInPlay(n); h && levelling(*h))
                counter = 0;
        // The counter is 1 on the first tick of this step, so the level runs from 99 down to 0 at
        // counter 100, where the script ends. A levelling hero puts it back to 100.
        fadeInOutBlack(100 - counter);
        if (counter > 99) {
            Stage2SAVE[41] = 0;
            NextStage = 6;
            return 0;
        }
        break;
    }
    }
    ++counter;
    return 1;
}
