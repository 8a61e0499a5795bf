/*
 * Runs the two boss scenes as step machines: process() does one step a tick, and the shared
 * helpers of Boss4Scene move `step` on themselves, so the order is spread between them and the two
 * switches. The scenes animate nobody directly. They post pending states to the boss and poses to
 * the heroes, and read CurState to learn when to go on. In step 5 the pager works on `page`, and
 * show() draws CurFrame at the place given by that page's row.
 */
#include "bosses/boss4/boss4_scripts.h"

#include <span>

#include "bosses/boss2/boss2_script.h"
#include "bosses/boss4/ruzidozi_boss.h"
#include "bosses/boss_stage.h"
#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "heroes/player.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"
#include "scripts/kit/talk_pager.h"
#include "objects/keys/key_items.h"
#include "world/stage_state.h"

namespace {

constexpr uint8_t kEnter = 0x1C;

// A page: the boss's and the speaking hero's pending states (0 none) and its text.
struct Line {
    char boss, hero;
    TalkPage text;
};

// A zero leaves the earlier pose standing: page 2 orders 110 and 86, and nothing replaces them
// until page 5 orders 117 and 85.
constexpr Line kIntro[] = {
    {110, 0, {0, 15, 140, 145}},  {117, 85, {17, 28, 165, 138}}, {110, 86, {30, 51, 140, 145}},
    {0, 0, {53, 61, 140, 145}},   {0, 0, {63, 85, 137, 142}},    {117, 85, {87, 92, 125, 135}},
};

// The end talk; where a page has a second run of frames it is the one shown to two heroes.
struct EndLine {
    char boss, hero;
    int first, last, bothFirst, bothLast, x, y;
};
constexpr int kHero = 165, kHeroY = 138, kBoss = 137, kBossY = 142;
// The position of a row is its page number. The row with 121 is page 26 and must agree with
// kRewardPage, so a row put in before it moves that constant too.
constexpr EndLine kEnd[] = {
    {112, 0, 100, 115, 0, 0, kBoss, kBossY},    {113, 85, 117, 138, 0, 0, kHero, kHeroY},
    {112, 86, 140, 159, 0, 0, kBoss, kBossY},   {113, 85, 161, 168, 0, 0, kHero, kHeroY},
    {112, 86, 170, 191, 0, 0, kBoss, kBossY},   {0, 0, 193, 217, 219, 245, kBoss, kBossY},
    {0, 0, 247, 270, 0, 0, kBoss, kBossY},      {0, 0, 272, 294, 0, 0, kBoss, kBossY},
    {0, 0, 296, 307, 0, 0, kBoss, kBossY},      {113, 85, 309, 315, 0, 0, kHero, kHeroY},
    {112, 86, 317, 348, 350, 383, kBoss, kBossY}, {0, 0, 385, 410, 0, 0, kBoss, kBossY},
    {0, 0, 412, 431, 0, 0, kBoss, kBossY},      {0, 0, 433, 448, 0, 0, kBoss, kBossY},
    {0, 0, 450, 469, 0, 0, kBoss, kBossY},      {0, 0, 471, 482, 0, 0, kBoss, kBossY},
    {113, 85, 484, 505, 507, 527, kHero, kHeroY}, {112, 86, 529, 552, 554, 579, kBoss, kBossY},
    {0, 0, 581, 594, 0, 0, kBoss, kBossY},      {0, 0, 596, 616, 0, 0, kBoss, kBossY},
    {0, 0, 618, 630, 632, 646, kBoss, kBossY},  {0, 0, 648, 669, 671, 694, kBoss, kBossY},
    {0, 0, 696, 709, 0, 0, kBoss, kBossY},      {113, 85, 711, 719, 0, 0, kHero, kHeroY},
    {112, 86, 721, 750, 0, 0, kBoss, kBossY},   {0, 0, 752, 772, 0, 0, kBoss, kBossY},
    {121, 0, 0, 0, 0, 0, 0, 0},                 {0, 0, 774, 801, 0, 0, kBoss, kBossY},
    {0, 0, 803, 828, 0, 0, kBoss, kBossY},      {0, 0, 830, 864, 0, 0, kBoss, kBossY},
    {0, 0, 866, 872, 0, 0, kBoss, kBossY},      {113, 85, 874, 882, 0, 0, kHero, kHeroY},
    {112, 86, 884, 917, 0, 0, kBoss, kBossY},   {0, 0, 919, 950, 0, 0, kBoss, kBossY},
    {113, 85, 952, 980, 0, 0, kHero, kHeroY},
};
constexpr int kEndPages = sizeof kEnd / sizeof kEnd[0];
// The reward: no text, no press counts; the boss bows, the key is laid down, the talk goes on.
constexpr int kRewardPage = 26, kKeyTick = 36, kRewardLast = 92;

// Full page lists for both cases are built at compile time, so the pager gets a plain span. A zero
// bothFirst falls back to the one-hero text: page 5 shows frames 193 to 217 or 219 to 245, page 6
// shows 247 to 270 in either list.
struct EndTalk {
    TalkPage one[kEndPages], both[kEndPages];
    constexpr EndTalk() : one{}, both{}
    {
        for (int i = 0; i < kEndPages; ++i) {
            const EndLine& l = kEnd[i];
            one[i] = {l.first, l.last, l.x, l.y};
            both[i] = l.bothFirst ? TalkPage{l.bothFirst, l.bothLast, l.x, l.y} : one[i];
        }
    }
};
constexpr EndTalk kEndTalk;

// The pager wants the pages side by side without the poses, hence this copy. Its 6 must match the
// rows of kIntro and the limit in pageShown().
struct IntroTalk {
    TalkPage pages[6];
    constexpr IntroTalk() : pages{}
    {
        for (int i = 0; i < 6; ++i)
            pages[i] = kIntro[i].text;
    }
};
constexpr IntroTalk kIntroTalk;

constexpr PagerRules kRules{.skipLimit = 140, .skipBelow = true, .skipStep = 140, .completeStep = 100,
                            .inputFirst = true};

// Asked again on each talk tick. Both lists have the same length, so `page` stays valid if the
// answer of bothLive() changes halfway.
std::span<const TalkPage> endPages() { return bothLive() ? kEndTalk.both : kEndTalk.one; }

void orders(char boss, char hero)
{
    if (boss != 0 && MegaPTR != nullptr)
        MegaPTR->NextState = boss;
    if (hero != 0)
        talkerPose(hero);
}

}  // namespace

Boss4Scene::Boss4Scene(int firstFrame)
{
    X = 0;
    Y = 10000;
    CurFrame = firstFrame;
}

void Boss4Scene::freezeStep()
{
    freezeLive({cpuReady, fanReady});
    step = 2;
}

void Boss4Scene::walkInStep()
{
    // Sent once, since the step moves on in the same tick; arrivalStep() does the waiting.
    walkPair({cpuReady, fanReady}, 272, 312, 239, 341);
    step = 3;
}

void Boss4Scene::arrivalStep()
{
    if (arrived({cpuReady, fanReady}, 10, 5)) {
        faceLive(0);
        step = 4;
    }
}

void Boss4Scene::panStep(bool ready)
{
    // panTo() stands first so that the pan goes on while `ready` is still false; the other way
    // round the camera would wait for the boss's pose.
    if (panTo(viewTargetX, viewTargetY, {1, 1, 1}, &BS4stageViewFlag, this) && ready) {
        step = 5;
        StateCount = 0;
        page = 0;
    }
}

void Boss4Scene::talk(std::span<const TalkPage> pages, void (*start)(int page))
{
    TalkPager pager(pages, kRules);
    pager.startPage = start;
    pager.tick(*this, page);
    if (pager.finished(page)) {
        StateCount = 0;
        step = 6;
    }
}

void Boss4Scene::releaseStep(char bossPending)
{
    BS4stageViewFlag = 1;
    if (MegaPTR != nullptr)
        MegaPTR->NextState = bossPending;
    releaseLive({.scene = this});
}

void Boss4Scene::show()
{
    int x = 0, y = 0;
    if (step != 5 || !pageShown(x, y))
        return;
    showFixedFontFrame(x, y, CurFrame);
    TalkPager::showPrompt(*this);
}

ControlBoss4Event1::ControlBoss4Event1() : Boss4Scene(99)
{
    // Written straight to CurState, so the boss must be made before this scene, or he keeps the
    // state of his own constructor.
    if (MegaPTR != nullptr)
        MegaPTR->CurState = 117;
}

char ControlBoss4Event1::process()
{
    switch (step) {
    case 0: {
        // With nobody alive the loop below would find no objection, so a live hero is asked for
        // first.
        bool standing = firstLive() != 0;
        for (int n : {1, 2})
            if (ScriptHero h = hero(n); h.isLive() && h.object->CurState != 1)
                standing = false;
        if (!standing)
            break;
        step = 1;
        // The freeze follows in the very tick that finds the heroes standing, and freezeStep()
        // then sets step 2.
        [[fallthrough]];
    }
    case 1: freezeStep(); break;
    case 2: walkInStep(); break;
    case 3: arrivalStep(); break;
    case 4: panStep(true); break;
    case 5: {
        talk(kIntroTalk.pages, [](int n) { orders(kIntro[n].boss, kIntro[n].hero); });
        break;
    }
    case 6:
        releaseStep(3);
        if (MegaPTR != nullptr)
            MegaPTR->Attribute = 1;
        PauseFlag = 0;
        return 0;
    default: break;
    }
    return 1;
}

bool ControlBoss4Event1::pageShown(int& x, int& y) const
{
    if (page >= 6)
        return false;
    x = kIntro[static_cast<int>(page)].text.x;
    y = kIntro[static_cast<int>(page)].text.y;
    return true;
}

ControlBoss4Event2::ControlBoss4Event2() : Boss4Scene(100)
{
    if (MegaPTR != nullptr)
        MegaPTR->Flip = 1;
}

// Runs by StateCount alone: pose 121 at 0, the key at 36, and at 93 the page becomes 27. The
// equality tests make the pose and the key happen once, and rely on the count being 0 when page 26
// is reached.
void ControlBoss4Event2::rewardPage()
{
    // A press during the bow is wiped so that it does not carry over to the next page.
    if (TalkPager::pressed())
        setKey(kEnter, 0);
    if (StateCount == 0 && MegaPTR != nullptr)
        MegaPTR->NextState = 121;
    if (StateCount == kKeyTick)
        ItemList.addActor(new SpecialKey(340, 321, 0, 0, &Stage1SAVE[15]));
    if (StateCount > kRewardLast) {
        page = kRewardPage + 1;
        StateCount = 0;
    }
    ++StateCount;
}

char ControlBoss4Event2::process()
{
    switch (step) {
    case 0:
        // getUpOrDie() puts the boss in 118 once a reaction ends with no HP left.
        if (MegaPTR != nullptr && MegaPTR->CurState == 118)
            step = 1;
        break;
    case 1: {
        // The heroes are placed only once every hero in play stands on the snowfield's top.
        bool ready = true;
        for (int n : {1, 2})
            if (ScriptHero h = hero(n); h.isLive() && (h.object->InAir != 0 || h.object->Z <= 370))
                ready = false;
        if (ready)
            freezeStep();
        break;
    }
    case 2: walkInStep(); break;
    case 3:
        page = 0;
        arrivalStep();
        break;
    case 4: panStep(MegaPTR != nullptr && MegaPTR->CurState == 113); break;
    case 5: {
        // The reward row has no text, so it must be caught before the pager sees it.
        if (page == kRewardPage) {
            rewardPage();
            break;
        }
        talk(endPages(), [](int n) { orders(kEnd[n].boss, kEnd[n].hero); });
        break;
    }
    case 6:
        // 120 leads the boss to finalBurst(), whose result may end him; the steps below no longer
        // touch him.
        releaseStep(120);
        Stage6SAVE[23] = 0;
        step = 7;
        break;
    case 7:
        if (!ControlItemRemain()) {
            StateCount = 0;
            step = 8;
        }
        break;
    case 8:
        // Counts from the 0 set in step 7, so the stage is over on the 251st tick of this step.
        if (++StateCount > 250) {
            Boss4StageOver = 1;
            return 0;
        }
        break;
    default: break;
    }
    return 1;
}

bool ControlBoss4Event2::pageShown(int& x, int& y) const
{
    if (page >= kEndPages || page == kRewardPage)
        return false;
    x = kEnd[static_cast<int>(page)].x;
    y = kEnd[static_cast<int>(page)].y;
    return true;
}
