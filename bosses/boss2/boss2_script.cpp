/*
 * Steers boss stage 2 as a chain of steps from 0 to 12. Steps 0 to 5 bring the heroes to their
 * marks and play the intro, 6 and 7 start the fight and wait for its end, 8 to 10 fade over to the
 * end talk and drop the key, and 11 and 12 wait and close the stage. The boss is led through
 * NextState and watched through CurState, so the numbers used here must match the states of
 * MotorBoss.
 */
#include "bosses/boss2/boss2_script.h"

#include <span>

#include "bosses/boss2/boss2_stage.h"
#include "bosses/boss2/motor_boss.h"
#include "bosses/boss_stage.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "heroes/player.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "scripts/kit/talk_pager.h"
#include "objects/items/item_base.h"
#include "objects/keys/key_items.h"
#include "world/stage_state.h"

namespace {

constexpr int kBossX = 135, kBossY = 160, kHeroX = 56, kHeroY = 175;

// What a line orders on its first tick: the speaking hero's and the boss's pending states (0
// none), and who speaks.
struct Line {
    char hero, boss;
    int first, last;
    bool bossSpeaks;
};
constexpr Line kIntro[] = {
    {0, 4, 0, 19, true},      {85, 2, 21, 34, false},   {0, 0, 36, 45, false},    {86, 4, 47, 66, true},
    {0, 0, 68, 86, true},     {0, 0, 88, 103, true},    {85, 2, 105, 113, false}, {0, 0, 115, 132, false},
    {86, 4, 134, 146, true},  {0, 0, 148, 163, true},   {85, 2, 165, 181, false},
};
// Line 4 has no text: the boss makes its gesture (ordered as the line begins) and the talk goes
// on when it stands in its pose.
constexpr int kWaitLine = 4;
constexpr Line kEnd[] = {
    {0, 25, 183, 213, true},  {85, 26, 215, 229, false}, {86, 25, 231, 260, true}, {0, 0, 262, 292, true},
    {0, 28, 0, 0, true},      {85, 0, 294, 302, false},  {86, 100, 304, 335, true}, {85, 81, 337, 354, false},
    {0, 0, 356, 379, false},
};

// Turns a line table into pager pages at compile time and places each box by its speaker. Page n
// stays line n, which startPage relies on.
template <size_t N>
struct Talk {
    TalkPage pages[N];
    constexpr explicit Talk(const Line (&lines)[N]) : pages{}
    {
        for (size_t i = 0; i < N; ++i)
            pages[i] = {lines[i].first, lines[i].last, lines[i].bossSpeaks ? kBossX : kHeroX,
                        lines[i].bossSpeaks ? kBossY : kHeroY};
    }
};
constexpr Talk kIntroPages(kIntro);
constexpr Talk kEndPages(kEnd);

constexpr PagerRules kRules{.skipLimit = 100, .skipBelow = false, .skipStep = 100, .completeStep = 100,
                            .inputFirst = true};


Realactor* boss(int slot) { return steer(slot); }

void heroPending(char state)
{
    if (state == 0)
        return;
    const ScriptHero h = hero(talker());
    if (h.isLive())
        h.object->NextState = state;
}

// The order waits in NextState until the end of the boss's own process(), which also stops its
// movement. If the boss is gone, nothing happens.
void bossPending(int slot, char state)
{
    if (state == 0)
        return;
    if (Realactor* b = boss(slot))
        b->NextState = state;
}

}  // namespace

char ControlItemRemain()
{
    return itemOfKindLeft({1, 51}) ? 1 : 0;
}

ControlMotorBoss::ControlMotorBoss(int slot) : slot(slot)
{
    EnemyList.addActor(new MotorBoss(246, 357, 256, 128, 200, 10, slot));
    Y = 1000;
}

void ControlMotorBoss::placeHeroes()
{
    const bool both = bothLive();
    struct Place {
        int number, x, y, z;
    };
    // A single hero takes the first mark whatever its number. The second entry then has number 0,
    // which is expected not to be live.
    const Place places[] = {{both ? 1 : firstLive(), mark1X, mark1Y, 328}, {both ? 2 : 0, mark2X, mark2Y, 300}};
    for (const Place& p : places) {
        ScriptHero h = hero(p.number);
        if (!h.isLive())
            continue;
        Player& o = *h.object;
        o.X = p.x;
        o.Y = p.y;
        o.Z = p.z;
        // The fixed-point pair has 8 fraction bits, so 31 becomes 7936, and it must agree with X
        // and Y. The marks are moved as well, since step 7 left them at the old places.
        o.FixedX = p.x << 8;
        o.FixedY = p.y << 8;
        *h.markX = p.x;
        *h.markY = p.y;
        o.Flip = 0;
    }
    if (Realactor* b = boss(slot))
        b->Flip = 1;
}

char ControlMotorBoss::process()
{
    WaitBytes waits{cpuCount, fanCount};
    switch (step) {
    case 0:
        if (firstLive() == 0)
            break;
        freezeLive(waits);
        step = 1;
        break;
    case 1:
        walkPair(waits, mark1X, mark1Y, mark2X, mark2Y);
        line = 0;
        step = 2;
        break;
    case 2:
        // The boss opens with idle 20 and then starts to walk in state 30. It is caught there and
        // sent into idle 21, so that it does not go for the heroes while they walk in.
        if (Realactor* b = boss(slot); b && b->CurState == 30) {
            b->NextState = 21;
            StateCount = 0;
            line = 0;
            step = 3;
        }
        break;
    case 3:
        if (arrived(waits, 10, 7)) {
            faceLive(0);
            step = 4;
        }
        break;
    case 4:
        if (panTo(viewTargetX, viewTargetY, {1, 1, 1})) {
            if (Realactor* b = boss(slot))
                b->Flip = 1;
            StateCount = 0;
            // The first frame of the first intro page, just as step 8 sets 183 for the end talk.
            CurFrame = 0;
            line = 0;
            step = 5;
        }
        break;
    case 5: {
        TalkPager pager(kIntroPages.pages, kRules);
        pager.startPage = [this](int n) {
            heroPending(kIntro[n].hero);
            bossPending(slot, kIntro[n].boss);
        };
        pager.tick(*this, line);
        if (pager.finished(line)) {
            // The last page left the hero in talking state 85, and no further page would end it.
            heroPending(86);
            StateCount = 0;
            line = 0;
            step = 6;
        }
        break;
    }
    case 6:
        releaseLive();
        bossPending(slot, 30);
        // From here on an empty energy bar can lead to the boss's defeat; while the flag is 1,
        // MotorBoss::tail() does not start it.
        Boss2Event_Flag = 0;
        line = 0;
        StateCount = 0;
        step = 7;
        break;
    case 7:
        if (Realactor* b = boss(slot); b && b->CurState == 29) {
            // Held where they are, in whatever they were doing; they walk nowhere.
            freezeLive(waits, {.setStand = false});
            for (int n : {1, 2})
                if (ScriptHero h = hero(n); h.isLive()) {
                    *h.markX = h.object->X;
                    *h.markY = h.object->Y;
                }
            StateCount = 100;
            line = 0;
            getPalette();
            Boss2Event_Flag = 1;
            step = 8;
        }
        break;
    case 8: {
        Realactor* b = boss(slot);
        if (!b || b->CurState != 26)
            break;
        b->InAir = 0;
        fadeInOutBlack(StateCount);
        if (line == 0) {
            if (--StateCount <= 0) {
                StateCount = 0;
                line = 1;
                placeHeroes();
                ViewX = viewTargetX;
                ViewY = viewTargetY;
            }
        } else if (++StateCount >= 101) {
            line = 0;
            StateCount = 0;
            CurFrame = 183;
            ViewX = viewTargetX;
            ViewY = viewTargetY;
            step = 9;
        }
        break;
    }
    case 9: {
        ViewX = viewTargetX;
        ViewY = viewTargetY;
        TalkPager pager(kEndPages.pages, kRules);
        pager.startPage = [this](int n) {
            heroPending(kEnd[n].hero);
            bossPending(slot, kEnd[n].boss);
        };
        pager.kindOf = [](int n) { return n == kWaitLine ? PageKind::WaitUntil : PageKind::Text; };
        pager.pressAllowed = [](int n) { return n != kWaitLine; };
        // State 28, ordered by this line, changes to 101 by itself when its animation is through.
        pager.waitOver = [this](int) {
            const Realactor* b = boss(slot);
            return b && b->CurState == 101;
        };
        pager.tick(*this, line);
        if (pager.finished(line)) {
            heroPending(86);
            StateCount = 0;
            line = 0;
            step = 10;
        }
        break;
    }
    case 10:
        if (Realactor* b = boss(slot); !b || b->CurState == 81) {
            releaseLive();
            BSstageViewFlag = 1;
            // Must be on the list before step 11 looks, or that step could find nothing to wait
            // for.
            ItemList.addActor(new SpecialKey(250, 357, 0, 0, &Stage3SAVE[16]));
            StateCount = 0;
            step = 11;
        }
        break;
    case 11:
        if (!ControlItemRemain()) {
            StateCount = 0;
            step = 12;
        }
        break;
    case 12:
        if (StateCount <= 150) {
            ++StateCount;
        } else {
            BossStageOver = 1;
            Stage3SAVE[7] = 0;
            return 0;
        }
        break;
    default: break;
    }
    return 1;
}

void ControlMotorBoss::show()
{
    if (step != 5 && step != 9)
        return;
    const std::span<const TalkPage> pages = step == 5 ? std::span<const TalkPage>(kIntroPages.pages)
                                                      : std::span<const TalkPage>(kEndPages.pages);
    if (static_cast<size_t>(line) >= pages.size() || (step == 9 && line == kWaitLine))
        return;
    TalkPager(pages, kRules).showPage(*this, line);
    TalkPager::showPrompt(*this);
}
