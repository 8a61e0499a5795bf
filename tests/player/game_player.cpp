#include "tests/player/game_player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "engine/video/screen.h"
#include "frontend/menus/hero_select.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/title_screen.h"
#include "frontend/saves/load_screens.h"
#include "heroes/player.h"
#include "tests/frontend/screen_reads.h"
#include "platform/present/headless_presenter.h"
#include "tests/player/fighter.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace autoplayer {

namespace {

constexpr uint8_t kEnter = 0x1C, kEsc = 0x01, kDown = 0x50, kF12 = 0x58;
constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Frames between two presses of Enter while a scene talks.
constexpr int kPageFrames = 20;
// A leg with no goals is only arrived in: the player quits after this many frames.
constexpr int kArrivalFrames = 30;

using programtest::changedPixels;
using programtest::picture;

}  // namespace

GamePlayer::GamePlayer(KeyClock& clock, int heroes) : clock_(clock), heroes_(heroes)
{
    for (int h = 1; h <= heroes; ++h)
        pilots_.emplace_back(clock, h);
}

GamePlayer::~GamePlayer() { clock_.onIdle = nullptr; }

void GamePlayer::answerFrontEnd(ScreenState s)
{
    // The logo and the intro run out by themselves; the menus take the first choice, the title
    // the second row for two heroes.
    if (s == playTitle)
        heroes_ == 2 ? (clock_.tap(kDown, 2500), clock_.tap(kEnter, 2750)) : clock_.tap(kEnter, 2500);
    else if (fromSave_ && s == keySelectScreen1P)
        clock_.tap(kDown, 1000), clock_.tap(kEnter, 1250);
    else if (s == keySelectScreen1P || s == keySelectScreen2P)
        clock_.tap(kEnter, 1000);
    else if (s == playLoadScreen1P)
        clock_.tap(kEnter, 1000);
    else if (s == playSelectScreen)
        clock_.tap(kEnter, 1500);
}

std::vector<LegRecord> GamePlayer::play(const std::vector<LegPlan>& plan, int legFrames)
{
    std::vector<LegRecord> legs;
    legs.reserve(plan.size());
    legFrames_ = legFrames;
    clock_.onIdle = [this] { onFrame(); };
    size_t next = 0;
    int step = 0;  // 0 outside a leg, 1 its init next, 2 its play next
    for (int guard = 0; guard < 1000; ++guard) {
        const ScreenState s = MainProcessPTR;
        if (!s)
            break;
        if (step == 0) {
            if (next < plan.size() && s == ProcessPTR[plan[next].index]) {
                legs.emplace_back();
                legs.back().name = plan[next].name;
                step = 1;
                if (s() != 1)
                    break;
                loading_ = picture();
                continue;
            }
            // Out of the plan: another stage, the title after a quit, a game over.
            if (!legs.empty())
                break;
            frontEnd_.push_back(s);
            answerFrontEnd(s);
            if (s() != 1)
                break;
            continue;
        }
        if (step == 1) {
            step = 2;
            if (s() != 1)
                break;
            continue;
        }
        step = 0;
        for (HeroPilot& p : pilots_)
            p.begin(plan[next].goals);
        leg_ = &legs.back();
        arrivalOnly_ = plan[next].goals.empty() && !plan[next].boss;
        fighters_.clear();
        if (plan[next].boss) {
            for (int h = 1; h <= heroes_; ++h) {
                fighters_.push_back(std::make_unique<playtest::Fighter>(h));
                fighters_.back()->typist = [this](uint8_t key, bool down) {
                    down ? clock_.press(key) : clock_.release(key);
                };
            }
            // One player types the words; they act on every hero in play.
            fighters_.front()->shielded = fighters_.front()->cooled = true;
        }
        quitting_ = false;
        tick_ = CurTimeCount;
        paletCount_ = PaletCount;
        const char r = s();
        leg_->handedTo = MainProcessPTR;
        leg_->goalsDone = true;
        for (HeroPilot& p : pilots_) {
            p.releaseAll();
            leg_->goalsDone = leg_->goalsDone && p.wayDone();
            leg_->log += p.log();
        }
        for (auto& f : fighters_)
            f->letGo();
        leg_ = nullptr;
        ++next;
        if (r != 1 || next == plan.size())
            break;
    }
    // A quit goes on through the freeing of the heroes to the title.
    for (int guard = 0; quitting_ && guard < 10 && MainProcessPTR && MainProcessPTR != loadTitle; ++guard)
        if (MainProcessPTR() != 1)
            break;
    clock_.onIdle = nullptr;
    return legs;
}

void GamePlayer::onFrame()
{
    if (!leg_)
        return;
    // A frame ends in a wait for the next timer tick; the look comes once per tick, when the tick
    // ended a frame of play (the stage's frame count moved) or of the pause.
    if (CurTimeCount == tick_)
        return;
    tick_ = CurTimeCount;
    if (PaletCount == paletCount_ && !PAUSEDFlag)
        return;
    paletCount_ = PaletCount;
    const pc::VideoFrame f = pc::video_frame();
    const int frame = ++leg_->frames;
    if (frame == 1) {
        leg_->firstViewChanged = changedPixels(loading_);
        leg_->firstView = pc::frame_hash(f);
        if (std::getenv("ZINDLE_PLAYER_TRACE"))
            std::fprintf(stderr, "%s: first view at %.3f ms\n", leg_->name.c_str(), clock_.now_ns() / 1e6);
    }
    const bool inPlay = CPUIsLive == 1 && PlayerCPUPTR && (heroes_ < 2 || (FANIsLive == 1 && PlayerFANPTR));
    leg_->heroesInPlay = leg_->heroesInPlay && inPlay;
    if (quitting_ || typeNext())
        return;
    if (frame > legFrames_ || (arrivalOnly_ && frame >= kArrivalFrames)) {
        // The quit prompt, answered YES.
        for (HeroPilot& p : pilots_)
            p.releaseAll();
        quitting_ = true;
        clock_.tap(kEsc, 20, 30);
        clock_.tap(kEnter, 300, 30);
        return;
    }
    if (!fighters_.empty()) {
        fightBoss();
        trace(frame);
        return;
    }
    // A scene's talk turns its pages at a press of Enter.
    bool talk = false;
    for (const HeroPilot& p : pilots_)
        talk = talk || (p.hero() && sceneHolds(*p.hero()));
    if (talk && frame % kPageFrames == 0)
        clock_.tap(kEnter, 0, 30);
    // The heroes are kept unhurt by the cheat word, typed again whenever its time has run out.
    for (const HeroPilot& p : pilots_)
        if (const Player* h = p.hero(); h && h->GodTime == 0 && !sceneHolds(*h) && h->CurState < 50) {
            typeCheat("SHIELDS");
            return;
        }
    for (HeroPilot& p : pilots_)
        p.frame();
    trace(frame);
}

void GamePlayer::trace(int frame) const
{
    static const bool on = std::getenv("ZINDLE_PLAYER_TRACE") != nullptr;
    if (!on || frame % 30 != 0)
        return;
    for (const HeroPilot& pilot : pilots_) {
        const Player* h = pilot.hero();
        if (!h)
            continue;
        std::fprintf(stderr, "%s frame %d: hero %d at %d,%d z %d floor %d state %d energy %d, view %d,%d, goal %s\n",
                     leg_->name.c_str(), frame, h->heroIndex(), h->X, h->Y, h->Z, h->FloorHeight, h->CurState, h->Energy,
                     ViewX, ViewY, pilot.goal() ? pilot.goal()->what : "-");
        if (frame % 300 == 0)
            for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
                for (const Realactor* e = list->head; e; e = e->next)
                    std::fprintf(stderr, "  enemy %s at %d,%d z %d floor %d state %d hit points %d energy %d\n",
                                 typeid(*e).name(), e->X, e->Y, e->Z, e->FloorHeight, e->CurState, e->HP, e->Energy);
        if (const Realactor* e = pilot.fought())
            std::fprintf(stderr, "  fights %s at %d,%d floor %d state %d hit points %d\n", typeid(*e).name(), e->X, e->Y,
                         e->FloorHeight, e->CurState, e->HP);
    }
}

void GamePlayer::typeCheat(const char* word)
{
    for (HeroPilot& p : pilots_)
        p.releaseAll();
    typing_ = {kF12};
    for (const char* c = word; *c; ++c)
        typing_.push_back(kLetters[*c - 'A']);
    typing_.push_back(kF12);
    std::reverse(typing_.begin(), typing_.end());
    typeNext();
}

bool GamePlayer::typeNext()
{
    if (down_) {
        clock_.release(down_);
        down_ = 0;
    }
    if (typing_.empty())
        return false;
    down_ = typing_.back();
    typing_.pop_back();
    clock_.press(down_);
    return true;
}

namespace {

// The nearest enemy hero n can still strike; a body stranded high on a wall is out of reach.
std::optional<playtest::Foe> nearestEnemy(int n)
{
    const Player* h = heroByIndex(n);
    if (!h)
        return std::nullopt;
    return playtest::nearestFoe(EnemyList, *h, [h](const Realactor& a) { return a.HP > 0 && a.Z - h->Z < 200; });
}

}  // namespace

void GamePlayer::fightBoss()
{
    for (size_t n = 0; n < fighters_.size(); ++n)
        fighters_[n]->play(nearestEnemy(static_cast<int>(n) + 1));
}

}  // namespace autoplayer
